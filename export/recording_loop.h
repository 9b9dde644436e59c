#pragma once

// The one recording loop: a tick, a copy of the picture it left, and that
// frame's job on the encoders while the next tick is computed, the jobs'
// deliveries (the bytes of each frame) in frame order. The window's
// "Record animation..." and the batch tool's frames and gif share it; each
// format gives its own jobs.

#include "export/frame_copies.h"
#include "threads/ordered_workers.h"

#include <QImage>

#include <cstdint>
#include <functional>

class WorkerPool;

// Where the frames come from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Lets one timer period pass.
    virtual void Tick() = 0;
    // The picture as it stands, read once the tick is done.
    virtual const QImage& Picture() = 0;
};

// The job for frame `number` (from 1), encoded against the one before it
// (none for the first).
using FrameJobs = std::function<OrderedWorkers::Job(const FrameCopies::Frame& frame,
                                                    const FrameCopies::Frame& previous, std::uint64_t number)>;
// Told after each frame's tick; false cancels the recording.
using FrameProgress = std::function<bool(std::uint64_t number)>;

// Records `count` frames of `source` on a third of the pool's threads (the
// rest tick and draw). Every frame buffer is reserved before the first tick,
// so a recording short of memory fails before it begins; memory running out
// raises Exception "Out of memory". Returns false when cancelled: the frames
// under way are dropped, and what the caller wrote is its to discard.
bool RecordFrames(FrameSource& source, std::uint64_t count, WorkerPool& pool, const FrameJobs& jobs,
                  const FrameProgress& progress);
