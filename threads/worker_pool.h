#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

// The program's one pool of worker threads, created once and kept until the
// program ends. It runs a piece of work split into numbered parts (bands of
// the surface, ranges of a list) on its threads and the calling thread
// together, and returns when every part is done (a fork-join). Callers write
// each part's results where no other part writes, then use them in their own
// order, so the outcome never depends on the thread count.
//
//   WorkerPool::Shared().Run(bands, [&](std::size_t band) { DrawBand(band); });
//
// Between fork-joins its idle workers take posted jobs, work that outlives
// the call that posts it (a recording's encoders, see OrderedWorkers), so
// that both kinds of work share one set of threads. While jobs come one
// after another, some workers can be set aside for them, so that the others
// are all there for every fork-join: its parts are sized by Threads(), and a
// part left to wait for a busy thread would take longer.
class WorkerPool {
public:
    // Starts a thread running `body`; raises (std::system_error, as
    // std::thread does) when the system has no thread to give.
    using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

    // The pool of the program, of DefaultThreadCount() threads, started when
    // it is first used.
    static WorkerPool& Shared();

    // A thread that cannot be started is no error: the pool goes on with
    // half of the workers it could start (see Start in the .cpp), the
    // calling thread always among its threads.
    explicit WorkerPool(int threads, ThreadStarter starter = StartThread);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that share a piece of work, the calling thread included
    // (the workers set aside for posted jobs are not among them).
    int Threads() const;
    // Replaces the workers by up to `threads` - 1 new ones (at least none);
    // only between pieces of work, with no posted job running and no worker
    // set aside.
    void SetThreads(int threads);

    // Sets aside up to `workers` of the workers (as many as there are) to
    // take only posted jobs, until GiveBack; the rest take only pieces of
    // work. Returns how many were set aside. Called by Run's caller.
    int SetAsideForJobs(int workers);
    void GiveBack(int workers);

    using Part = std::function<void(std::size_t)>;
    using Between = std::function<std::size_t()>;

    // Runs part(0) .. part(parts - 1), each exactly once, on the threads
    // together; returns when all are done. Each thread has a run of
    // neighbouring parts of its own (the calling thread the first, from part
    // 0), the same from one call to the next, so it finds the memory it
    // wrote the last time in its cache; it takes them one at a time, then
    // those the others have left. So a thread that is late or busy with a
    // posted job leaves its share to the others, and a fork-join never waits
    // for a posted job. Cutting the work into a few parts a thread lets the
    // threads that run freely make up for one the system holds up. A part
    // must not throw. Run takes one caller at a time (the window's thread);
    // called from inside a part or a posted job, it runs the parts on that
    // thread alone.
    void Run(std::size_t parts, const Part& part);
    // Two pieces of work in one fork-join, the second needing all of the
    // first: first(0) .. first(firstParts - 1), then between() once, on the
    // thread that finished the first step's last part, which returns how
    // many parts the second step has, then those. The threads stay in from
    // one step to the next, so the work is handed out once. Neither between
    // nor a part may throw.
    void Run(std::size_t firstParts, const Part& first, const Between& between, const Part& second);

    // Queues `job` for the first idle worker; jobs start in the order
    // posted. A pool without workers (Threads() == 1) drops it at once, and
    // jobs still queued when the pool ends are dropped unrun: the poster
    // keeps its work where it can do it itself (see OrderedWorkers). Called
    // by Run's caller; a job must not throw.
    void Post(std::function<void()> job);

    // The parts [begin, end) of `count` items split into `parts` ranges of
    // nearly equal size: range `index` of them.
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    static Range Split(std::size_t count, std::size_t parts, std::size_t index);

    static std::thread StartThread(std::function<void()> body);

private:
    // The shared pool's: the workers start at the first use.
    struct StartWhenUsed {};
    WorkerPool(int threads, ThreadStarter starter, StartWhenUsed);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The thread count that ORBIVANE_THREADS asks for, else the number of CPUs
// this process may run on.
int DefaultThreadCount();
