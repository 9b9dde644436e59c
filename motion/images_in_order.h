#pragma once

// The images of a run of circles, computed on the worker pool and then used
// one after another in list order. Each image depends only on its own circle
// and on mirrors that do not change meanwhile, so computing them ahead gives
// the very images the one-by-one loop gives; storing only those before the
// first failed one and using them in order keeps what that loop stores, draws
// and raises.

#include "platform/worker_pool.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Below this many circles the calling thread computes them alone: waking the
// workers would cost more than it saves (measured on a busy 15-core machine:
// 4000 small circles took 0.42 ms alone and 0.48 ms on 15 threads).
constexpr std::size_t kSharedCircles = 4096;
// The circles computed ahead of their use at most, so that an error early in
// a long list stops the work soon and the images stay in the caches.
constexpr std::size_t kCirclesAhead = 65536;
// Parts per thread: more parts than threads let the threads that run freely
// take over the share of one that the system holds up.
constexpr std::size_t kPartsPerThread = 4;

// compute(from, images, count) writes the images of the circles from,
// from + 1, .. from + count - 1 (each an Image with an `error`); then
// store(i, image) runs on the pool for every image before the first failed
// one, and use(i, image) in list order for each of them and for the failed
// one, at which it raises.
template <typename Image, typename Compute, typename Store, typename Use>
void ComputeThenUseInOrder(std::size_t first, std::size_t end, const Compute& compute, const Store& store,
                           const Use& use) {
    WorkerPool& pool = WorkerPool::Shared();
    std::vector<Image> images;
    std::vector<std::size_t> firstFailed;
    for (std::size_t blockStart = first; blockStart < end; blockStart += kCirclesAhead) {
        const std::size_t count = std::min(end - blockStart, kCirclesAhead);
        images.resize(count);
        const std::size_t parts = count < kSharedCircles ? 1 : kPartsPerThread * std::size_t(pool.Threads());
        firstFailed.assign(parts, count);
        pool.Run(parts, [&](std::size_t part) {
            const WorkerPool::Range range = WorkerPool::Split(count, parts, part);
            compute(blockStart + range.begin, images.data() + range.begin, range.end - range.begin);
            for (std::size_t i = range.begin; i < range.end; ++i)
                if (images[i].error) {
                    firstFailed[part] = i;
                    break;
                }
        });
        const std::size_t failed = *std::min_element(firstFailed.begin(), firstFailed.end());
        pool.Run(parts, [&](std::size_t part) {
            const WorkerPool::Range range = WorkerPool::Split(failed, parts, part);
            for (std::size_t i = range.begin; i < range.end; ++i)
                store(blockStart + i, images[i]);
        });
        for (std::size_t i = 0; i < std::min(failed + 1, count); ++i)
            use(blockStart + i, images[i]);
    }
}
