#include "threads/ordered_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Work of uneven length, so that jobs finish out of order.
std::uint64_t Busy(int job) {
    std::uint64_t value = static_cast<std::uint64_t>(job);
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
        OrderedWorkers workers(GetParam(), kDepth);
        for (int job = 0; job < kJobs; ++job) {
            const int now = ++underWay;
            mostUnderWay = std::max(mostUnderWay.load(), now);
            workers.Submit([&, job] {
                const std::uint64_t value = Busy(job);
                return OrderedWorkers::Delivery([&, job, value] {
                    order.push_back(job);
                    results.push_back(value);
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
    OrderedWorkers workers(GetParam(), 4);
    bool raised = false;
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
    EXPECT_TRUE(raised);
    for (std::size_t i = 0; i < delivered.size(); ++i)
        EXPECT_EQ(delivered[i], static_cast<int>(i));
    EXPECT_LE(delivered.size(), 10u);
}

TEST_P(OrderedWorkersTest, AFailingDeliveryIsRaisedByFinish) {
    OrderedWorkers workers(GetParam(), 4);
    workers.Submit([] { return OrderedWorkers::Delivery([] { throw std::runtime_error("disk full"); }); });
    EXPECT_THROW(workers.Finish(), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Threads, OrderedWorkersTest, testing::Values(1, 2, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "_threads";
                         });

}  // namespace
