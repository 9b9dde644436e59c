/*
 * Checks that a view, a scale with two offsets, carries scene coordinates to device pixels as
 * scene * scale + offset, and back again. Tables of named rows drive the parts that need many
 * inputs: integer boxes, zoom steps, fitted boxes and pixel ratios. Zooming, panning, fitting and
 * the pixel ratio each return a new view, which the tests compare with the view they started from
 * or with expected numbers. Tolerances appear where rounding can enter.
 */
#include "raster/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

ViewTransform ViewOf(double scale, double offsetX, double offsetY) {
    ViewTransform view;
    view.scale = scale;
    view.offsetX = offsetX;
    view.offsetY = offsetY;
    return view;
}

// The scene point that `before` shows at the device point (x, y) is shown
// there by `after` too, to a thousandth of a pixel.
void ExpectSameScenePoint(const ViewTransform& before, const ViewTransform& after, double x, double y) {
    // The tolerance covers rounding: with offsets near 4e11, as in the InDeep row, neighbouring
    // doubles are about 6e-5 apart, so the round trip need not be exact.
    EXPECT_NEAR(after.DeviceX(before.SceneX(x)), x, 1e-3);
    EXPECT_NEAR(after.DeviceY(before.SceneY(y)), y, 1e-3);
}

TEST(ViewTransform, ActualSizeIsTheIdentity) {
    const ViewTransform view;
    EXPECT_TRUE(view.IsActualSize());
    // The box is reversed top to bottom and reaches both ends of the 32-bit range, so Map must
    // neither reorder the sides nor lose range. The lowest value is written as a subtraction
    // because 2147483648 does not fit an int.
    EXPECT_EQ(view.Map(-3, 7, 2147483647, -2147483647 - 1), (DeviceBox{-3, 7, 2147483647, -2147483647 - 1}));
    EXPECT_FALSE(ViewOf(1, 0.5, 0).IsActualSize());
    EXPECT_FALSE(ViewOf(2, 0, 0).IsActualSize());
}

struct MapRow {
    std::string name;
    ViewTransform view;
    std::int32_t left, top, right, bottom;
    DeviceBox expected;
};

class ViewMapping : public ::testing::TestWithParam<MapRow> {};

TEST_P(ViewMapping, MapsEverySideToTheNearestPixelEdge) {
    const MapRow& row = GetParam();
    EXPECT_EQ(row.view.Map(row.left, row.top, row.right, row.bottom), row.expected);
}

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Halves round towards positive infinity, not away from zero: at 0.5 the sides 1 and -1 land on
// 0.5 and -0.5 and give 1 and 0; at 1.25 the side -2 lands on -2.5 and gives -2, while 2 gives 3.
// In the last row 2147483647 * 1e12 is about 2.1e21, past the 64-bit limit of about 9.2e18, so
// that side is held at the limit.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewMapping,
    ::testing::Values(MapRow{"Doubled", ViewOf(2, 0, 0), 1, 2, 5, 6, {2, 4, 10, 12}},
                      MapRow{"Panned", ViewOf(1, -10, 3), 1, 2, 5, 6, {-9, 5, -5, 9}},
                      MapRow{"HalfRoundsUp", ViewOf(0.5, 0, 0), 1, -1, 3, -3, {1, 0, 2, -1}},
                      MapRow{"NegativeSidesRoundToNearest", ViewOf(1.25, 0, 0), -3, -2, 3, 2, {-4, -2, 4, 3}},
                      MapRow{"DeepZoomBeyond32Bits", ViewOf(1e9, 0, 0), -3, 0, 3, 1,
                             {-3000000000, 0, 3000000000, 1000000000}},
                      MapRow{"BeyondThe64BitPlaneHeldAtItsEdge", ViewOf(1e12, 0, 0), -2147483647 - 1, 0,
                             2147483647, 0, {kMin64, 0, kMax64, 0}}),
    [](const ::testing::TestParamInfo<MapRow>& info) { return info.param.name; });

TEST(ViewCircleBox, ScalesTheCircleBeforeTruncatingTowardZero) {
    // At 2.5 and offset (1, -2): device centre (1.625, 4.25), radius 5, so
    // the sides -3.375, -0.75, 6.625 and 9.25.
    EXPECT_EQ(ViewOf(2.5, 1, -2).CircleBox(0.25, 2.5, 2), (DeviceBox{-3, 0, 6, 9}));
    // What truncating the scene box first would lose: -1 * 1000 is not
    // -1.75 * 1000.
    EXPECT_EQ(ViewOf(1000, 0, 0).CircleBox(0.25, 0, 2), (DeviceBox{-1750, -2000, 2250, 2000}));
    // The sides lie at plus and minus 1e21; converting such a double to a 64-bit integer is
    // undefined in C++, so they must be held at the limits first.
    EXPECT_EQ(ViewOf(1e12, 0, 0).CircleBox(0, 0, 1e9), (DeviceBox{kMin64, kMin64, kMax64, kMax64}));
}

struct ZoomRow {
    std::string name;
    ViewTransform view;
    double factor;
    double x, y;
};

class ViewZoom : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(ViewZoom, KeepsThePointUnderTheCursorWhereItIs) {
    const ZoomRow& row = GetParam();
    const ViewTransform zoomed = ZoomedAbout(row.view, row.factor, row.x, row.y);
    EXPECT_DOUBLE_EQ(zoomed.scale, row.view.scale * row.factor);
    ExpectSameScenePoint(row.view, zoomed, row.x, row.y);
}

INSTANTIATE_TEST_SUITE_P(
    Notches, ViewZoom,
    ::testing::Values(ZoomRow{"InFromActualSize", ViewTransform{}, ViewTransform::kNotch, 123, 45},
                      ZoomRow{"OutFromActualSize", ViewTransform{}, 1 / ViewTransform::kNotch, 123, 45},
                      ZoomRow{"InAtTheCorner", ViewTransform{}, ViewTransform::kNotch, 0, 0},
                      ZoomRow{"InWhenPanned", ViewOf(3, -250, 80), ViewTransform::kNotch, 400, 300},
                      ZoomRow{"InDeep", ViewOf(1e9, -4e11, 2e10), ViewTransform::kNotch, 640, 360},
                      ZoomRow{"OutFarOut", ViewOf(1e-5, 300, 200), 1 / ViewTransform::kNotch, 17, 900},
                      ZoomRow{"SmoothTouchpadStep", ViewOf(2, 10, 10), 1.0279, 55.5, 66.25}),
    [](const ::testing::TestParamInfo<ZoomRow>& info) { return info.param.name; });

TEST(ViewZoomLimits, StopAtTheLimitsAndStillKeepThePointUnderTheCursor) {
    const ViewTransform nearMax = ViewOf(0.9e12, 5, 5);
    // The wanted scale passes the maximum and is cut, so the offsets have to follow from the scale
    // really applied; derived from the requested factor they would shift the point under the
    // cursor.
    const ViewTransform in = ZoomedAbout(nearMax, ViewTransform::kNotch, 100, 50);
    EXPECT_EQ(in.scale, ViewTransform::kMaxScale);
    ExpectSameScenePoint(nearMax, in, 100, 50);
    // At the limit the applied factor is 1, so a further notch must leave the offsets alone too;
    // otherwise the view would creep.
    EXPECT_EQ(ZoomedAbout(in, ViewTransform::kNotch, 100, 50), in);

    const ViewTransform nearMin = ViewOf(1.1e-6, 5, 5);
    const ViewTransform out = ZoomedAbout(nearMin, 1 / ViewTransform::kNotch, 100, 50);
    EXPECT_EQ(out.scale, ViewTransform::kMinScale);
    ExpectSameScenePoint(nearMin, out, 100, 50);
}

TEST(ViewPan, MovesEveryScenePointByTheDrag) {
    const ViewTransform view = ViewOf(2.5, 10, -20);
    const ViewTransform panned = Panned(view, 30, -7);
    EXPECT_EQ(panned.scale, view.scale);
    EXPECT_DOUBLE_EQ(panned.DeviceX(4), view.DeviceX(4) + 30);
    EXPECT_DOUBLE_EQ(panned.DeviceY(-9), view.DeviceY(-9) - 7);
    EXPECT_EQ(Panned(panned, -30, 7), view);
}

struct FitRow {
    std::string name;
    double left, top, right, bottom;
    int width, height;
    double margin;
    double expectedScale;
};

class ViewFitBox : public ::testing::TestWithParam<FitRow> {};

TEST_P(ViewFitBox, ShowsTheBoxWholeAndCentredWithinTheMargin) {
    const FitRow& row = GetParam();
    // The starting view matters only to the box without extent, which keeps its scale of 3; its
    // offsets must not show in any row.
    const ViewTransform fitted =
        FitBox(ViewOf(3, 1, 1), row.left, row.top, row.right, row.bottom, row.width, row.height, row.margin);
    EXPECT_DOUBLE_EQ(fitted.scale, row.expectedScale);
    EXPECT_DOUBLE_EQ(fitted.DeviceX((row.left + row.right) / 2), row.width / 2.0);
    EXPECT_DOUBLE_EQ(fitted.DeviceY((row.top + row.bottom) / 2), row.height / 2.0);
    EXPECT_GE(fitted.DeviceX(row.left), row.margin - 1e-9);
    EXPECT_LE(fitted.DeviceX(row.right), row.width - row.margin + 1e-9);
    EXPECT_GE(fitted.DeviceY(row.top), row.margin - 1e-9);
    EXPECT_LE(fitted.DeviceY(row.bottom), row.height - row.margin + 1e-9);
}

// The scale is the smaller of the two ratios of room to box size, with the margin taken off both
// sides. For the wide box (220 - 20) / 100 = 2 and (120 - 20) / 20 = 5, giving 2. A flat box has
// no height to divide by, so only its width counts: (120 - 20) / 50 = 2.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewFitBox,
    ::testing::Values(FitRow{"WideBoxFillsTheWidth", 0, 0, 100, 20, 220, 120, 10, 2},
                      FitRow{"TallBoxFillsTheHeight", -50, -50, -40, 50, 220, 120, 10, 1},
                      FitRow{"TinyBoxZoomsIn", 0.25, 0.25, 0.25 + 0x1p-20, 0.25 + 0x1p-20, 276, 276, 10, 0x1p28},
                      FitRow{"HugeBoxZoomsOut", -3e6, -3e6, 3e6, 3e6, 620, 620, 10, 1e-4},
                      FitRow{"FlatBoxTakesTheScaleOfItsWidth", 0, 5, 50, 5, 120, 80, 10, 2},
                      FitRow{"PointKeepsTheScale", 7, 7, 7, 7, 120, 80, 10, 3}),
    [](const ::testing::TestParamInfo<FitRow>& info) { return info.param.name; });

TEST(ViewFitLimits, AFitStaysWithinTheScaleLimits) {
    // Without limits the scales would be 100 / 1e-15 = 1e17 and 100 / 1e15 = 1e-13.
    EXPECT_EQ(FitBox(ViewTransform{}, 0, 0, 1e-15, 1e-15, 100, 100, 0).scale, ViewTransform::kMaxScale);
    EXPECT_EQ(FitBox(ViewTransform{}, 0, 0, 1e15, 1e15, 100, 100, 0).scale, ViewTransform::kMinScale);
}

struct DeviceRow {
    std::string name;
    ViewTransform view;
    double ratio;
    ViewTransform expected;
};

class ViewOnDevicePixels : public ::testing::TestWithParam<DeviceRow> {};

// What the view shows at a logical point, the device view shows at that
// point's device position.
TEST_P(ViewOnDevicePixels, ShowsEveryScenePointAtItsDevicePosition) {
    const DeviceRow& row = GetParam();
    // The ratio multiplies the scale and both offsets: at 2, scale 3.5 with offsets -20.25 and 7
    // becomes 7 with -40.5 and 14. Leaving the offsets unscaled would misplace a panned view.
    const ViewTransform device = OnDevicePixels(row.view, row.ratio);
    EXPECT_EQ(device, row.expected);
    EXPECT_EQ(device.IsActualSize(), row.view.IsActualSize() && row.ratio == 1) << "the identity only at ratio 1";
    for (const double x : {-7.25, 0.0, 130.5})
        EXPECT_NEAR(device.DeviceX(x), row.view.DeviceX(x) * row.ratio, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, ViewOnDevicePixels,
    ::testing::Values(DeviceRow{"ActualSizeAtOne", ViewTransform{}, 1, ViewTransform{}},
                      DeviceRow{"ActualSizeAtTwo", ViewTransform{}, 2, ViewOf(2, 0, 0)},
                      DeviceRow{"ZoomedAtOne", ViewOf(3.5, -20.25, 7), 1, ViewOf(3.5, -20.25, 7)},
                      DeviceRow{"ZoomedAtTwo", ViewOf(3.5, -20.25, 7), 2, ViewOf(7, -40.5, 14)},
                      DeviceRow{"ZoomedAtOneAndAHalf", ViewOf(0.5, 10, -3), 1.5, ViewOf(0.75, 15, -4.5)}),
    [](const ::testing::TestParamInfo<DeviceRow>& info) { return info.param.name; });

}  // namespace
