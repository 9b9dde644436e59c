#include "threads/ordered_workers.h"

#include "threads/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

struct OrderedWorkers::State {
    explicit State(std::size_t depthOfJobs) : depth(depthOfJobs) {}

    // With the lock held: waits until done(), meanwhile running the jobs
    // that no worker has taken on this thread.
    template <typename Done>
    void WaitFor(std::unique_lock<std::mutex>& lock, const Done& done) {
        while (!done()) {
            if (!waiting.empty())
                RunNext(lock);
            else
                changed.wait(lock);
        }
    }

    // With the lock held and a job waiting: runs the first one, then the
    // deliveries that are next in order, unlocking around each.
    void RunNext(std::unique_lock<std::mutex>& lock) {
        auto [number, job] = std::move(waiting.front());
        waiting.pop_front();
        ++running;
        lock.unlock();
        Delivery delivery;
        std::exception_ptr error;
        try {
            delivery = job();
        } catch (...) {
            error = std::current_exception();
        }
        // What the job holds (a frame) is let go before the others go on.
        job = nullptr;
        lock.lock();
        if (error) {
            Fail(error);
        } else if (!closing) {
            computed.emplace(number, std::move(delivery));
            Deliver(lock);
        }
        --running;
        changed.notify_all();
    }

    void Deliver(std::unique_lock<std::mutex>& lock) {
        while (!delivering && !closing) {
            const auto next = computed.find(delivered);
            if (next == computed.end())
                return;
            Delivery delivery = std::move(next->second);
            computed.erase(next);
            delivering = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                if (delivery)
                    delivery();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            delivering = false;
            if (error) {
                Fail(error);
                return;
            }
            ++delivered;
        }
    }

    // Nothing after a failure is run or delivered: the caller gives up the
    // work. The failure stays, for every later Submit and Finish.
    void Fail(std::exception_ptr error) {
        if (!failure)
            failure = error;
        closing = true;
        waiting.clear();
        computed.clear();
    }

    void RaiseFailure() const {
        if (failure)
            std::rethrow_exception(failure);
    }

    const std::size_t depth;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::uint64_t, Job>> waiting;
    std::map<std::uint64_t, Delivery> computed;
    std::uint64_t submitted = 0;
    std::uint64_t delivered = 0;
    // Jobs being computed or delivered.
    std::size_t running = 0;
    bool delivering = false;
    bool closing = false;
    std::exception_ptr failure;
};

OrderedWorkers::OrderedWorkers(WorkerPool& pool, int threads, std::size_t depth)
    : pool_(pool), setAside_(pool.SetAsideForJobs(threads)), state_(std::make_shared<State>(std::max<std::size_t>(1, depth))) {}

OrderedWorkers::~OrderedWorkers() {
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->closing = true;
        state_->waiting.clear();
        state_->changed.wait(lock, [this] { return state_->running == 0; });
    }
    pool_.GiveBack(setAside_);
}

void OrderedWorkers::Submit(Job job) {
    State& state = *state_;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.WaitFor(lock, [&state] { return state.submitted - state.delivered < state.depth || state.failure; });
    state.RaiseFailure();
    state.waiting.emplace_back(state.submitted++, std::move(job));
    lock.unlock();
    // Each posted job runs the first waiting one, if the caller has not.
    pool_.Post([shared = state_] {
        std::unique_lock<std::mutex> sharedLock(shared->mutex);
        if (!shared->waiting.empty())
            shared->RunNext(sharedLock);
    });
}

void OrderedWorkers::Finish() {
    State& state = *state_;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.WaitFor(lock, [&state] {
        return (state.delivered == state.submitted || state.failure) && state.running == 0;
    });
    state.RaiseFailure();
}
