#pragma once

// What the machine's cores give together at the moment, measured beside the
// program's own ratios: the same work on every thread at once against one
// thread alone. On a shared or virtual machine the cores may give less than
// they count (a host that runs two of them on one physical core, other
// guests beside), and no ratio of the program's can pass the machine's own.

#include "threads/worker_pool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

enum class MachineWork {
    // Eight independent chains of integer arithmetic: the core's own units.
    Arithmetic,
    // A random walk through 512 KiB of each thread's own, about what a
    // drawing thread keeps in its cache (its stamps, rows and records): the
    // core's own cache, one load at a time.
    CacheWalk,
};

constexpr std::size_t kWalkBytes = 512 * 1024;

// One part's work, about 0.3 ms on one core: the scale of a tick.
inline std::uint64_t MachinePart(MachineWork work, const std::vector<std::uint32_t>& ring) {
    if (work == MachineWork::Arithmetic) {
        std::uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8;
        for (int i = 0; i < 250000; ++i) {
            a = a * 3 + 1;
            b = b * 5 + 3;
            c = c * 7 + 5;
            d = d * 9 + 7;
            e ^= e << 1;
            f ^= f >> 1;
            g += h;
            h += g;
        }
        return a + b + c + d + e + f + g + h;
    }
    std::uint32_t at = 0;
    for (int i = 0; i < 60000; ++i)
        at = ring[at];
    return at;
}

// A ring of `size` indices in random order, each pointing at the next.
inline std::vector<std::uint32_t> RandomRing(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint32_t> order(size);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    std::vector<std::uint32_t> ring(size);
    for (std::size_t i = 0; i < size; ++i)
        ring[order[i]] = order[(i + 1) % size];
    return ring;
}

// Arguments: the work (MachineWork) and the thread count; each thread takes
// one part a fork-join, with a ring of its own.
inline void BM_Machine(benchmark::State& state) {
    const auto work = static_cast<MachineWork>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    WorkerPool::Shared().SetThreads(threads);
    const std::size_t parts = std::size_t(WorkerPool::Shared().Threads());
    // Arithmetic reads no memory: its parts' rings stay empty.
    std::vector<std::vector<std::uint32_t>> rings(parts);
    if (work == MachineWork::CacheWalk)
        for (std::size_t part = 0; part < parts; ++part)
            rings[part] = RandomRing(kWalkBytes / sizeof(std::uint32_t), std::uint32_t(part + 1));
    struct alignas(64) Result {
        std::uint64_t value = 0;
        std::chrono::steady_clock::duration time{};
    };
    std::vector<Result> results(parts);
    // The parts' times summed, and the slowest part's, over the iterations.
    std::chrono::steady_clock::duration partsTime{}, slowestTime{};
    for (auto _ : state) {
        WorkerPool::Shared().Run(parts, [&](std::size_t part) {
            const auto start = std::chrono::steady_clock::now();
            results[part].value = MachinePart(work, rings[part]);
            results[part].time = std::chrono::steady_clock::now() - start;
        });
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
        std::chrono::steady_clock::duration slowest{};
        for (const Result& result : results) {
            partsTime += result.time;
            slowest = std::max(slowest, result.time);
        }
        slowestTime += slowest;
    }
    const auto us = [&](std::chrono::steady_clock::duration time) {
        return std::chrono::duration<double, std::micro>(time).count() / double(state.iterations());
    };
    // A part's mean time against its time alone: what running together costs
    // each core; the slowest part's against the mean: what waiting for the
    // last core costs the fork-join.
    state.counters["part_us"] = us(partsTime) / double(parts);
    state.counters["slowest_part_us"] = us(slowestTime);
}
