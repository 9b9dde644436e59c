// Picking in scene coordinates: the topmost circle under a point, by its
// disc or within the tolerance of its outline, and the circles a rectangle
// encloses.

#include "support/circle_builder.h"
#include "editing/hit_test.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

// A big circle under two small ones that overlap, and a far one:
//
//   0: centre (100, 100), radius 80
//   1: centre (90, 100), radius 20    2: centre (110, 100), radius 20
//   3: centre (400, 100), radius 10
std::deque<circle> Overlapping() {
    return {CircleAt(100, 100).Radius(80), CircleAt(90, 100).Radius(20), CircleAt(110, 100).Radius(20),
            CircleAt(400, 100).Radius(10)};
}

struct PointRow {
    const char* name;
    point2 point;
    double tolerance;
    std::optional<CircleHit> hit;
};

class TopmostCircleTest : public ::testing::TestWithParam<PointRow> {};

TEST_P(TopmostCircleTest, PicksTheLatestInListOrder) {
    const PointRow& row = GetParam();
    EXPECT_EQ(TopmostCircleAt(Overlapping(), row.point, row.tolerance), row.hit);
}

const PointRow kPoints[] = {
    {"WhereTwoOverlapTheLaterWins", {100, 100}, 3, CircleHit{2, false}},
    {"OnlyTheEarlierSmallOne", {75, 100}, 3, CircleHit{1, false}},
    {"TheBigOneAroundThem", {100, 40}, 3, CircleHit{0, false}},
    {"CentreOfTheFarOne", {400, 100}, 3, CircleHit{3, false}},
    {"OutsideEveryOne", {250, 100}, 3, std::nullopt},
    {"JustOutsideWithinTolerance", {412.9, 100}, 3, CircleHit{3, true}},
    {"JustOutsideBeyondTolerance", {413.1, 100}, 3, std::nullopt},
    {"JustInsideTheOutline", {408, 100}, 3, CircleHit{3, true}},
    {"InsideBeyondTheOutlineBand", {406, 100}, 3, CircleHit{3, false}},
    // The small later circle's outline passes near a point of the big one:
    // the later wins, on its outline.
    {"OutlineOfALaterOverTheDiscOfAnEarlier", {131.5, 100}, 2, CircleHit{2, true}},
    {"ToleranceInSceneUnitsZoomedIn", {410.0004, 100}, 0.0003, std::nullopt},
    {"ToleranceInSceneUnitsZoomedInWithin", {410.0002, 100}, 0.0003, CircleHit{3, true}},
    {"ZeroToleranceOnTheOutline", {400, 110}, 0, CircleHit{3, true}},
};

INSTANTIATE_TEST_SUITE_P(Points, TopmostCircleTest, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TopmostCircleTest, AnEmptyListPicksNothing) {
    EXPECT_EQ(TopmostCircleAt({}, {0, 0}, 3), std::nullopt);
}

TEST(TopmostCircleTest, AHugeCircleHoldsWhateverIsInsideIt) {
    const std::deque<circle> circles = {CircleAt(10, 10).Radius(2), CircleAt(0, 0).Radius(3e6)};
    EXPECT_EQ(TopmostCircleAt(circles, {10, 10}, 3), (CircleHit{1, false}));
}

struct RectangleRow {
    const char* name;
    point2 a;
    point2 b;
    std::vector<std::size_t> places;
};

class RectangleTest : public ::testing::TestWithParam<RectangleRow> {};

TEST_P(RectangleTest, SelectsTheCirclesItEncloses) {
    const RectangleRow& row = GetParam();
    EXPECT_EQ(CirclesInRectangle(Overlapping(), row.a, row.b), row.places);
}

const RectangleRow kRectangles[] = {
    {"TheTwoSmallOnes", {60, 70}, {140, 130}, {1, 2}},
    {"CornersInTheOtherOrder", {140, 130}, {60, 70}, {1, 2}},
    {"TouchingTheSidesCounts", {70, 80}, {130, 120}, {1, 2}},
    {"OnePixelShortOfOne", {71, 80}, {130, 120}, {2}},
    {"EverythingInListOrder", {0, 0}, {500, 500}, {0, 1, 2, 3}},
    {"CrossingOnlyIsNotEnough", {395, 95}, {500, 500}, {}},
    {"Empty", {200, 200}, {200, 200}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rectangles, RectangleTest, ::testing::ValuesIn(kRectangles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
