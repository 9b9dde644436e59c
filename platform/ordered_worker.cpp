/*
 * Hands jobs to one thread through a bounded queue, with one mutex guarding the queue, the flags
 * and the stored error. Callers and the worker wait on the same condition variable for different
 * conditions, hence notify_all. A job's exception is caught on the worker and rethrown in the
 * caller.
 */
#include "platform/ordered_worker.h"

#include <utility>

OrderedWorker::OrderedWorker(std::size_t depth) : depth_(depth), worker_([this] { Work(); }) {}

OrderedWorker::~OrderedWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void OrderedWorker::Submit(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < depth_ || failure_; });
    RaiseFailure();
    waiting_.push_back(std::move(job));
    lock.unlock();
    changed_.notify_all();
}

void OrderedWorker::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || failure_; });
    RaiseFailure();
}

void OrderedWorker::RaiseFailure() {
    // Needs mutex_ held; clearing failure_ as it is thrown lets later jobs be submitted.
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void OrderedWorker::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
        if (waiting_.empty())
            return;
        std::function<void()> job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set before the lock is released, or Finish could see an empty queue and return while
        // this job runs.
        busy_ = true;
        lock.unlock();
        changed_.notify_all();
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        busy_ = false;
        if (error) {
            failure_ = error;
            waiting_.clear();
        }
        changed_.notify_all();
    }
}
