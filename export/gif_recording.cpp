/*
 * Encodes each frame in a job of its own and leaves the file and the approximated flag to the
 * deliveries, which come in frame order; Commit belongs after RecordFrames has returned true.
 */
#include "export/gif_recording.h"

#include "export/gif_encoding.h"

GifRecording::GifRecording(const std::string& path, int width, int height, int delay, std::string_view scene)
    : file_(path), delay_(delay) {
    file_.Open();
    Write(GifHeader(width, height, scene));
}

void GifRecording::Write(const std::string& bytes) { file_.Write(bytes.data(), bytes.size()); }

FrameJobs GifRecording::Jobs() {
    return [this](const FrameCopies::Frame& image, const FrameCopies::Frame& previous, std::uint64_t) {
        // Both frames are captured by value, since RecordFrames reassigns its own variables while
        // the job may still be waiting.
        return OrderedWorkers::Job([this, image, previous] {
            // A null previous image makes the first frame be stored whole.
            static const QImage kNoFrame;
            GifFrame frame = EncodeGifFrame(*image, previous ? *previous : kNoFrame, delay_);
            return OrderedWorkers::Delivery([this, frame = std::move(frame)] {
                Write(frame.bytes);
                approximated_ = approximated_ || frame.approximated;
            });
        });
    };
}

void GifRecording::Commit() {
    Write(GifTrailer());
    file_.Commit();
}
