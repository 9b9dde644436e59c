#include "export/video_recording.h"

VideoRecording::VideoRecording(const std::string& path, const VideoSettings& settings, int width, int height)
    : encoder_(path, settings, width, height) {}

// The encoder takes its frames in order and has threads of its own: the
// job only holds the frame until its delivery pushes it.
FrameJobs VideoRecording::Jobs() {
    return [this](const FrameCopies::Frame& image, const FrameCopies::Frame&, std::uint64_t) {
        return OrderedWorkers::Job([this, image] {
            return OrderedWorkers::Delivery([this, image] { encoder_.Push(*image); });
        });
    };
}

void VideoRecording::Commit() { encoder_.Finish(); }
