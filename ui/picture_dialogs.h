#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

// The dialogs of the pictures made from the window: the size of an exported
// picture, the length of a recording and the progress of one. Like the file
// dialogs, they are answered through a seam that tests install.

// The largest pictures the batch tool writes too: a side of at most 16384
// pixels, 100000000 pixels in all.
constexpr int kLongestPictureSide = 16384;
constexpr long long kLargestPictureArea = 100000000;
// A recording's ticks and its frames' delay (a GIF delay field holds 16 bits),
// and the fastest video frame rate taken (what screens show, and more).
constexpr int kMostRecordedTicks = 1000000;
constexpr int kLongestFrameDelay = 65535;
constexpr int kMostFramesPerSecond = 240;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// What "Record animation..." records: the ticks, and how its frames are
// shown: a GIF by the delay between them, a video by its frame rate and at
// the drawing area's own pixels or every pixel doubled.
struct RecordingChoice {
    int ticks = 0;
    // Hundredths of a second between frames.
    int delay = 0;
    int framesPerSecond = 25;
    bool doubled = false;
};

inline bool operator==(const PictureSize& a, const PictureSize& b) {
    return a.width == b.width && a.height == b.height;
}
inline bool operator==(const RecordingChoice& a, const RecordingChoice& b) {
    return a.ticks == b.ticks && a.delay == b.delay && a.framesPerSecond == b.framesPerSecond &&
           a.doubled == b.doubled;
}
inline std::ostream& operator<<(std::ostream& out, const PictureSize& size) {
    return out << size.width << "x" << size.height;
}
inline std::ostream& operator<<(std::ostream& out, const RecordingChoice& choice) {
    return out << choice.ticks << " ticks, delay " << choice.delay << ", " << choice.framesPerSecond
               << " frames a second" << (choice.doubled ? ", doubled" : "");
}

// What the recording dialog says under its boxes: the length in seconds as a
// GIF, ticks times the delay, and as a video, ticks over the frame rate
// ("Length: 12.50 seconds as a GIF, 4.00 as a video."), or why it refuses
// the ticks ("At most 1000000 ticks.").
std::string RecordingLengthNote(long long ticks, int delay, int framesPerSecond);

// A task's progress on the screen while the object lives.
class TaskProgress {
public:
    virtual ~TaskProgress() = default;
    // Shows `done` steps as finished and lets the windows handle what is
    // waiting (repaints, the Cancel button); false once the user has
    // cancelled.
    virtual bool Advance(int done) = 0;
};

class PictureDialogSeam {
public:
    virtual ~PictureDialogSeam() = default;
    // The picture's width and height, opening with `initial`; nothing when
    // cancelled.
    virtual std::optional<PictureSize> ChoosePictureSize(PictureSize initial) = 0;
    // The ticks to record and how their frames are shown; nothing when
    // cancelled.
    virtual std::optional<RecordingChoice> ChooseRecording(RecordingChoice initial) = 0;
    // A progress dialog of `steps` steps with a Cancel button.
    virtual std::unique_ptr<TaskProgress> ShowProgress(const std::string& label, int steps) = 0;
};

// nullptr restores the real dialogs. The seam is not owned.
void InstallPictureDialogSeam(PictureDialogSeam* seam);
PictureDialogSeam& CurrentPictureDialogSeam();
