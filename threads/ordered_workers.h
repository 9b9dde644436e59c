#pragma once

#include <cstddef>
#include <functional>
#include <memory>

class WorkerPool;

// Jobs run beside the caller whose results are handed on in the order the
// jobs were given: a recording encodes frames on them while the window
// computes the next frame, and writes each frame's bytes in order. (The
// worker pool's Run splits one piece of work and returns when it is done;
// these jobs outlive the call that gives them.) A job computes on one of the
// pool's workers set aside for them, or on the caller while it waits in
// Submit or Finish, so jobs go on even on a pool without workers; it returns
// its delivery, which runs after the deliveries of every earlier job, one at
// a time. At most `depth` jobs are under way; a caller that is ahead waits
// for room, so slow jobs hold the caller back instead of piling up work. The
// first job or delivery that raises drops the rest, and its error is raised
// by every later Submit and by Finish.
class OrderedWorkers {
public:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    // Sets aside up to `threads` of the pool's workers for the jobs.
    OrderedWorkers(WorkerPool& pool, int threads, std::size_t depth);
    // Drops the waiting jobs and waits for the running ones; an error they
    // raise is lost.
    ~OrderedWorkers();
    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    void Submit(Job job);
    // Returns once every job has run and been delivered, and none runs.
    void Finish();

private:
    struct State;
    WorkerPool& pool_;
    const int setAside_;
    // Shared with the pool's queue, where a posted job may outlast this.
    std::shared_ptr<State> state_;
};
