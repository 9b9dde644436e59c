/*
 * Checks a queue that computes jobs in parallel on a shared pool but hands over their results one
 * at a time, in the order submitted. Each job returns a second function, the delivery, and the
 * tests let deliveries append to plain vectors without a lock, which holds only while deliveries
 * never overlap. Finish waits for the outstanding work and raises a failure again; destroying the
 * queue without it drops jobs that have not started. Each test runs with one, two and eight
 * threads, where one means that the caller does the work itself.
 */
#include "threads/ordered_workers.h"

#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Work of uneven length, so that jobs finish out of order.
std::uint64_t Busy(int job) {
    std::uint64_t value = static_cast<std::uint64_t>(job);
    // Job 1 loops 7919 times, job 2 15838 times and job 3 only 3757 times, so later jobs often
    // finish first. The result depends on the job number alone, so tests can compute it again for
    // comparison.
    for (int i = 0; i < (job * 7919) % 20000; ++i)
        value = value * 6364136223846793005u + 1442695040888963407u;
    return value;
}

class OrderedWorkersTest : public testing::TestWithParam<int> {};

TEST_P(OrderedWorkersTest, DeliversInTheOrderGivenWhateverTheThreadCount) {
    constexpr int kJobs = 300;
    constexpr std::size_t kDepth = 6;
    std::vector<int> order;
    std::vector<std::uint64_t> results;
    std::atomic<int> underWay{0};
    std::atomic<int> mostUnderWay{0};
    {
        WorkerPool pool(GetParam());
        OrderedWorkers workers(pool, GetParam(), kDepth);
        for (int job = 0; job < kJobs; ++job) {
            const int now = ++underWay;
            // Only the submitting thread writes this maximum, so the separate load and store
            // cannot lose an update.
            mostUnderWay = std::max(mostUnderWay.load(), now);
            // The job number is captured by copy because the loop variable moves on before the job
            // runs.
            workers.Submit([&, job] {
                const std::uint64_t value = Busy(job);
                return OrderedWorkers::Delivery([&, job, value] {
                    order.push_back(job);
                    results.push_back(value);
                    // Counted down in the delivery, not in the job, so a finished result still
                    // waiting for its turn counts against the depth.
                    --underWay;
                });
            });
        }
        workers.Finish();
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kJobs));
    for (int job = 0; job < kJobs; ++job) {
        EXPECT_EQ(order[job], job);
        EXPECT_EQ(results[job], Busy(job));
    }
    // Counted before each Submit, so one more than the jobs it let wait.
    EXPECT_LE(mostUnderWay.load(), static_cast<int>(kDepth) + 1);
}

TEST_P(OrderedWorkersTest, AFailingJobStopsTheDeliveriesAfterItAndIsRaisedAgain) {
    std::vector<int> delivered;
    WorkerPool pool(GetParam());
    bool raised = false;
    {
        // A Submit that raises may leave a delivery running on a worker;
        // the workers' end waits for it, so the list is read after that.
        OrderedWorkers workers(pool, GetParam(), 4);
        // The failure may come out of a later Submit or only out of Finish, depending on timing,
        // so both are inside the try.
        try {
            for (int job = 0; job < 50; ++job)
                workers.Submit([&delivered, job] {
                    if (job == 10)
                        throw std::runtime_error("job 10 failed");
                    return OrderedWorkers::Delivery([&delivered, job] { delivered.push_back(job); });
                });
            workers.Finish();
        } catch (const std::runtime_error& error) {
            raised = true;
            EXPECT_EQ(std::string(error.what()), "job 10 failed");
        }
    }
    EXPECT_TRUE(raised);
    // Whatever was delivered must be an unbroken run from job 0. Jobs after 10 may have been
    // computed, but their results must not appear.
    for (std::size_t i = 0; i < delivered.size(); ++i)
        EXPECT_EQ(delivered[i], static_cast<int>(i));
    EXPECT_LE(delivered.size(), 10u);
}

TEST_P(OrderedWorkersTest, AFailingDeliveryIsRaisedByFinish) {
    WorkerPool pool(GetParam());
    OrderedWorkers workers(pool, GetParam(), 4);
    // The job itself succeeds here; the error arises in the second stage, when its result is
    // handed over.
    workers.Submit([] { return OrderedWorkers::Delivery([] { throw std::runtime_error("disk full"); }); });
    EXPECT_THROW(workers.Finish(), std::runtime_error);
}

TEST_P(OrderedWorkersTest, AFailureRaisedBySubmitIsRaisedAgainByFinish) {
    WorkerPool pool(GetParam());
    OrderedWorkers workers(pool, GetParam(), 2);
    // The return type is spelt out because a lambda that only throws would be deduced as returning
    // void.
    workers.Submit([]() -> OrderedWorkers::Delivery { throw std::runtime_error("encoder failed"); });
    bool raisedBySubmit = false;
    try {
        // The failure shows at the latest once the depth is used up.
        for (int job = 0; job < 10; ++job)
            workers.Submit([] { return OrderedWorkers::Delivery(); });
    } catch (const std::runtime_error& error) {
        raisedBySubmit = true;
        EXPECT_EQ(std::string(error.what()), "encoder failed");
    }
    ASSERT_TRUE(raisedBySubmit);
    // The failure is kept after it was raised once: both Finish and a further Submit raise it
    // again, so a caller who swallowed the first error cannot carry on unnoticed.
    EXPECT_THROW(workers.Finish(), std::runtime_error);
    EXPECT_THROW(workers.Submit([] { return OrderedWorkers::Delivery(); }), std::runtime_error);
}

TEST_P(OrderedWorkersTest, JobsGoOnWhileTheCallerForkJoinsOnTheSamePool) {
    // A recording: each frame is computed by fork-joins on the pool, then
    // handed to the jobs, on a third of the pool's workers.
    WorkerPool pool(GetParam());
    constexpr int kFrames = 60;
    std::vector<std::uint64_t> delivered;
    std::mutex mutex;
    std::set<std::thread::id> jobThreads;
    {
        // Gives 1, 1 and 2 concurrent jobs for 1, 2 and 8 threads; the max keeps the division from
        // giving zero.
        OrderedWorkers workers(pool, std::max(1, GetParam() / 3), 3);
        for (int frame = 0; frame < kFrames; ++frame) {
            std::vector<std::uint64_t> parts(8);
            pool.Run(parts.size(), [&](std::size_t part) { parts[part] = Busy(frame * 8 + static_cast<int>(part)); });
            // The parts are copied into the job because the vector ends with this loop pass, while
            // the job may run later.
            workers.Submit([&, frame, parts] {
                {
                    // Jobs can run on two workers at once, so the set needs a lock, unlike the
                    // delivered list.
                    std::lock_guard<std::mutex> lock(mutex);
                    jobThreads.insert(std::this_thread::get_id());
                }
                const std::uint64_t value = Busy(frame) ^ parts[static_cast<std::size_t>(frame) % 8];
                return OrderedWorkers::Delivery([&delivered, value] { delivered.push_back(value); });
            });
        }
        workers.Finish();
    }
    ASSERT_EQ(delivered.size(), static_cast<std::size_t>(kFrames));
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(delivered[frame], Busy(frame) ^ Busy(frame * 8 + frame % 8)) << "frame " << frame;
    // Without workers the caller runs every job itself.
    if (GetParam() == 1) {
        EXPECT_EQ(jobThreads, std::set<std::thread::id>{std::this_thread::get_id()});
    }
}

TEST_P(OrderedWorkersTest, TheEndDropsTheWaitingJobsAndWaitsForTheRunningOnes) {
    WorkerPool pool(GetParam());
    // The caller counts as one of the pool's threads, so this gives 0, 1 and 7 workers.
    const int workerCount = pool.Threads() - 1;
    constexpr int kJobs = 12;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::atomic<bool> release{false};
    std::thread releaser;
    {
        // The depth equals the number of jobs so that no Submit has to wait. The jobs spin until
        // released, and the release comes only after the loop, so a waiting Submit would hang the
        // test.
        OrderedWorkers workers(pool, workerCount, kJobs);
        for (int job = 0; job < kJobs; ++job)
            workers.Submit([&] {
                ++started;
                while (!release)
                    std::this_thread::yield();
                ++finished;
                return OrderedWorkers::Delivery();
            });
        // Each worker holds a job; they are let go well after the end has
        // begun.
        while (started.load() < std::min(workerCount, kJobs))
            std::this_thread::yield();
        // Started just before the block ends, so the queue's destructor is already waiting when
        // the jobs are released. The thread object lives outside the block so that it can be
        // joined afterwards.
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
        });
    }
    EXPECT_EQ(finished.load(), started.load());
    // With eight threads seven jobs started and the other five must never run; with one thread
    // none starts.
    EXPECT_EQ(started.load(), std::min(workerCount, kJobs));
    releaser.join();
}

INSTANTIATE_TEST_SUITE_P(Threads, OrderedWorkersTest, testing::Values(1, 2, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "_threads";
                         });

}  // namespace
