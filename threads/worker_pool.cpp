#include "threads/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include <sched.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Set on the pool's threads and while the calling thread runs parts, so that
// work started from inside a part stays on its thread.
thread_local bool insidePart = false;

// How long a thread keeps looking before it sleeps: a tick follows the one
// before within a fraction of a millisecond when it is late, and a sleeping
// thread can take far longer than that to be woken on a busy machine. For the
// first part of it the thread holds its core; after that it looks again only
// when the system has nothing else to run there, so that on a machine
// whose cores are all busy waiting costs the others next to nothing.
constexpr std::chrono::microseconds kSpinOnTheCore{30};
constexpr std::chrono::microseconds kSpinBeforeSleep{200};

// Tells the processor that this is a busy-wait loop, where it has a way to.
inline void PauseWhileSpinning() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Spins until done() or the spin time is up; whether done() came true.
template <typename Done>
bool SpinUntil(const Done& done) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            PauseWhileSpinning();
        }
        const auto spun = std::chrono::steady_clock::now() - start;
        if (spun >= kSpinBeforeSleep)
            return false;
        if (spun >= kSpinOnTheCore)
            sched_yield();
    }
}

int UsableCpus() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) == 0 && CPU_COUNT(&usable) > 0)
        return CPU_COUNT(&usable);
    // More CPUs than a cpu_set_t holds: all of them, as the system counts.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

struct WorkerPool::Impl {
    explicit Impl(ThreadStarter threadStarter) : starter(std::move(threadStarter)) {}

    // One piece of work in one or two steps. Each thread takes the next
    // part not yet taken, one at a time, so that a thread the system holds
    // up delays nobody: the others take the parts it would have taken.
    struct Work {
        const Part* first = nullptr;
        std::size_t firstParts = 0;
        // Null for work in one step.
        const Between* between = nullptr;
        const Part* second = nullptr;
        std::atomic<std::size_t> nextFirst{0};
        std::atomic<std::size_t> firstDone{0};
        // What between() returned; kNotYet until it has run.
        static constexpr std::size_t kNotYet = ~std::size_t(0);
        std::atomic<std::size_t> secondParts{kNotYet};
        std::atomic<std::size_t> nextSecond{0};
    };

    void TakeParts(Work& work) {
        for (std::size_t index; (index = work.nextFirst.fetch_add(1, std::memory_order_relaxed)) < work.firstParts;) {
            (*work.first)(index);
            if (work.between != nullptr &&
                work.firstDone.fetch_add(1, std::memory_order_acq_rel) + 1 == work.firstParts)
                EndFirstStep(work);
        }
        if (work.between == nullptr)
            return;
        const auto stepped = [&] { return work.secondParts.load(std::memory_order_acquire) != Work::kNotYet; };
        if (!SpinUntil(stepped)) {
            std::unique_lock<std::mutex> lock(mutex);
            secondStep.wait(lock, stepped);
        }
        const std::size_t parts = work.secondParts.load(std::memory_order_acquire);
        for (std::size_t index; (index = work.nextSecond.fetch_add(1, std::memory_order_relaxed)) < parts;)
            (*work.second)(index);
    }

    // On the thread that finished the first step's last part: the step
    // between, then the second step open to every thread.
    void EndFirstStep(Work& work) {
        const std::size_t parts = (*work.between)();
        {
            std::lock_guard<std::mutex> lock(mutex);
            work.secondParts.store(parts, std::memory_order_release);
        }
        secondStep.notify_all();
    }

    // The pool's threads, or the calling thread alone.
    void RunOn(bool shared, Work& work);

    // The threads that take parts of a piece of work: the caller and the
    // workers not set aside for posted jobs (those of the lowest slots).
    std::size_t PartTakers() const {
        return workerCount.load(std::memory_order_relaxed) + 1 -
               static_cast<std::size_t>(setAside.load(std::memory_order_relaxed));
    }
    bool TakesParts(std::size_t slot) const { return slot < PartTakers(); }
    // While workers are set aside only they take posted jobs, so that the
    // others are there for every piece of work.
    bool TakesJobs(std::size_t slot) const {
        return setAside.load(std::memory_order_relaxed) == 0 || !TakesParts(slot);
    }

    // Something for an idle worker: a piece of work it has not seen, or a
    // posted job.
    bool HasNews(std::size_t slot, std::uint64_t seen) const {
        return (published.load(std::memory_order_acquire) != seen && TakesParts(slot)) ||
               (postedCount.load(std::memory_order_relaxed) != 0 && TakesJobs(slot)) ||
               published.load(std::memory_order_relaxed) == kStopping;
    }

    // `slot`: the worker's place among the threads (the caller's is 0);
    // `seen`: the last piece of work before the worker started. A piece of
    // work goes before posted jobs: the window's thread waits for it.
    void WorkerLoop(std::size_t slot, std::uint64_t seen) {
        insidePart = true;
        for (;;) {
            SpinUntil([&] { return HasNews(slot, seen); });
            std::unique_lock<std::mutex> lock(mutex);
            // The place to wait follows the worker's part, which changes
            // only with a wake-up of every worker.
            while (!stopping && !(generation != seen && TakesParts(slot)) && !(!posted.empty() && TakesJobs(slot)))
                (TakesParts(slot) ? wake : jobWake).wait(lock);
            if (stopping)
                return;
            if (generation != seen && TakesParts(slot)) {
                seen = generation;
                // A worker that wakes after the work is handed out whole
                // stays out of it: its caller does not wait for it.
                if (current != nullptr) {
                    Work* work = current;
                    ++active;
                    lock.unlock();
                    TakeParts(*work);
                    if (active.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                        std::lock_guard<std::mutex> finishedLock(mutex);
                        finished.notify_one();
                    }
                    continue;
                }
            }
            if (posted.empty() || !TakesJobs(slot))
                continue;
            std::function<void()> job = std::move(posted.front());
            posted.pop_front();
            postedCount.store(posted.size(), std::memory_order_relaxed);
            lock.unlock();
            job();
        }
    }

    // Starts the workers one by one, up to the first the system refuses;
    // whether all `threads` - 1 started.
    bool StartWorkers(int threads) {
        stopping = false;
        published.store(generation, std::memory_order_relaxed);
        try {
            workers.reserve(static_cast<std::size_t>(std::max(0, threads - 1)));
            for (int i = 1; i < threads; ++i)
                workers.push_back(starter([this, slot = std::size_t(i), seen = generation] { WorkerLoop(slot, seen); }));
        } catch (const std::exception&) {
            // std::system_error (no thread to give) or std::bad_alloc.
            return false;
        }
        return true;
    }

    // A system that refuses a thread is short of threads or of memory (each
    // thread takes its stack): the pool then keeps half of the workers it
    // got and leaves the rest to the work and to the program's own threads.
    // The workers learn their count, and so their part, once all are there.
    void Start(int threads) {
        while (!StartWorkers(threads)) {
            threads = 1 + static_cast<int>(workers.size()) / 2;
            Stop();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            workerCount.store(workers.size(), std::memory_order_relaxed);
        }
        WakeAll();
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            published.store(kStopping, std::memory_order_release);
        }
        WakeAll();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
        workerCount.store(0, std::memory_order_relaxed);
    }

    void WakeAll() {
        wake.notify_all();
        jobWake.notify_all();
    }

    const ThreadStarter starter;
    std::vector<std::thread> workers;
    // workers.size() as the workers see it: set under the lock once they
    // are all started.
    std::atomic<std::size_t> workerCount{0};
    std::mutex mutex;
    // Where the workers that take parts wait, and those set aside for jobs.
    std::condition_variable wake;
    std::condition_variable jobWake;
    std::condition_variable finished;
    // Where threads that are done with a first step wait for the second.
    std::condition_variable secondStep;
    std::uint64_t generation = 0;
    // The generation as spinning threads see it, without the lock;
    // kStopping while the workers stop.
    static constexpr std::uint64_t kStopping = ~std::uint64_t(0);
    std::atomic<std::uint64_t> published{0};
    // The work being handed out; null once every part has been taken.
    Work* current = nullptr;
    // The workers taking parts of it; counted up under the lock.
    std::atomic<std::size_t> active{0};
    std::deque<std::function<void()>> posted;
    // posted.size() as spinning threads see it, without the lock.
    std::atomic<std::size_t> postedCount{0};
    // The workers set aside for posted jobs; changed under the lock.
    std::atomic<int> setAside{0};
    bool stopping = false;
};

int DefaultThreadCount() {
    if (const char* asked = std::getenv("ORBIVANE_THREADS")) {
        char* end = nullptr;
        const long threads = std::strtol(asked, &end, 10);
        if (end != asked && *end == '\0' && threads > 0)
            return static_cast<int>(std::min<long>(threads, 1024));
    }
    return UsableCpus();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(DefaultThreadCount());
    return pool;
}

std::thread WorkerPool::StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

WorkerPool::WorkerPool(int threads, ThreadStarter starter) : impl_(std::make_unique<Impl>(std::move(starter))) {
    impl_->Start(threads);
}

WorkerPool::~WorkerPool() { impl_->Stop(); }

int WorkerPool::Threads() const { return static_cast<int>(impl_->PartTakers()); }

int WorkerPool::SetAsideForJobs(int workers) {
    const int free = static_cast<int>(impl_->PartTakers()) - 1;
    const int taken = std::clamp(workers, 0, free);
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->setAside.fetch_add(taken, std::memory_order_relaxed);
    }
    impl_->WakeAll();
    return taken;
}

void WorkerPool::GiveBack(int workers) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->setAside.fetch_sub(workers, std::memory_order_relaxed);
    }
    impl_->WakeAll();
}

void WorkerPool::SetThreads(int threads) {
    impl_->Stop();
    impl_->Start(threads);
}

void WorkerPool::Run(std::size_t parts, const Part& part) {
    if (parts == 0)
        return;
    Impl::Work work;
    work.first = &part;
    work.firstParts = parts;
    impl_->RunOn(parts > 1, work);
}

void WorkerPool::Run(std::size_t firstParts, const Part& first, const Between& between, const Part& second) {
    Impl::Work work;
    work.first = &first;
    work.firstParts = firstParts;
    work.between = &between;
    work.second = &second;
    if (firstParts == 0)
        work.secondParts.store(between(), std::memory_order_relaxed);
    impl_->RunOn(true, work);
}

void WorkerPool::Impl::RunOn(bool shared, Work& work) {
    if (insidePart || !shared || PartTakers() == 1) {
        TakeParts(work);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = &work;
        ++generation;
        published.store(generation, std::memory_order_release);
    }
    wake.notify_all();
    insidePart = true;
    TakeParts(work);
    insidePart = false;
    // Every part is taken: what is left is to wait for the workers still on
    // theirs, not for those the system has not woken yet.
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = nullptr;
    }
    const auto allDone = [&] { return active.load(std::memory_order_acquire) == 0; };
    if (SpinUntil(allDone))
        return;
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, allDone);
}

void WorkerPool::Post(std::function<void()> job) {
    if (impl_->workers.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->posted.push_back(std::move(job));
        impl_->postedCount.store(impl_->posted.size(), std::memory_order_relaxed);
    }
    (impl_->setAside.load(std::memory_order_relaxed) > 0 ? impl_->jobWake : impl_->wake).notify_one();
}

WorkerPool::Range WorkerPool::Split(std::size_t count, std::size_t parts, std::size_t index) {
    const std::size_t base = count / parts;
    const std::size_t extra = count % parts;
    const std::size_t begin = index * base + std::min(index, extra);
    return {begin, begin + base + (index < extra ? 1 : 0)};
}
