#pragma once

// A recording written as a video: each frame pushed to the encoder in frame
// order as the loop delivers it, into a file that replaces the target only
// when complete.

#include "export/recording_loop.h"
#include "export/video_encoding.h"

#include <string>

class VideoRecording {
public:
    // Opens the encoder and the temporary file beside `path` for frames of
    // width by height pixels.
    VideoRecording(const std::string& path, const VideoSettings& settings, int width, int height);

    // The jobs for RecordFrames.
    FrameJobs Jobs();
    // Drains the encoder and puts the file in the target's place.
    void Commit();

private:
    VideoEncoder encoder_;
};
