#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// The program's one pool of worker threads, created once and kept until the
// program ends. It runs a piece of work split into numbered parts (bands of
// the surface, ranges of a list) on its threads and the calling thread
// together, and returns when every part is done. Callers write each part's
// results where no other part writes, then use them in their own order, so
// the outcome never depends on the thread count.
//
//   WorkerPool::Shared().Run(bands, [&](std::size_t band) { DrawBand(band); });
class WorkerPool {
public:
    // The pool of the program. Its thread count, the calling thread included,
    // is ORBIVANE_THREADS when that holds a positive number, else the
    // machine's core count.
    static WorkerPool& Shared();

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that share a piece of work, the calling thread included.
    int Threads() const;
    // Replaces the workers by `threads` - 1 new ones (at least none); only
    // between pieces of work.
    void SetThreads(int threads);

    // Runs part(0) .. part(parts - 1), each exactly once, on the threads
    // together; returns when all are done. Part i goes first to thread
    // i mod Threads() (the caller is thread 0), so that the same band of a
    // surface keeps to one thread from call to call; a thread that is late
    // leaves its parts to the others. A part must not throw. Called from
    // inside a part, it runs the parts on that thread alone.
    void Run(std::size_t parts, const std::function<void(std::size_t)>& part);

    // The parts [begin, end) of `count` items split into `parts` ranges of
    // nearly equal size: range `index` of them.
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    static Range Split(std::size_t count, std::size_t parts, std::size_t index);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The thread count that ORBIVANE_THREADS asks for, else the core count.
int DefaultThreadCount();
