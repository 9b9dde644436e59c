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
// While pieces of work follow each other closely (ticks back to back, the
// waves of a load), an idle worker looks out for the next one for a period
// and a half, up to this long, rather than sleep: a sleeping thread takes
// long to wake (on a virtual machine's idle processor, longer than the gap
// it slept through).
constexpr std::chrono::microseconds kLongestIdleSpin{2000};

// Tells the processor that this is a busy-wait loop, where it has a way to.
inline void PauseWhileSpinning() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Spins until done() or `limit` is up; whether done() came true.
template <typename Done>
bool SpinUntil(const Done& done, std::chrono::nanoseconds limit = kSpinBeforeSleep) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done())
                return true;
            PauseWhileSpinning();
        }
        const auto spun = std::chrono::steady_clock::now() - start;
        if (spun >= limit)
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

    // The parts of one step cut into a run of neighbouring parts for each
    // thread. A thread takes its own first, one at a time, then those left
    // in the others' runs, so that a thread the system holds up delays
    // nobody: the others take the parts it would have taken. Part i falls to
    // the same thread from one fork-join to the next, which finds the memory
    // it wrote the last time (the rows of a band, the circles of a range)
    // still in its cache, not in another core's.
    class Step {
    public:
        explicit Step(std::size_t threads) : runs_(std::max<std::size_t>(threads, 1)) {}

        // Before the step is open to the threads.
        void Open(std::size_t parts) {
            const std::size_t threads = runs_.size();
            for (std::size_t thread = 0; thread < threads; ++thread) {
                const Range range = Split(parts, threads, thread);
                runs_[thread].next.store(range.begin, std::memory_order_relaxed);
                runs_[thread].end = range.end;
            }
        }

        // Each part of the step once, for(index), on the thread of `slot`.
        template <typename Take>
        void TakeAll(std::size_t slot, const Take& take) {
            const std::size_t threads = runs_.size();
            for (std::size_t k = 0; k < threads; ++k) {
                Run& run = runs_[(slot + k) % threads];
                for (std::size_t index; (index = run.next.fetch_add(1, std::memory_order_relaxed)) < run.end;)
                    take(index);
            }
        }

    private:
        // Apart in memory, so that threads taking parts of their own runs do
        // not contend for one cache line.
        struct alignas(64) Run {
            std::atomic<std::size_t> next{0};
            std::size_t end = 0;
        };
        std::vector<Run> runs_;
    };

    // One piece of work in one or two steps.
    struct Work {
        explicit Work(std::size_t threads) : firstStep(threads), secondStep(threads) {}

        // Which piece of work it is, once handed out.
        std::uint64_t generation = 0;
        const Part* first = nullptr;
        std::size_t firstParts = 0;
        // Null for work in one step.
        const Between* between = nullptr;
        const Part* second = nullptr;
        Step firstStep;
        std::atomic<std::size_t> firstDone{0};
        // What between() returned; kNotYet until it has run and the second
        // step is open.
        static constexpr std::size_t kNotYet = ~std::size_t(0);
        std::atomic<std::size_t> secondParts{kNotYet};
        Step secondStep;
    };

    // `slot`: the thread's place among those taking parts (the caller's is 0).
    void TakeParts(Work& work, std::size_t slot) {
        work.firstStep.TakeAll(slot, [&](std::size_t index) {
            (*work.first)(index);
            if (work.between != nullptr &&
                work.firstDone.fetch_add(1, std::memory_order_acq_rel) + 1 == work.firstParts)
                EndFirstStep(work);
        });
        if (work.between == nullptr)
            return;
        const auto stepped = [&] { return work.secondParts.load(std::memory_order_acquire) != Work::kNotYet; };
        if (!SpinUntil(stepped)) {
            std::unique_lock<std::mutex> lock(mutex);
            secondStep.wait(lock, stepped);
        }
        work.secondStep.TakeAll(slot, [&](std::size_t index) { (*work.second)(index); });
    }

    // On the thread that finished the first step's last part: the step
    // between, then the second step open to every thread.
    void EndFirstStep(Work& work) {
        const std::size_t parts = (*work.between)();
        work.secondStep.Open(parts);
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
    // Whether a piece of work called now goes to the threads, or stays on
    // the calling thread: inside a part, or without workers to share it.
    bool SharesOut() const { return !insidePart && PartTakers() > 1; }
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

    // A piece of work for the worker of `slot` that it has not seen.
    bool HasNewWork(std::size_t slot, std::uint64_t seen) const {
        const std::uint64_t latest = published.load(std::memory_order_acquire);
        return latest != seen && latest != kStopping && TakesParts(slot);
    }

    // Takes parts of the work being handed out, if any is (a worker that
    // comes after the work is handed out whole stays out of it: its caller
    // does not wait for it). Counted among the active workers before it
    // looks, so that the caller, which stops handing out before it waits for
    // them, never leaves while it is on a part. `seen` becomes the work's
    // generation, or `latest` when there was none.
    void TakeCurrentWork(std::size_t slot, std::uint64_t latest, std::uint64_t& seen) {
        active.fetch_add(1, std::memory_order_seq_cst);
        if (Work* work = current.load(std::memory_order_seq_cst)) {
            seen = work->generation;
            TakeParts(*work, slot);
        } else {
            seen = latest;
        }
        if (active.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> finishedLock(mutex);
            finished.notify_one();
        }
    }

    // `slot`: the worker's place among the threads (the caller's is 0);
    // `seen`: the last piece of work before the worker started. A piece of
    // work goes before posted jobs: the window's thread waits for it. A
    // worker that sees new work while it spins takes it without the lock,
    // so that the workers do not queue for it one after another.
    void WorkerLoop(std::size_t slot, std::uint64_t seen) {
        insidePart = true;
        for (;;) {
            SpinUntil([&] { return HasNews(slot, seen); },
                      std::chrono::nanoseconds(idleSpin.load(std::memory_order_relaxed)));
            if (HasNewWork(slot, seen)) {
                TakeCurrentWork(slot, published.load(std::memory_order_acquire), seen);
                continue;
            }
            std::unique_lock<std::mutex> lock(mutex);
            // The place to wait follows the worker's part, which changes
            // only with a wake-up of every worker.
            while (!stopping && !(generation != seen && TakesParts(slot)) && !(!posted.empty() && TakesJobs(slot)))
                (TakesParts(slot) ? wake : jobWake).wait(lock);
            if (stopping)
                return;
            if (generation != seen && TakesParts(slot)) {
                const std::uint64_t latest = generation;
                lock.unlock();
                TakeCurrentWork(slot, latest, seen);
                continue;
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
    // How long an idle worker looks out for work before it sleeps, in
    // nanoseconds, from the period between the last two pieces of work.
    std::atomic<std::int64_t> idleSpin{std::chrono::nanoseconds(kSpinBeforeSleep).count()};
    std::chrono::steady_clock::time_point lastShared;
    // The work being handed out; null once every part has been taken.
    std::atomic<Work*> current{nullptr};
    // The workers taking parts of it; counted up under the lock.
    std::atomic<std::size_t> active{0};
    std::deque<std::function<void()>> posted;
    // posted.size() as spinning threads see it, without the lock.
    std::atomic<std::size_t> postedCount{0};
    // The workers set aside for posted jobs; changed under the lock.
    std::atomic<int> setAside{0};
    bool stopping = false;
    // The shared pool starts its workers when it is first used, so that a
    // program that allocates its large buffers first (the window's surface)
    // finds the memory for them before the threads take their stacks.
    std::once_flag started;
    int threadsAsked = 0;

    void StartOnce() {
        std::call_once(started, [this] { Start(threadsAsked); });
    }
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
    static WorkerPool pool(DefaultThreadCount(), StartThread, StartWhenUsed{});
    return pool;
}

std::thread WorkerPool::StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

WorkerPool::WorkerPool(int threads, ThreadStarter starter) : WorkerPool(threads, std::move(starter), StartWhenUsed{}) {
    impl_->StartOnce();
}

WorkerPool::WorkerPool(int threads, ThreadStarter starter, StartWhenUsed)
    : impl_(std::make_unique<Impl>(std::move(starter))) {
    impl_->threadsAsked = threads;
}

WorkerPool::~WorkerPool() { impl_->Stop(); }

int WorkerPool::Threads() const {
    impl_->StartOnce();
    return static_cast<int>(impl_->PartTakers());
}

int WorkerPool::SetAsideForJobs(int workers) {
    impl_->StartOnce();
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
    bool startedNow = false;
    std::call_once(impl_->started, [&] {
        impl_->Start(threads);
        startedNow = true;
    });
    if (startedNow)
        return;
    impl_->Stop();
    impl_->Start(threads);
}

void WorkerPool::Run(std::size_t parts, const Part& part) {
    if (parts == 0)
        return;
    impl_->StartOnce();
    const bool shared = parts > 1 && impl_->SharesOut();
    Impl::Work work(shared ? impl_->PartTakers() : 1);
    work.first = &part;
    work.firstParts = parts;
    work.firstStep.Open(parts);
    impl_->RunOn(shared, work);
}

void WorkerPool::Run(std::size_t firstParts, const Part& first, const Between& between, const Part& second) {
    impl_->StartOnce();
    const bool shared = impl_->SharesOut();
    Impl::Work work(shared ? impl_->PartTakers() : 1);
    work.first = &first;
    work.firstParts = firstParts;
    work.between = &between;
    work.second = &second;
    work.firstStep.Open(firstParts);
    if (firstParts == 0) {
        const std::size_t parts = between();
        work.secondStep.Open(parts);
        work.secondParts.store(parts, std::memory_order_relaxed);
    }
    impl_->RunOn(shared, work);
}

void WorkerPool::Impl::RunOn(bool shared, Work& work) {
    if (!shared) {
        TakeParts(work, 0);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto period = now - lastShared;
    lastShared = now;
    const std::chrono::nanoseconds spin =
        period <= kLongestIdleSpin ? std::clamp<std::chrono::nanoseconds>(period * 3 / 2, kSpinBeforeSleep,
                                                                          kLongestIdleSpin)
                                   : kSpinBeforeSleep;
    idleSpin.store(spin.count(), std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mutex);
        work.generation = ++generation;
        current.store(&work, std::memory_order_seq_cst);
        published.store(generation, std::memory_order_release);
    }
    wake.notify_all();
    insidePart = true;
    TakeParts(work, 0);
    insidePart = false;
    // Every part is taken: what is left is to wait for the workers still on
    // theirs, not for those the system has not woken yet.
    current.store(nullptr, std::memory_order_seq_cst);
    const auto allDone = [&] { return active.load(std::memory_order_acquire) == 0; };
    if (SpinUntil(allDone))
        return;
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, allDone);
}

void WorkerPool::Post(std::function<void()> job) {
    impl_->StartOnce();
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
