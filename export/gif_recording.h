#pragma once

// A recording written as one looping GIF: the header, each frame encoded
// against the one before on the encoders, the trailer, into a file that
// replaces the target only when complete.

#include "export/recording_loop.h"
#include "io/replacing_file.h"

#include <string>
#include <string_view>

class GifRecording {
public:
    // Opens the temporary file beside `path` and writes the header of a
    // screen of width by height pixels.
    // A scene (none when empty) goes in the header's comment.
    GifRecording(const std::string& path, int width, int height, int delay, std::string_view scene = {});

    // The jobs for RecordFrames: each frame shown for `delay` hundredths of
    // a second.
    FrameJobs Jobs();
    // Writes the trailer and puts the file in the target's place.
    void Commit();
    // A frame had more than 256 colours: some pixels show the nearest.
    bool Approximated() const { return approximated_; }

private:
    void Write(const std::string& bytes);

    ReplacingFile file_;
    const int delay_;
    bool approximated_ = false;
};
