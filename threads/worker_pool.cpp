#include "threads/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <immintrin.h>

namespace {

// Set on the pool's threads and while the calling thread runs parts, so that
// work started from inside a part stays on its thread.
thread_local bool insidePart = false;

// How long a thread keeps looking before it sleeps: a drawing follows the
// tick that recorded it within microseconds, and a sleeping thread can take
// far longer than that to be woken on a busy machine.
constexpr std::chrono::microseconds kSpinBeforeSleep{200};

// Spins until done() or the spin time is up; whether done() came true.
template <typename Done>
bool SpinUntil(const Done& done) {
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            _mm_pause();
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
    }
}

}  // namespace

struct WorkerPool::Impl {
    // One piece of work; a part is run by the thread that first marks it
    // taken.
    struct Work {
        const std::function<void(std::size_t)>* part = nullptr;
        std::size_t parts = 0;
        std::unique_ptr<std::atomic<bool>[]> taken;
    };

    // A thread takes the parts that fall to its slot first (slot, slot +
    // slots, ...), so that a band of the surface is drawn by the same thread
    // each time and stays in its cache; then any part still left, so that a
    // thread the system holds up delays nobody.
    void TakeParts(Work& work, std::size_t slot) {
        const std::size_t slots = workers.size() + 1;
        const auto take = [&](std::size_t index) {
            if (!work.taken[index].load(std::memory_order_relaxed) && !work.taken[index].exchange(true))
                (*work.part)(index);
        };
        for (std::size_t index = slot; index < work.parts; index += slots)
            take(index);
        for (std::size_t index = 0; index < work.parts; ++index)
            take(index);
    }

    // `slot`: the worker's place among the threads (the caller's is 0);
    // `seen`: the last piece of work before the worker started.
    void WorkerLoop(std::size_t slot, std::uint64_t seen) {
        insidePart = true;
        for (;;) {
            Work* work = nullptr;
            SpinUntil([&] { return published.load(std::memory_order_acquire) != seen; });
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || generation != seen; });
                if (stopping)
                    return;
                seen = generation;
                // A worker that wakes after the work is handed out whole
                // stays out of it: its caller does not wait for it.
                if (current == nullptr)
                    continue;
                work = current;
                ++active;
            }
            TakeParts(*work, slot);
            if (active.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                std::lock_guard<std::mutex> lock(mutex);
                finished.notify_one();
            }
        }
    }

    void Start(int threads) {
        stopping = false;
        published.store(generation, std::memory_order_relaxed);
        for (int i = 1; i < threads; ++i)
            workers.emplace_back([this, slot = std::size_t(i), seen = generation] { WorkerLoop(slot, seen); });
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            published.fetch_add(1, std::memory_order_release);
        }
        wake.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
    }

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::uint64_t generation = 0;
    // The generation as spinning threads see it, without the lock.
    std::atomic<std::uint64_t> published{0};
    // The work being handed out; null once every part has been taken.
    Work* current = nullptr;
    // The workers taking parts of it; counted up under the lock.
    std::atomic<std::size_t> active{0};
    bool stopping = false;
};

int DefaultThreadCount() {
    if (const char* asked = std::getenv("ORBIVANE_THREADS")) {
        char* end = nullptr;
        const long threads = std::strtol(asked, &end, 10);
        if (end != asked && *end == '\0' && threads > 0)
            return static_cast<int>(std::min<long>(threads, 1024));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(DefaultThreadCount());
    return pool;
}

WorkerPool::WorkerPool(int threads) : impl_(std::make_unique<Impl>()) { impl_->Start(threads); }

WorkerPool::~WorkerPool() { impl_->Stop(); }

int WorkerPool::Threads() const { return static_cast<int>(impl_->workers.size()) + 1; }

void WorkerPool::SetThreads(int threads) {
    impl_->Stop();
    impl_->Start(threads);
}

void WorkerPool::Run(std::size_t parts, const std::function<void(std::size_t)>& part) {
    if (parts == 0)
        return;
    if (insidePart || parts == 1 || impl_->workers.empty()) {
        for (std::size_t index = 0; index < parts; ++index)
            part(index);
        return;
    }
    Impl::Work work;
    work.part = &part;
    work.parts = parts;
    work.taken = std::make_unique<std::atomic<bool>[]>(parts);
    for (std::size_t index = 0; index < parts; ++index)
        work.taken[index].store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->current = &work;
        ++impl_->generation;
        impl_->published.store(impl_->generation, std::memory_order_release);
    }
    impl_->wake.notify_all();
    insidePart = true;
    impl_->TakeParts(work, 0);
    insidePart = false;
    // Every part is taken: what is left is to wait for the workers still on
    // theirs, not for those the system has not woken yet.
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->current = nullptr;
    }
    const auto allDone = [&] { return impl_->active.load(std::memory_order_acquire) == 0; };
    if (SpinUntil(allDone))
        return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->finished.wait(lock, allDone);
}

WorkerPool::Range WorkerPool::Split(std::size_t count, std::size_t parts, std::size_t index) {
    const std::size_t base = count / parts;
    const std::size_t extra = count % parts;
    const std::size_t begin = index * base + std::min(index, extra);
    return {begin, begin + base + (index < extra ? 1 : 0)};
}
