#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Worker threads that run jobs beside the caller and hand their results on
// in the order the jobs were given: a recording encodes frames on them while
// the window computes the next frame, and writes each frame's bytes in
// order. (The worker pool splits one piece of work and returns when it is
// done; these run work that outlives the call.) A job computes on any of the
// threads, in parallel with the others, and returns its delivery, which runs
// after the deliveries of every earlier job, one at a time. At most `depth`
// jobs are under way; a caller that is ahead waits for room, so slow jobs
// hold the caller back instead of piling up work. The first job or delivery
// that raises drops the rest, and its error is raised again by the next
// Submit or by Finish.
class OrderedWorkers {
public:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    OrderedWorkers(int threads, std::size_t depth);
    // Drops the waiting jobs and waits for the running ones; an error they
    // raise is lost.
    ~OrderedWorkers();
    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    void Submit(Job job);
    // Returns once every job has run and been delivered.
    void Finish();

private:
    void Work();
    // With the lock held: runs the deliveries that are next in order, one at
    // a time, unlocking around each.
    void Deliver(std::unique_lock<std::mutex>& lock);
    void Fail(std::exception_ptr error);
    void RaiseFailure();

    const std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, Job>> waiting_;
    std::map<std::uint64_t, Delivery> computed_;
    std::uint64_t submitted_ = 0;
    std::uint64_t delivered_ = 0;
    bool delivering_ = false;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};
