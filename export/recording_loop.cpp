#include "export/recording_loop.h"

#include "text/exceptions.h"
#include "threads/worker_pool.h"

#include <algorithm>
#include <new>

namespace {

// The frames a recording keeps at most, in bytes: those under way on the
// encoders, the one before them and the one being copied (three frames at
// the least, when each is larger than a third of this).
constexpr std::size_t kFrameBytesInFlight = std::size_t(256) << 20;

}  // namespace

bool RecordFrames(FrameSource& source, std::uint64_t count, WorkerPool& pool, const FrameJobs& jobs,
                  const FrameProgress& progress) {
    try {
        const int encoderThreads = std::max(1, pool.Threads() / 3);
        const std::size_t underWay = FramesUnderWay(static_cast<std::size_t>(source.Picture().sizeInBytes()),
                                                    kFrameBytesInFlight, encoderThreads);
        FrameCopies copies(pool);
        copies.Reserve(source.Picture(), static_cast<std::size_t>(std::min<std::uint64_t>(count, underWay + 2)));
        OrderedWorkers encoders(pool, encoderThreads, underWay);
        FrameCopies::Frame previous;
        for (std::uint64_t frame = 1; frame <= count; ++frame) {
            source.Tick();
            // A copy of its own, so the next tick draws on while the encoders
            // read this one.
            FrameCopies::Frame image = copies.CopyOf(source.Picture());
            encoders.Submit(jobs(image, previous, frame));
            previous = std::move(image);
            if (!progress(frame))
                return false;
        }
        encoders.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
}
