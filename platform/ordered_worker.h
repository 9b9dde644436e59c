#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// One worker thread that runs jobs beside the caller, one at a time and in
// the order they were given: a recording encodes frame k on it while the
// window computes frame k + 1. The worker pool splits one piece of work and
// returns when it is done; this runs work that outlives the call. At most
// `depth` jobs wait; a caller that is ahead waits for room, so a slow job
// holds the caller back instead of piling up work. The first job that raises
// drops the jobs after it, and its error is raised again by the next Submit
// or by Finish.
class OrderedWorker {
public:
    explicit OrderedWorker(std::size_t depth);
    // Drops the waiting jobs and waits for the one running; an error it
    // raises is lost.
    ~OrderedWorker();
    OrderedWorker(const OrderedWorker&) = delete;
    OrderedWorker& operator=(const OrderedWorker&) = delete;

    void Submit(std::function<void()> job);
    // Returns once every job has run.
    void Finish();

private:
    void Work();
    void RaiseFailure();

    const std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> waiting_;
    bool busy_ = false;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};
