/*
 * Exercises a thread pool whose thread count takes in the calling thread: a pool of 4 has three
 * workers and whoever calls Run. Fork-joins (Run, with one step or two) return only when their
 * parts are done, so the tests count in atomics inside the parts and check the counts afterwards
 * on their own thread. Posted jobs go to workers alone and Run does not wait for them, so those
 * tests need their own signal that the jobs have ended. Helpers hold a worker busy or refuse
 * threads beyond a limit.
 */
#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Holds one of the pool's workers in a posted job from construction to
// destruction, as a recording's encoder holds it.
class BusyWorker {
public:
    // Returns only once a worker is inside the job, so what the test does next meets a worker that
    // is truly taken. The pool needs at least one worker: without any it drops the job, and the
    // wait for started_ would not end.
    explicit BusyWorker(WorkerPool& pool) {
        pool.Post([this] {
            started_ = true;
            while (!release_)
                std::this_thread::yield();
        });
        while (!started_)
            std::this_thread::yield();
    }
    ~BusyWorker() { release_ = true; }
    // The posted job holds this object's address and watches its flags; a copy would have flags
    // that no job looks at.
    BusyWorker(const BusyWorker&) = delete;
    BusyWorker& operator=(const BusyWorker&) = delete;

private:
    std::atomic<bool> started_{false};
    std::atomic<bool> release_{false};
};

class WorkerPoolThreads : public ::testing::TestWithParam<int> {};

TEST_P(WorkerPoolThreads, RunsEveryPartOnce) {
    WorkerPool pool(GetParam());
    EXPECT_EQ(pool.Threads(), GetParam());
    for (const std::size_t parts : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(1000)}) {
        // One counter a part, each starting at zero. Atomics can be neither copied nor moved, so
        // the vector gets its full size here.
        std::vector<std::atomic<int>> runs(parts);
        pool.Run(parts, [&](std::size_t part) { ++runs[part]; });
        for (std::size_t part = 0; part < parts; ++part)
            ASSERT_EQ(runs[part].load(), 1) << parts << " parts, part " << part;
    }
}

TEST_P(WorkerPoolThreads, PartsStartedInsideAPartStayOnItsThread) {
    WorkerPool pool(GetParam());
    std::atomic<int> wrongThread{0};
    std::atomic<int> inner{0};
    // Four outer parts each start three inner ones on the same pool, hence the 12 below. A nested
    // call that waited for other threads could block, as those may be waiting in outer parts of
    // their own.
    pool.Run(4, [&](std::size_t) {
        const std::thread::id outer = std::this_thread::get_id();
        pool.Run(3, [&](std::size_t) {
            wrongThread += std::this_thread::get_id() != outer;
            ++inner;
        });
    });
    EXPECT_EQ(inner.load(), 12);
    EXPECT_EQ(wrongThread.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkerPoolThreads, ::testing::Values(1, 2, 3, 8),
                         [](const auto& info) { return "threads" + std::to_string(info.param); });

// Two steps in one fork-join: every first part once, then between() once
// with all of them done, then as many second parts as it returned, each
// once and with what between() wrote in sight.
struct TwoStepCase {
    int threads;
    std::size_t firstParts;
    std::size_t secondParts;
};

std::ostream& operator<<(std::ostream& out, const TwoStepCase& row) {
    return out << row.threads << " threads, " << row.firstParts << " then " << row.secondParts << " parts";
}

class WorkerPoolTwoSteps : public ::testing::TestWithParam<TwoStepCase> {};

TEST_P(WorkerPoolTwoSteps, RunsTheSecondStepAfterTheFirstAndBetween) {
    const TwoStepCase& row = GetParam();
    WorkerPool pool(row.threads);
    // Twenty rounds on one pool, so that later rounds meet workers that have already been through
    // a fork-join.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> firstRuns(row.firstParts);
        std::vector<std::atomic<int>> secondRuns(row.secondParts);
        std::vector<std::size_t> firstResults(row.firstParts);
        std::atomic<int> betweenRuns{0};
        std::atomic<int> firstAfterBetween{0};
        std::atomic<int> secondBeforeBetween{0};
        std::atomic<int> secondWithoutTheSum{0};
        // Plain memory: what between() writes must reach every second part.
        std::size_t sum = 0;
        // The sum between() has to reach: for 5 first parts 1 + 2 + 5 + 10 + 17 = 35. The + 1
        // gives part 0 a share too, so its loss would show.
        std::size_t expectedSum = 0;
        for (std::size_t part = 0; part < row.firstParts; ++part)
            expectedSum += part * part + 1;
        pool.Run(
            row.firstParts,
            [&](std::size_t part) {
                firstAfterBetween += betweenRuns.load() != 0;
                firstResults[part] = part * part + 1;
                ++firstRuns[part];
            },
            [&] {
                for (const std::size_t result : firstResults)
                    sum += result;
                ++betweenRuns;
                // Run learns the number of second parts only from this return value. A 0, as in
                // the row of 9 then 0, ends the work here.
                return row.secondParts;
            },
            [&](std::size_t part) {
                secondBeforeBetween += betweenRuns.load() == 0;
                secondWithoutTheSum += sum != expectedSum;
                ++secondRuns[part];
            });
        // Once also in the rows with an empty first or second step: between() does not depend on
        // either having parts.
        ASSERT_EQ(betweenRuns.load(), 1) << "round " << round;
        ASSERT_EQ(sum, expectedSum) << "round " << round;
        for (std::size_t part = 0; part < row.firstParts; ++part)
            ASSERT_EQ(firstRuns[part].load(), 1) << "first part " << part << ", round " << round;
        for (std::size_t part = 0; part < row.secondParts; ++part)
            ASSERT_EQ(secondRuns[part].load(), 1) << "second part " << part << ", round " << round;
        ASSERT_EQ(firstAfterBetween.load(), 0) << "round " << round;
        ASSERT_EQ(secondBeforeBetween.load(), 0) << "round " << round;
        ASSERT_EQ(secondWithoutTheSum.load(), 0) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, WorkerPoolTwoSteps,
                         ::testing::Values(TwoStepCase{1, 5, 7}, TwoStepCase{2, 1, 3}, TwoStepCase{3, 0, 4},
                                           TwoStepCase{3, 9, 0}, TwoStepCase{8, 64, 48}, TwoStepCase{8, 3, 100}));

TEST(WorkerPool, TwoStepsInsideAPartStayOnItsThread) {
    WorkerPool pool(4);
    std::atomic<int> wrongThread{0};
    std::atomic<int> inner{0};
    pool.Run(4, [&](std::size_t) {
        const std::thread::id outer = std::this_thread::get_id();
        const auto onOuter = [&](std::size_t) {
            wrongThread += std::this_thread::get_id() != outer;
            ++inner;
        };
        pool.Run(2, onOuter, [&] { return std::size_t(3); }, onOuter);
    });
    EXPECT_EQ(inner.load(), 20);
    EXPECT_EQ(wrongThread.load(), 0);
}

TEST(WorkerPool, TwoStepsDoNotWaitForABusyWorker) {
    // The only worker is held in a job until the fork-join is done: the
    // caller must take both steps itself.
    WorkerPool pool(2);
    // Made after the pool and so destroyed before it: the worker is let go first, and the pool's
    // destructor can then join it. In the other order the join would wait for a job that nobody
    // releases.
    const BusyWorker busy(pool);
    std::atomic<int> runs{0};
    const auto part = [&](std::size_t) { ++runs; };
    pool.Run(6, part, [] { return std::size_t(10); }, part);
    EXPECT_EQ(runs.load(), 16);
}

// Idle workers look for work a short while, then sleep: a pool between
// fork-joins must not hold the machine's cores. While fork-joins come back
// to back they look out longer, but not for ever once they stop.
struct IdleCase {
    const char* name;
    int forkJoins;
};

std::ostream& operator<<(std::ostream& out, const IdleCase& idle) { return out << idle.name; }

class IdleWorkers : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleWorkers, Sleep) {
    WorkerPool pool(8);
    for (int i = 0; i < GetParam().forkJoins; ++i) {
        pool.Run(64, [](std::size_t) {});
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // CPU time of all threads of the process together. Unlike a wall clock it stands still while
    // they sleep, so its gain over the next sleep is what idle workers burn.
    const auto cpuTime = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
    const auto before = cpuTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The limit of 100 ms below leaves room for stray wake-ups, yet one worker spinning through
    // the whole 200 ms would go over it.
    const auto used = cpuTime() - before;
    // Seven spinning workers would use about 1400 ms in that time.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(used).count(), 100);
}

INSTANTIATE_TEST_SUITE_P(WorkerPool, IdleWorkers,
                         ::testing::Values(IdleCase{"afterOneForkJoin", 1}, IdleCase{"afterForkJoinsBackToBack", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// With one part a thread, each part waiting until every thread is on one,
// no thread can take a second: each takes the part of its own, the same
// thread from one fork-join to the next, in both steps of a piece of work.
TEST(WorkerPool, APartFallsToTheSameThreadFromOneForkJoinToTheNext) {
    WorkerPool pool(4);
    // As many parts as threads started, or the parts would wait for ever.
    const std::size_t threads = std::size_t(pool.Threads());
    std::vector<std::thread::id> taker(threads);
    std::atomic<std::size_t> underWay{0};
    const auto part = [&](std::size_t index) {
        taker[index] = std::this_thread::get_id();
        // Each full set of parts is a round, and underWay is not set back between them. With 4
        // threads the first four arrivals read 0 to 3 and wait for a count of 4; the next four
        // read 4 to 7, get round 2 and wait for 8.
        const std::size_t round = underWay.fetch_add(1) / threads + 1;
        while (underWay.load() < round * threads)
            std::this_thread::yield();
    };
    pool.Run(threads, part);
    const std::vector<std::thread::id> first = taker;
    EXPECT_EQ(std::set<std::thread::id>(first.begin(), first.end()).size(), threads);
    EXPECT_EQ(first[0], std::this_thread::get_id()) << "the calling thread's own part is the first";
    for (int again = 0; again < 5; ++again) {
        pool.Run(threads, part);
        EXPECT_EQ(taker, first) << "fork-join " << again;
        // Both steps write to taker and the second writes last, so the check below sees the second
        // step's threads.
        pool.Run(threads, part, [&] { return threads; }, part);
        EXPECT_EQ(taker, first) << "second step of fork-join " << again;
    }
}

TEST(WorkerPool, SharesTheWorkAmongItsThreads) {
    WorkerPool pool(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each part waits until four parts are under way, so four threads must run them.
    pool.Run(4, [&](std::size_t) {
        {
            // Held only for the insertion. Waiting below with the lock held would keep the other
            // parts out, and the count would not reach 4.
            std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        ++waiting;
        while (waiting.load() < 4)
            std::this_thread::yield();
    });
    EXPECT_EQ(seen.size(), 4u);
}

TEST(WorkerPool, ChangesItsThreadCount) {
    WorkerPool pool(2);
    std::atomic<int> runs{0};
    // New workers must not take up work that ended before they started.
    pool.Run(3, [&](std::size_t) { ++runs; });
    pool.SetThreads(5);
    EXPECT_EQ(pool.Threads(), 5);
    // A count below 1 is raised to 1, since the calling thread is there in any case.
    pool.SetThreads(0);
    EXPECT_EQ(pool.Threads(), 1);
    pool.Run(10, [&](std::size_t) { ++runs; });
    pool.SetThreads(3);
    pool.Run(10, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 23);
}

TEST(WorkerPool, PostedJobsRunOnTheWorkersInTheOrderPosted) {
    // One worker, and so one job at a time: the entries stand in the order the jobs were taken.
    // Two workers could reach the lock in another order.
    WorkerPool pool(2);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;
    std::set<std::thread::id> threads;
    for (int job = 0; job < 20; ++job)
        pool.Post([&, job] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(job);
            threads.insert(std::this_thread::get_id());
            changed.notify_all();
        });
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is looked at before the first sleep, so jobs that ended earlier are not
    // missed. The time limit turns a lost job into a failed check, and the lock is held again for
    // the reads below.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return order.size() == 20; }));
    for (int job = 0; job < 20; ++job)
        EXPECT_EQ(order[job], job);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(WorkerPool, AForkJoinDoesNotWaitForABusyWorker) {
    // The only worker is held in a job until the fork-join is done: the
    // caller must take every part itself.
    WorkerPool pool(2);
    const BusyWorker busy(pool);
    std::atomic<int> runs{0};
    pool.Run(16, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 16);
}

TEST(WorkerPool, WorkersSetAsideTakeOnlyPostedJobsAndTheOthersOnlyParts) {
    WorkerPool pool(5);
    // Returns how many workers were set aside. They no longer count as threads for fork-joins: 5 -
    // 2 = 3, the caller and two workers.
    EXPECT_EQ(pool.SetAsideForJobs(2), 2);
    EXPECT_EQ(pool.Threads(), 3);
    std::mutex mutex;
    std::set<std::thread::id> jobThreads;
    std::set<std::thread::id> partThreads;
    std::atomic<int> jobsDone{0};
    for (int round = 0; round < 50; ++round) {
        for (int job = 0; job < 4; ++job)
            pool.Post([&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                std::lock_guard<std::mutex> lock(mutex);
                jobThreads.insert(std::this_thread::get_id());
                // Raised after the insertion, so a count of 200 means jobThreads is complete.
                ++jobsDone;
            });
        pool.Run(12, [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            std::lock_guard<std::mutex> lock(mutex);
            partThreads.insert(std::this_thread::get_id());
        });
    }
    // Run does not wait for posted jobs, so all 50 x 4 = 200 are awaited here. After that nothing
    // writes the two sets, and they can be read without the lock.
    while (jobsDone.load() < 200)
        std::this_thread::yield();
    EXPECT_LE(jobThreads.size(), 2u);
    EXPECT_LE(partThreads.size(), 3u);
    for (const std::thread::id& thread : jobThreads)
        EXPECT_EQ(partThreads.count(thread), 0u);
    pool.GiveBack(2);
    EXPECT_EQ(pool.Threads(), 5);
}

TEST(WorkerPool, SetsAsideNoMoreThanItsWorkers) {
    WorkerPool pool(3);
    // A pool of 3 has two workers, so asking for 10 gives 2, and the fork-join below is left to
    // the caller.
    EXPECT_EQ(pool.SetAsideForJobs(10), 2);
    EXPECT_EQ(pool.Threads(), 1);
    std::atomic<int> runs{0};
    pool.Run(6, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 6);
    pool.GiveBack(2);
    EXPECT_EQ(WorkerPool(1).SetAsideForJobs(1), 0);
}

TEST(WorkerPool, APoolWithoutWorkersDropsPostedJobs) {
    WorkerPool pool(1);
    bool ran = false;
    pool.Post([&ran] { ran = true; });
    // Gives the job a chance to run, had the pool kept it for the caller. A plain bool is enough,
    // as the pool has no thread to write it.
    pool.Run(3, [](std::size_t) {});
    EXPECT_FALSE(ran);
}

// A thread starter that, like a system at its process limit, refuses a
// thread while `limit` of the threads it started are still running.
class LimitedStarter {
public:
    explicit LimitedStarter(int limit) : limit_(limit) {}

    // The function returned, and each thread it starts, holds a pointer to this object, so the
    // object must outlive the pool that uses it.
    WorkerPool::ThreadStarter Starter() {
        return [this](std::function<void()> body) {
            // Claims a place and reads the count before the claim in one atomic step, so two
            // starts cannot both take the last place. With limit 2 and two threads running it
            // reads 2, gives the place back and refuses.
            if (live_.fetch_add(1) >= limit_) {
                --live_;
                ++refused_;
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread([this, body = std::move(body)] {
                body();
                --live_;
            });
        };
    }
    int Refused() const { return refused_; }
    int Live() const { return live_; }

private:
    const int limit_;
    std::atomic<int> live_{0};
    std::atomic<int> refused_{0};
};

struct StartFailureRow {
    const char* name;
    int threads;
    int limit;     // threads the starter lets run at once
    int expected;  // Threads() of the pool
};

std::ostream& operator<<(std::ostream& out, const StartFailureRow& row) { return out << row.name; }

class WorkerPoolStartFailures : public ::testing::TestWithParam<StartFailureRow> {};

TEST_P(WorkerPoolStartFailures, GoesOnWithHalfTheWorkersItGotAndTheCaller) {
    const StartFailureRow& row = GetParam();
    LimitedStarter starter(row.limit);
    {
        WorkerPool pool(row.threads, starter.Starter());
        EXPECT_EQ(pool.Threads(), row.expected);
        // A pool of N asks for N - 1 threads, so a refusal is due exactly when the limit is below
        // that.
        EXPECT_EQ(starter.Refused() > 0, row.limit < row.threads - 1);
        std::vector<std::atomic<int>> runs(100);
        pool.Run(runs.size(), [&](std::size_t part) { ++runs[part]; });
        for (std::size_t part = 0; part < runs.size(); ++part)
            ASSERT_EQ(runs[part].load(), 1) << "part " << part;
        // And again with a new count, as the batch tool's --threads sets it.
        pool.SetThreads(row.threads);
        EXPECT_EQ(pool.Threads(), row.expected);
        pool.Run(runs.size(), [&](std::size_t part) { ++runs[part]; });
        for (std::size_t part = 0; part < runs.size(); ++part)
            ASSERT_EQ(runs[part].load(), 2) << "part " << part;
    }
    // Every thread it started has been joined: none is left running.
    EXPECT_EQ(starter.Live(), 0);
}

// After a refusal the expected count is half the workers started, rounded down, plus the caller. 8
// threads need 7 workers: a limit of 6 gives 6 / 2 + 1 = 4, a limit of 1 gives 0 + 1 = 1, and at 7
// nothing is refused and all 8 stand. For 200 threads at a limit of 12 it is 12 / 2 + 1 = 7.
INSTANTIATE_TEST_SUITE_P(Limits, WorkerPoolStartFailures,
                         ::testing::Values(StartFailureRow{"noThreadAtAll", 8, 0, 1},
                                           StartFailureRow{"oneOfSeven", 8, 1, 1},
                                           StartFailureRow{"twoOfSeven", 8, 2, 2},
                                           StartFailureRow{"sixOfSeven", 8, 6, 4},
                                           StartFailureRow{"allSeven", 8, 7, 8},
                                           StartFailureRow{"twoHundredAtTwelve", 200, 12, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkerPool, AFailureOtherThanNoThreadIsNoErrorEither) {
    int calls = 0;
    WorkerPool pool(4, [&calls](std::function<void()> body) {
        // The first call gives a real thread, later ones fail with an exception that is not a
        // std::system_error. One worker halves to none, which leaves the caller: Threads() is 1.
        if (++calls > 1)
            throw std::bad_alloc();
        return std::thread(std::move(body));
    });
    EXPECT_EQ(pool.Threads(), 1);
    std::atomic<int> runs{0};
    pool.Run(5, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 5);
}

TEST(WorkerPool, SplitCoversTheItemsInOrder) {
    for (const std::size_t count : {0u, 1u, 5u, 16u, 1001u})
        for (const std::size_t parts : {1u, 2u, 3u, 8u, 20u}) {
            // Each range has to begin where the last one ended, and the final one has to end at
            // count, so no item is left out or given twice.
            std::size_t expectedBegin = 0;
            for (std::size_t index = 0; index < parts; ++index) {
                const WorkerPool::Range range = WorkerPool::Split(count, parts, index);
                ASSERT_EQ(range.begin, expectedBegin) << count << " in " << parts;
                // Keeps the ranges even: 1001 items in 8 parts allow at most 125 + 1 = 126 in one.
                // 5 items in 20 parts allow at most 1, so at least 15 ranges are empty.
                ASSERT_LE(range.end - range.begin, count / parts + 1) << count << " in " << parts;
                expectedBegin = range.end;
            }
            EXPECT_EQ(expectedBegin, count) << count << " in " << parts;
        }
}

struct EnvironmentRow {
    const char* name;
    const char* value;  // nullptr: unset
    int expected;       // 0: the CPUs the process may use
};

std::ostream& operator<<(std::ostream& out, const EnvironmentRow& row) { return out << row.name; }

// The test runs on at most two of the machine's CPUs (the mask of its
// thread, which sched_getaffinity reads), whatever the machine has.
class ThreadCountFromEnvironment : public ::testing::TestWithParam<EnvironmentRow> {
protected:
    void SetUp() override {
        ASSERT_EQ(sched_getaffinity(0, sizeof kept_, &kept_), 0);
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        // Takes the lowest CPUs already allowed and stops at two. Where only one is allowed the
        // loop runs to its end, and usable_ becomes 1.
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&fewer) < 2; ++cpu)
            if (CPU_ISSET(cpu, &kept_))
                CPU_SET(cpu, &fewer);
        usable_ = CPU_COUNT(&fewer);
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
    }
    // Both settings outlast the test: without this, later tests would see the variable, and
    // threads started later would inherit the narrow mask.
    void TearDown() override {
        unsetenv("ORBIVANE_THREADS");
        sched_setaffinity(0, sizeof kept_, &kept_);
    }

    cpu_set_t kept_;
    int usable_ = 0;
};

TEST_P(ThreadCountFromEnvironment, ReadsOrbivaneThreads) {
    const EnvironmentRow& row = GetParam();
    if (row.value)
        setenv("ORBIVANE_THREADS", row.value, 1);
    else
        unsetenv("ORBIVANE_THREADS");
    // A 0 in the row stands for the fallback, as no row expects a count of 0.
    EXPECT_EQ(DefaultThreadCount(), row.expected ? row.expected : usable_);
}

// A whole number above 0 is taken as it stands, even 40 on two CPUs. Others, such as 0, -2 or 4x,
// fall back to the usable CPUs as if the variable were unset; 4x is not read as 4.
INSTANTIATE_TEST_SUITE_P(Values, ThreadCountFromEnvironment,
                         ::testing::Values(EnvironmentRow{"unset", nullptr, 0}, EnvironmentRow{"one", "1", 1},
                                           EnvironmentRow{"three", "3", 3},
                                           EnvironmentRow{"moreThanTheCpus", "40", 40}, EnvironmentRow{"zero", "0", 0},
                                           EnvironmentRow{"negative", "-2", 0}, EnvironmentRow{"text", "many", 0},
                                           EnvironmentRow{"trailingText", "4x", 0}, EnvironmentRow{"empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
