#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class WorkerPoolThreads : public ::testing::TestWithParam<int> {};

TEST_P(WorkerPoolThreads, RunsEveryPartOnce) {
    WorkerPool pool(GetParam());
    EXPECT_EQ(pool.Threads(), GetParam());
    for (const std::size_t parts : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(1000)}) {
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

TEST(WorkerPool, SharesTheWorkAmongItsThreads) {
    WorkerPool pool(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each part waits until four parts are under way, so four threads must run them.
    pool.Run(4, [&](std::size_t) {
        {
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
    pool.SetThreads(0);
    EXPECT_EQ(pool.Threads(), 1);
    pool.Run(10, [&](std::size_t) { ++runs; });
    pool.SetThreads(3);
    pool.Run(10, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 23);
}

TEST(WorkerPool, SplitCoversTheItemsInOrder) {
    for (const std::size_t count : {0u, 1u, 5u, 16u, 1001u})
        for (const std::size_t parts : {1u, 2u, 3u, 8u, 20u}) {
            std::size_t expectedBegin = 0;
            for (std::size_t index = 0; index < parts; ++index) {
                const WorkerPool::Range range = WorkerPool::Split(count, parts, index);
                ASSERT_EQ(range.begin, expectedBegin) << count << " in " << parts;
                ASSERT_LE(range.end - range.begin, count / parts + 1) << count << " in " << parts;
                expectedBegin = range.end;
            }
            EXPECT_EQ(expectedBegin, count) << count << " in " << parts;
        }
}

struct EnvironmentRow {
    const char* name;
    const char* value;  // nullptr: unset
    int expected;       // 0: the core count
};

std::ostream& operator<<(std::ostream& out, const EnvironmentRow& row) { return out << row.name; }

class ThreadCountFromEnvironment : public ::testing::TestWithParam<EnvironmentRow> {
protected:
    void TearDown() override { unsetenv("ORBIVANE_THREADS"); }
};

TEST_P(ThreadCountFromEnvironment, ReadsOrbivaneThreads) {
    const EnvironmentRow& row = GetParam();
    if (row.value)
        setenv("ORBIVANE_THREADS", row.value, 1);
    else
        unsetenv("ORBIVANE_THREADS");
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(DefaultThreadCount(), row.expected ? row.expected : cores);
}

INSTANTIATE_TEST_SUITE_P(Values, ThreadCountFromEnvironment,
                         ::testing::Values(EnvironmentRow{"unset", nullptr, 0}, EnvironmentRow{"one", "1", 1},
                                           EnvironmentRow{"three", "3", 3}, EnvironmentRow{"zero", "0", 0},
                                           EnvironmentRow{"negative", "-2", 0}, EnvironmentRow{"text", "many", 0},
                                           EnvironmentRow{"trailingText", "4x", 0}, EnvironmentRow{"empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
