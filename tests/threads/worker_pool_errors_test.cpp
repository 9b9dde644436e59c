// What goes wrong on the pool's threads reaches the caller: an exception a
// part raises on a worker, and a thread budget that an address-space limit
// cannot hold.

#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Where in a piece of work the exception is raised.
enum class Where { OnlyStep, FirstStep, Between, SecondStep };

struct RaiseRow {
    const char* name;
    Where where;
    int threads;
};

std::ostream& operator<<(std::ostream& out, const RaiseRow& row) { return out << row.name; }

class WorkerPoolRaises : public testing::TestWithParam<RaiseRow> {};

// Each part waits until there is a part on every thread, so that some run
// on workers; the parts on workers raise (on the caller, without workers).
TEST_P(WorkerPoolRaises, ThePartsExceptionReachesTheCaller) {
    const RaiseRow& row = GetParam();
    WorkerPool pool(row.threads);
    const std::size_t threads = static_cast<std::size_t>(pool.Threads());
    ASSERT_EQ(threads, static_cast<std::size_t>(row.threads));
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<std::size_t> underWay{0};
    std::atomic<int> raisers{0};
    const auto raisingOnWorkers = [&](std::size_t) {
        ++underWay;
        while (underWay.load() < threads)
            std::this_thread::yield();
        if (std::this_thread::get_id() != caller || threads == 1) {
            ++raisers;
            throw std::runtime_error("no room for the band");
        }
    };
    const auto quiet = [](std::size_t) {};
    const auto check = [&](const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << "Run returned";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "no room for the band");
        }
    };
    switch (row.where) {
    case Where::OnlyStep:
        check([&] { pool.Run(threads, raisingOnWorkers); });
        break;
    case Where::FirstStep:
        check([&] { pool.Run(threads, raisingOnWorkers, [&] { return threads; }, quiet); });
        break;
    case Where::Between:
        check([&] {
            pool.Run(threads, quiet, []() -> std::size_t { throw std::runtime_error("no room for the band"); }, quiet);
        });
        break;
    case Where::SecondStep:
        check([&] { pool.Run(threads, quiet, [&] { return threads; }, raisingOnWorkers); });
        break;
    }
    if (row.where != Where::Between) {
        EXPECT_GT(raisers.load(), 0);
    }
    // The pool goes on: the next piece of work runs whole.
    std::vector<std::atomic<int>> runs(100);
    pool.Run(runs.size(), [&](std::size_t part) { ++runs[part]; });
    for (std::size_t part = 0; part < runs.size(); ++part) {
        ASSERT_EQ(runs[part].load(), 1) << "part " << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, WorkerPoolRaises,
                         testing::Values(RaiseRow{"onePieceOfWork", Where::OnlyStep, 4},
                                         RaiseRow{"firstOfTwoSteps", Where::FirstStep, 4},
                                         RaiseRow{"betweenTheSteps", Where::Between, 4},
                                         RaiseRow{"secondOfTwoSteps", Where::SecondStep, 4},
                                         RaiseRow{"withoutWorkers", Where::FirstStep, 1}),
                         [](const testing::TestParamInfo<RaiseRow>& info) { return std::string(info.param.name); });

TEST(WorkerPool, AfterAFailureThePartsNotBegunAreSkippedAndBetweenDoesNotRun) {
    WorkerPool pool(1);
    std::vector<int> runs(5);
    bool betweenRan = false;
    EXPECT_THROW(pool.Run(
                     5,
                     [&](std::size_t part) {
                         ++runs[part];
                         if (part == 1)
                             throw std::bad_alloc();
                     },
                     [&] {
                         betweenRan = true;
                         return std::size_t(3);
                     },
                     [&](std::size_t) { ADD_FAILURE() << "a second part ran"; }),
                 std::bad_alloc);
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_FALSE(betweenRan);
}

// The address space this process maps now.
std::size_t MappedBytes() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// In a child process limited to what it maps now and `room` more: a pool of
// 200 threads whose every thread allocates, then one block of a quarter of
// the room on the calling thread, as a load's first large allocation.
// The child's exit status: 0 when all went well.
int PoolUnderALimit(std::size_t room) {
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = MappedBytes() + room;
        const rlimit bound{limit, limit};
        if (setrlimit(RLIMIT_AS, &bound) != 0)
            _exit(10);
        try {
            WorkerPool pool(200);
            std::atomic<std::size_t> underWay{0};
            const std::size_t threads = static_cast<std::size_t>(pool.Threads());
            pool.Run(threads, [&](std::size_t) {
                ++underWay;
                while (underWay.load() < threads)
                    std::this_thread::yield();
                const std::unique_ptr<volatile char[]> small(new volatile char[256]);
                small[0] = 1;
            });
            const std::size_t size = room / 4;
            const std::unique_ptr<volatile char[]> block(new volatile char[size]);
            block[size - 1] = 1;
        } catch (const std::bad_alloc&) {
            _exit(11);
        } catch (...) {
            _exit(12);
        }
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct RoomRow {
    const char* name;
    std::size_t room;
};

std::ostream& operator<<(std::ostream& out, const RoomRow& row) { return out << row.name; }

class WorkerPoolUnderLimits : public testing::TestWithParam<RoomRow> {};

TEST_P(WorkerPoolUnderLimits, ThreadsThatDoNotFitLeaveTheWorkItsRoom) {
    if (kSanitized)
        GTEST_SKIP() << "no limits under a sanitizer";
    EXPECT_EQ(PoolUnderALimit(GetParam().room), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, WorkerPoolUnderLimits,
                         testing::Values(RoomRow{"room40MiB", 40u << 20}, RoomRow{"room150MiB", 150u << 20},
                                         RoomRow{"room600MiB", 600u << 20}),
                         [](const testing::TestParamInfo<RoomRow>& info) { return std::string(info.param.name); });

}  // namespace
