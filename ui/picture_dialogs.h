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
// A recording's ticks and its frames' delay (a GIF delay field holds 16 bits).
constexpr int kMostRecordedTicks = 1000000;
constexpr int kLongestFrameDelay = 65535;

struct PictureSize {
    int width = 0;
    int height = 0;
};

struct RecordingLength {
    int ticks = 0;
    // Hundredths of a second between frames.
    int delay = 0;
};

inline bool operator==(const PictureSize& a, const PictureSize& b) {
    return a.width == b.width && a.height == b.height;
}
inline bool operator==(const RecordingLength& a, const RecordingLength& b) {
    return a.ticks == b.ticks && a.delay == b.delay;
}
inline std::ostream& operator<<(std::ostream& out, const PictureSize& size) {
    return out << size.width << "x" << size.height;
}
inline std::ostream& operator<<(std::ostream& out, const RecordingLength& length) {
    return out << length.ticks << " ticks, delay " << length.delay;
}

// What the recording dialog says under its boxes: the GIF's length in
// seconds, ticks times the delay ("Length: 12.50 seconds."), or why it
// refuses the ticks ("At most 1000000 ticks.").
std::string RecordingLengthNote(long long ticks, int delay);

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
    // The ticks to record and the delay between frames; nothing when
    // cancelled.
    virtual std::optional<RecordingLength> ChooseRecording(RecordingLength initial) = 0;
    // A progress dialog of `steps` steps with a Cancel button.
    virtual std::unique_ptr<TaskProgress> ShowProgress(const std::string& label, int steps) = 0;
};

// nullptr restores the real dialogs. The seam is not owned.
void InstallPictureDialogSeam(PictureDialogSeam* seam);
PictureDialogSeam& CurrentPictureDialogSeam();
