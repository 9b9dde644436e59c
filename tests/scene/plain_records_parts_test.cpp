// The plain runs read in parts on the worker pool with a job alongside
// them (the load appends the wave before to the list while it reads the
// next), and the append of runs to the list.

#include "scene/plain_records.h"

#include "support/circle_builder.h"
#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <new>
#include <string>
#include <vector>

namespace {

// Reads the same generated bytes twice with ReadPlainRecordsInParts, once plainly and once with a
// job as the last argument, so the first result is the expected value for the second. The thread
// count of the shared pool is state outside the tests: the fixture sets it before each
// parameterised test and restores it afterwards. A job that throws and the joining of runs by
// AppendCircles are checked on their own.
constexpr double kFallback = -10000000.0;
// sizeof counts the closing NUL too, so 9 - 1 = 8 is the offset just past the first "circle:"
// line, where the fields of record 0 begin.
constexpr std::size_t kFirstRecord = sizeof "circle:\n" - 1;

// Plain records, each followed by the "circle:" line of the next, and a
// line that ends the list.
std::string Records(int count) {
    std::string bytes = "circle:\n";
    // Path lengths cycle through 0 to 3, so every fourth record has an empty path line. For i = 2
    // the lines are 2.5, -2, 3, 255, -1 and 11.
    for (int i = 0; i < count; ++i)
        bytes += std::to_string(i) + ".5\n" + std::to_string(-i) + "\n3\n255\n" + (i % 2 == 0 ? "-1" : "0") + "\n" +
                 std::string(static_cast<std::size_t>(i % 4), '1') + "\ncircle:\n";
    return bytes + "end\n";
}

void ExpectSameParts(const std::vector<PlainRecords>& actual, const std::vector<PlainRecords>& expected) {
    // A differing size leaves this function before the loop could index past the shorter vector;
    // the calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t part = 0; part < actual.size(); ++part) {
        SCOPED_TRACE("part " + std::to_string(part));
        EXPECT_EQ(actual[part].start, expected[part].start);
        EXPECT_EQ(actual[part].bytes, expected[part].bytes);
        EXPECT_EQ(actual[part].reachedLimit, expected[part].reachedLimit);
        EXPECT_EQ(actual[part].keepingPathBefore, expected[part].keepingPathBefore);
        EXPECT_EQ(actual[part].tally.pathTotal, expected[part].tally.pathTotal);
        EXPECT_EQ(actual[part].circles, expected[part].circles);
    }
}

class PlainPartsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        threadsBefore_ = WorkerPool::Shared().Threads();
        WorkerPool::Shared().SetThreads(GetParam());
    }
    void TearDown() override { WorkerPool::Shared().SetThreads(threadsBefore_); }

private:
    int threadsBefore_ = 1;
};

TEST_P(PlainPartsTest, TheJobAlongsideRunsOnceAndLeavesThePartsAsTheyAre) {
    const std::string bytes = Records(200);
    // From a cut wanted after every byte up to a part larger than all that follows kFirstRecord.
    for (const std::size_t bytesPerPart : {std::size_t{1}, std::size_t{100}, bytes.size()}) {
        SCOPED_TRACE("parts of " + std::to_string(bytesPerPart) + " bytes");
        const std::vector<PlainRecords> expected =
            ReadPlainRecordsInParts(bytes, kFirstRecord, kFallback, bytesPerPart, 16, WorkerPool::Shared());
        // Atomic, so the count holds whichever thread runs the job.
        std::atomic<int> runs{0};
        const std::vector<PlainRecords> actual =
            ReadPlainRecordsInParts(bytes, kFirstRecord, kFallback, bytesPerPart, 16, WorkerPool::Shared(),
                                    [&] { ++runs; });
        // Read right after the call returns, so the job must have finished by then, not merely
        // have been started.
        EXPECT_EQ(runs.load(), 1);
        ExpectSameParts(actual, expected);
    }
}

TEST_P(PlainPartsTest, WhatTheJobAlongsideRaisesComesOutOfTheCall) {
    const std::string bytes = Records(50);
    std::atomic<int> runs{0};
    const auto outOfMemory = [&] {
        ++runs;
        throw std::bad_alloc();
    };
    EXPECT_THROW(ReadPlainRecordsInParts(bytes, kFirstRecord, kFallback, 64, 8, WorkerPool::Shared(), outOfMemory), std::bad_alloc);
    // A job that throws still counts as run and is not tried again.
    EXPECT_EQ(runs.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, PlainPartsTest, ::testing::Values(1, 3, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST(AppendCirclesTest, TheRunsFollowTheListInTheirOrderAndAreEmptied) {
    std::deque<circle> circles = {CircleAt(1, 1), CircleAt(2, 2)};
    // runs[1] is given no circles, so a gap between two filled runs must neither stop the append
    // nor add anything.
    std::vector<PlainRecords> runs(3);
    runs[0].circles = {CircleAt(3, 3).Path("01"), CircleAt(4, 4)};
    runs[2].circles = {CircleAt(5, 5).Path("n2")};
    AppendCircles(circles, runs);
    const std::deque<circle> expected = {CircleAt(1, 1), CircleAt(2, 2), CircleAt(3, 3).Path("01"), CircleAt(4, 4),
                                         CircleAt(5, 5).Path("n2")};
    EXPECT_EQ(circles, expected);
    // The vector itself must end with no elements, not just with runs whose circles are gone.
    EXPECT_TRUE(runs.empty());
}

}  // namespace
