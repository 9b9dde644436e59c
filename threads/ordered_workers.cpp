#include "threads/ordered_workers.h"

OrderedWorkers::OrderedWorkers(int threads, std::size_t depth) : depth_(depth) {
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

OrderedWorkers::~OrderedWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void OrderedWorkers::Submit(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return submitted_ - delivered_ < depth_ || failure_; });
    RaiseFailure();
    waiting_.emplace_back(submitted_++, std::move(job));
    lock.unlock();
    changed_.notify_all();
}

void OrderedWorkers::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return delivered_ == submitted_ || failure_; });
    RaiseFailure();
}

void OrderedWorkers::RaiseFailure() {
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void OrderedWorkers::Fail(std::exception_ptr error) {
    if (!failure_)
        failure_ = error;
    // Nothing after a failure is delivered: the caller gives up the work.
    closing_ = true;
    waiting_.clear();
    computed_.clear();
}

void OrderedWorkers::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
        if (closing_)
            return;
        auto [number, job] = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        Delivery delivery;
        std::exception_ptr error;
        try {
            delivery = job();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error) {
            Fail(error);
        } else if (!closing_) {
            computed_.emplace(number, std::move(delivery));
            Deliver(lock);
        }
        changed_.notify_all();
    }
}

void OrderedWorkers::Deliver(std::unique_lock<std::mutex>& lock) {
    while (!delivering_ && !closing_) {
        const auto next = computed_.find(delivered_);
        if (next == computed_.end())
            return;
        Delivery delivery = std::move(next->second);
        computed_.erase(next);
        delivering_ = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            if (delivery)
                delivery();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        delivering_ = false;
        if (error) {
            Fail(error);
            return;
        }
        ++delivered_;
    }
}
