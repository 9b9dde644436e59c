#pragma once

// The images of a run of circles, computed on the worker pool, stored in
// their places and recorded for drawing as if one loop took them one after
// another in list order. Each image depends only on its own circle and on
// mirrors that do not change meanwhile, so computing them apart gives the
// very images the one-by-one loop gives. A range of the list that comes
// after the first failed circle is put back as it was and its drawing
// dropped, so what is stored, drawn and raised is what that loop leaves.
// When the list is long enough to share out, the canvas's drawing is
// finished in the same fork-join, right after the images: the threads are
// handed the work once a tick.

#include "raster/scene_painting.h"
#include "geometry/Unit5.h"
#include "raster/canvas.h"
#include "threads/worker_pool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// Below this many circles the calling thread computes them alone and the
// canvas draws them when it is next read: waking the workers would cost
// more than it saves.
constexpr std::size_t kSharedCircles = 1024;
// Parts per thread: more parts than threads let the threads that run freely
// take over the share of one that the system holds up, while each part costs
// a wake-up and a recording (the tuned values are in the README).
constexpr std::size_t kPartsPerThread = 2;
// The images a part computes at a time before storing them.
constexpr std::size_t kImagesAtATime = 32;

// The first circle whose image failed, with that image.
template <typename Image>
struct FirstFailed {
    std::size_t index;
    Image image;
};

// compute(from, images, count) writes the images of the circles from, from +
// 1, .. from + count - 1 (each an Image with an `error`). For each image
// before the first failed one, in list order within a part,
// use(i, image, recording, trace) stores it and records its drawing. Trace
// has Continue(const Trace& later); the traces of the parts before the
// failure are continued into `trace` in list order and the recordings are
// appended to the canvas in list order. Returns the first failed circle.
template <typename Image, typename Trace, typename Compute, typename Use>
std::optional<FirstFailed<Image>> StoreAndRecordInOrder(std::deque<circle>& circles, std::size_t first,
                                                       Canvas& canvas, Trace& trace, const Compute& compute,
                                                       const Use& use) {
    struct Place {
        point2 centre;
        double radius;
    };
    struct Part {
        std::size_t done = 0;  // the circles of the range gone through
        std::optional<FirstFailed<Image>> failed;
        Trace trace;
    };
    if (first >= circles.size())
        return std::nullopt;
    WorkerPool& pool = canvas.Pool();
    const std::size_t count = circles.size() - first;
    const std::size_t parts = count < kSharedCircles ? 1 : kPartsPerThread * std::size_t(pool.Threads());
    std::vector<Part> results(parts);
    std::vector<EllipseRecording> recordings = canvas.NewRecordings(parts);
    // The places before the tick, kept from call to call to spare the memory.
    static thread_local std::vector<Place> placesKept;
    // The calling thread's, for the parts on every thread.
    std::vector<Place>& before = placesKept;
    before.resize(count);
    std::atomic<std::size_t> firstFailure{count};
    const auto computePart = [&](std::size_t part) {
        const WorkerPool::Range range = WorkerPool::Split(count, parts, part);
        Part& result = results[part];
        std::array<Image, kImagesAtATime> images;
        for (std::size_t at = range.begin; at < range.end && at < firstFailure.load(std::memory_order_relaxed);
             at += kImagesAtATime) {
            const std::size_t n = std::min(kImagesAtATime, range.end - at);
            compute(first + at, images.data(), n);
            for (std::size_t k = 0; k < n; ++k) {
                circle& c = circles[first + at + k];
                if (images[k].error) {
                    result.failed = FirstFailed<Image>{first + at + k, std::move(images[k])};
                    std::size_t seen = firstFailure.load(std::memory_order_relaxed);
                    while (at + k < seen && !firstFailure.compare_exchange_weak(seen, at + k)) {
                    }
                    result.done = at + k - range.begin;
                    return;
                }
                before[at + k] = {c.centre, c.radius};
                use(first + at + k, images[k], recordings[part], result.trace);
            }
            result.done = at + n - range.begin;
        }
    };
    std::size_t failedPart = parts;
    // The parts' traces and drawings in list order, up to the failed part.
    const auto continueInOrder = [&] {
        for (std::size_t part = 0; part < parts && failedPart == parts; ++part) {
            if (results[part].failed)
                failedPart = part;
            trace.Continue(results[part].trace);
            canvas.Append(std::move(recordings[part]));
        }
    };
    if (parts == 1) {
        computePart(0);
        continueInOrder();
    } else {
        pool.Run(
            parts, computePart,
            [&] {
                continueInOrder();
                return canvas.PrepareDrawing();
            },
            [&](std::size_t band) { canvas.DrawPart(band); });
        canvas.FinishDrawing();
    }
    if (failedPart == parts)
        return std::nullopt;
    // The ranges after the failure: their circles back in their places.
    pool.Run(parts - failedPart - 1, [&](std::size_t k) {
        const std::size_t part = failedPart + 1 + k;
        const std::size_t begin = WorkerPool::Split(count, parts, part).begin;
        for (std::size_t i = begin; i < begin + results[part].done; ++i) {
            circle& c = circles[first + i];
            c.centre = before[i].centre;
            c.radius = before[i].radius;
        }
    });
    return std::move(results[failedPart].failed);
}
