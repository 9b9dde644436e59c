/*
 * Checks the conversions between logical and device pixels for a size, a point and a rectangle,
 * the last in both directions. A test runs once for each row of its table and compares the result
 * of one call with the exact value in the row. Points round down to the pixel they lie in, while
 * rectangles grow outwards to whole pixels. The two rectangle suites share one row type.
 */
#include "ui/device_pixels.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The ratios of real screens: 1, 2, 1.5 and 1.75 (exact in binary) and 1.1
// (not), whose products with whole numbers come out a hair off.
struct SizeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other names in its table.
    const char* name;
    QSize logical;
    double ratio;
    QSize device;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing row prints as raw bytes.
void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.name; }

class DeviceSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DeviceSizeTest, CoversEveryDevicePixelOfTheClientArea) {
    EXPECT_EQ(DeviceSize(GetParam().logical, GetParam().ratio), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, DeviceSizeTest,
    ::testing::Values(SizeCase{"One", {1008, 378}, 1, {1008, 378}},
                      SizeCase{"Two", {1008, 378}, 2, {2016, 756}},
                      SizeCase{"OneAndAHalf", {1008, 378}, 1.5, {1512, 567}},
                      // 601.5 by 451.5: the half-covered last pixels count.
                      SizeCase{"OneAndAHalfOdd", {401, 301}, 1.5, {602, 452}},
                      // 50 * 1.1 is 55.00000000000001 in doubles: 55 pixels, not 56.
                      SizeCase{"OnePointOne", {50, 90}, 1.1, {55, 99}},
                      SizeCase{"Empty", {0, 0}, 2, {0, 0}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    QPointF logical;
    double ratio;
    QPoint device;
};
void PrintTo(const PointCase& row, std::ostream* out) { *out << row.name; }

class DevicePixelAtTest : public ::testing::TestWithParam<PointCase> {};

// A point rounds down, not towards zero: -0.25 * 2 is -0.5, which lies in pixel -1. A plain floor
// is not enough either, since the round-trip row comes to 60.99999999999999 and has to give 61.
TEST_P(DevicePixelAtTest, IsThePixelUnderThePoint) {
    EXPECT_EQ(DevicePixelAt(GetParam().logical, GetParam().ratio), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, DevicePixelAtTest,
    ::testing::Values(PointCase{"One", {100, 50}, 1, {100, 50}},
                      PointCase{"OneInsideAPixel", {100.75, 50.25}, 1, {100, 50}},
                      PointCase{"TwoOnTheSecondHalf", {100.5, 50.25}, 2, {201, 100}},
                      PointCase{"TwoOnTheFirstHalf", {100.25, 50}, 2, {200, 100}},
                      PointCase{"OneAndAHalf", {3, 5}, 1.5, {4, 7}},
                      // Device pixel 61 seen in logical pixels and back comes
                      // to 60.99999999999999.
                      PointCase{"OnePointSevenFiveRoundTrip", {61 / 1.75, 29 / 1.75}, 1.75, {61, 29}},
                      PointCase{"LeftOfTheWindow", {-0.25, -1}, 2, {-1, -2}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// In LogicalCoverTest the field from is in device pixels and cover in logical ones; in
// DeviceCoverTest it is the reverse.
struct CoverCase {
    const char* name;
    QRect from;
    double ratio;
    QRect cover;
};
void PrintTo(const CoverCase& row, std::ostream* out) { *out << row.name; }

class LogicalCoverTest : public ::testing::TestWithParam<CoverCase> {};

// Left and top edges round down, right and bottom edges up. In TwoOdd the columns run from 7 / 2 =
// 3.5, so 3, to 37 / 2 = 18.5, so 19: a width of 16.
TEST_P(LogicalCoverTest, HoldsEveryDevicePixelOfTheDamage) {
    EXPECT_EQ(LogicalCover(GetParam().from, GetParam().ratio), GetParam().cover);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, LogicalCoverTest,
    ::testing::Values(CoverCase{"One", {7, 9, 30, 40}, 1, {7, 9, 30, 40}},
                      CoverCase{"TwoAligned", {8, 10, 30, 40}, 2, {4, 5, 15, 20}},
                      // Device columns 7 to 36 lie in logical columns 3 to
                      // 18, rows 9 to 49 in rows 4 to 24.
                      CoverCase{"TwoOdd", {7, 9, 30, 41}, 2, {3, 4, 16, 21}},
                      // Device columns 0 to 2 end at logical 2: logical
                      // columns 0 and 1.
                      CoverCase{"OneAndAHalf", {0, 3, 3, 3}, 1.5, {0, 2, 2, 2}},
                      CoverCase{"Empty", {}, 2, {}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

class DeviceCoverTest : public ::testing::TestWithParam<CoverCase> {};

// QRect compares its edges, so the Empty row wants the default rectangle itself, not just some
// rectangle without area.
TEST_P(DeviceCoverTest, HoldsEveryDevicePixelOfTheLogicalRectangle) {
    EXPECT_EQ(DeviceCover(GetParam().from, GetParam().ratio), GetParam().cover);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, DeviceCoverTest,
    ::testing::Values(CoverCase{"One", {7, 9, 30, 40}, 1, {7, 9, 30, 40}},
                      CoverCase{"Two", {7, 9, 30, 40}, 2, {14, 18, 60, 80}},
                      // Logical 1 to 3 (the right edge) is device 1.5 to
                      // 4.5: pixels 1 to 4.
                      CoverCase{"OneAndAHalf", {1, 1, 2, 2}, 1.5, {1, 1, 4, 4}},
                      CoverCase{"Empty", {}, 2, {}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}  // namespace
