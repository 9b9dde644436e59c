#include "threads/worker_pool.h"
#include "raster/canvas.h"
#include "support/colour_names.h"
#include "raster/ellipse_raster.h"
#include "raster/scene_painting.h"
#include "raster/view_fitting.h"
#include "raster/view_transform.h"
#include "support/image_difference.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;

ViewTransform ViewOf(double scale, double offsetX, double offsetY) {
    ViewTransform view;
    view.scale = scale;
    view.offsetX = offsetX;
    view.offsetY = offsetY;
    return view;
}

QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kBlackPixel);
    return image;
}

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / sizeof(std::uint32_t))};
}

struct Box {
    std::int32_t left, top, right, bottom;
    bool filled;
};

// The boxes drawn through the canvas under `view`, on its own thread's
// recording (a tick) when `recorded`.
QImage DrawnThrough(const ViewTransform& view, const std::vector<Box>& boxes, bool recorded) {
    QImage image = Blank();
    Canvas canvas(&image, WorkerPool::Shared());
    canvas.SetView(view);
    canvas.Pen()->SetColor(kRed);
    canvas.Brush()->SetColor(kBlue);
    if (recorded) {
        std::vector<EllipseRecording> recordings = canvas.NewRecordings(1);
        for (const Box& b : boxes)
            recordings[0].Ellipse(b.left, b.top, b.right, b.bottom, ToSurfacePixel(kRed), b.filled,
                                  ToSurfacePixel(kBlue));
        canvas.Append(std::move(recordings[0]));
    } else {
        for (const Box& b : boxes) {
            canvas.Brush()->SetStyle(b.filled ? BrushStyle::Solid : BrushStyle::Clear);
            canvas.Ellipse(b.left, b.top, b.right, b.bottom);
        }
    }
    canvas.Flush();
    return image;
}

// The same boxes mapped by hand and drawn with the exact rule, in 64 bits.
QImage DrawnMapped(const ViewTransform& view, const std::vector<Box>& boxes) {
    QImage image = Blank();
    for (const Box& b : boxes) {
        const DeviceBox d = view.Map(b.left, b.top, b.right, b.bottom);
        RasterizeEllipseWide(SurfaceOf(image), d.left, d.top, d.right, d.bottom, ToSurfacePixel(kRed), b.filled,
                             ToSurfacePixel(kBlue));
    }
    return image;
}

struct ViewRow {
    std::string name;
    ViewTransform view;
    std::vector<Box> boxes;
};

class CanvasUnderAView : public ::testing::TestWithParam<ViewRow> {};

TEST_P(CanvasUnderAView, DrawsEveryBoxMappedWithTheExactRule) {
    const ViewRow& row = GetParam();
    const QImage expected = DrawnMapped(row.view, row.boxes);
    EXPECT_EQ(FirstDifference(DrawnThrough(row.view, row.boxes, false), expected), "same");
    EXPECT_EQ(FirstDifference(DrawnThrough(row.view, row.boxes, true), expected), "same");
}

INSTANTIATE_TEST_SUITE_P(
    Views, CanvasUnderAView,
    ::testing::Values(
        ViewRow{"ActualSize", ViewTransform{}, {{3, 4, 30, 20, true}, {-10, -10, 90, 70, false}}},
        ViewRow{"Doubled", ViewOf(2, 0, 0), {{3, 4, 30, 20, true}, {5, 5, 9, 9, false}}},
        ViewRow{"PannedAndZoomedOut", ViewOf(0.4, 17.5, -3.25), {{-20, 10, 100, 90, true}, {0, 0, 40, 40, false}}},
        // A radius-3e6 circle whose arc crosses the window at a deep zoom:
        // its box is far beyond 32 bits, and still drawn exactly.
        ViewRow{"DeepZoomOnAHugeArc", ViewOf(500, -1500000000.0 + 20, -20),
                {{-3000000, -3000000, 3000000, 3000000, false}}},
        ViewRow{"LaterEllipsesCoverEarlierOnes", ViewOf(3, -5, -5), {{2, 2, 20, 15, true}, {4, 3, 12, 12, true}}}),
    [](const ::testing::TestParamInfo<ViewRow>& info) { return info.param.name; });

TEST(CanvasUnderAView, AtActualSizeDrawsAsWithoutAView) {
    const std::vector<Box> boxes{{3, 4, 30, 20, true}, {-2147483647 - 1, 0, 2147483647, 40, false}};
    QImage plain = Blank();
    Canvas canvas(&plain, WorkerPool::Shared());
    canvas.Pen()->SetColor(kRed);
    canvas.Brush()->SetColor(kBlue);
    for (const Box& b : boxes) {
        canvas.Brush()->SetStyle(b.filled ? BrushStyle::Solid : BrushStyle::Clear);
        canvas.Ellipse(b.left, b.top, b.right, b.bottom);
    }
    canvas.Flush();
    EXPECT_EQ(FirstDifference(DrawnThrough(ViewTransform{}, boxes, false), plain), "same");
}

TEST(CanvasUnderAView, ABoxBeyondTheWideReachIsLeftOutInsteadOfRaising) {
    // 2^31 scene pixels at 1e12 are far beyond 2^62 device pixels.
    const std::vector<Box> boxes{{-2147483647 - 1, 0, 2147483647, 1, false}};
    EXPECT_EQ(FirstDifference(DrawnThrough(ViewOf(1e12, 0, 0), boxes, false), Blank()), "same");
}

TEST(CanvasUnderAView, SettingAViewDrawsWhatWasRecordedBeforeThroughTheOldOne) {
    QImage image = Blank();
    Canvas canvas(&image, WorkerPool::Shared());
    canvas.Pen()->SetColor(kRed);
    canvas.Brush()->SetStyle(BrushStyle::Clear);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.SetView(ViewOf(2, 20, 0));
    canvas.Ellipse(0, 0, 10, 10);
    canvas.Flush();
    const QImage expected =
        DrawnMapped(ViewTransform{}, {{0, 0, 10, 10, false}});  // the first one at actual size
    QImage both = expected;
    RasterizeEllipseWide(SurfaceOf(both), 20, 0, 40, 20, ToSurfacePixel(kRed), false, 0);
    EXPECT_EQ(FirstDifference(image, both), "same");
}

TEST(CanvasUnderAView, ARecordingMadeUnderAnotherViewIsNotAppended) {
    QImage image = Blank();
    Canvas canvas(&image, WorkerPool::Shared());
    std::vector<EllipseRecording> recordings = canvas.NewRecordings(1);
    recordings[0].Ellipse(2, 2, 20, 20, ToSurfacePixel(kRed), true, ToSurfacePixel(kRed));
    canvas.SetView(ViewOf(2, 0, 0));
    canvas.Append(std::move(recordings[0]));
    canvas.Flush();
    EXPECT_EQ(FirstDifference(image, Blank()), "same");
}

TEST(CanvasUnderAView, ThePickReadsThePixelTheViewShows) {
    QImage image = Blank();
    Canvas canvas(&image, WorkerPool::Shared());
    canvas.SetView(ViewOf(4, 0, 0));
    canvas.Pen()->SetColor(kRed);
    canvas.Brush()->SetColor(kBlue);
    canvas.Ellipse(2, 2, 8, 8);  // (8, 8)-(32, 32) on the surface
    EXPECT_EQ(canvas.Pixel(20, 20), kBlue);
    EXPECT_EQ(canvas.Pixel(20, 8), kRed);
    EXPECT_EQ(canvas.Pixel(5, 5), FromSurfacePixel(kBlackPixel));
}

struct ZoomRow {
    std::string name;
    double scale;
    double radius;
    // How far the pixels may lie from the true circle: beyond 2^62 pixels
    // the mapping's 64-bit mantissas round to whole pixels.
    long double within = 1;
};

class ArcUnderAZoom : public ::testing::TestWithParam<ZoomRow> {};

// A circle whose top passes the scene point (120.3, 80.5), shown by the
// window zoomed so that point lies in the middle: every outline pixel's
// centre lies within a pixel of the true circle, and the circle crosses no
// pixel row or column of the window without a drawn pixel's centre within
// one and a half pixels (the rule's disc runs through the centres of the
// box's extreme pixels, half a pixel inside, which shows on small circles).
TEST_P(ArcUnderAZoom, StaysWithinAPixelOfTheTrueCircle) {
    constexpr int kW = 160, kH = 100;
    const ZoomRow& row = GetParam();
    // 80.5 + radius is exact for every radius here of 1 and more: the top
    // passes the window's middle however deep the zoom.
    circle c(120.3, 80.5 + row.radius, row.radius);
    c.colour = kBlack;
    const ViewTransform view = ViewOf(row.scale, kW / 2.0 - 120.3 * row.scale, kH / 2.0 - 80.5 * row.scale);
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    Canvas canvas(&image, WorkerPool::Shared());
    canvas.SetView(view);
    PaintScene(canvas, std::deque<circle>{c});
    canvas.Flush();

    // The true circle on the device, in 64-bit mantissas.
    const long double scale = view.scale;
    const long double cx = c.centre.x * scale + view.offsetX, cy = c.centre.y * scale + view.offsetY;
    const long double r = c.radius * scale;
    const auto fromCircle = [&](long double x, long double y) { return std::hypot(x - cx, y - cy) - r; };
    const auto drawnNear = [&](long double x, long double y) {
        const int around = int(std::ceil(row.within));
        for (int py = int(std::floor(y)) - around; py <= int(std::floor(y)) + around; ++py)
            for (int px = int(std::floor(x)) - around; px <= int(std::floor(x)) + around; ++px)
                if (px >= 0 && py >= 0 && px < kW && py < kH && image.pixel(px, py) == kBlackPixel &&
                    std::hypot(px + 0.5L - x, py + 0.5L - y) <= row.within + 0.5L)
                    return true;
        return false;
    };
    int drawn = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (image.pixel(x, y) == kBlackPixel) {
                ++drawn;
                ASSERT_LE(std::fabs(fromCircle(x + 0.5L, y + 0.5L)), row.within) << x << ", " << y;
            }
    ASSERT_GT(drawn, 0);
    // Where the circle crosses the middle of each row and column.
    for (int y = 0; y < kH; ++y) {
        const long double dy = y + 0.5L - cy, square = (r - dy) * (r + dy);
        if (square >= 0)
            for (const long double x : {cx - std::sqrt(square), cx + std::sqrt(square)})
                if (x >= 0 && x < kW) {
                    EXPECT_TRUE(drawnNear(x, y + 0.5L)) << "row " << y << " at " << double(x);
                }
    }
    for (int x = 0; x < kW; ++x) {
        const long double dx = x + 0.5L - cx, square = (r - dx) * (r + dx);
        if (square >= 0)
            for (const long double y : {cy - std::sqrt(square), cy + std::sqrt(square)})
                if (y >= 0 && y < kH) {
                    EXPECT_TRUE(drawnNear(x + 0.5L, y)) << "column " << x << " at " << double(y);
                }
    }
}

// From a circle a few pixels across to boxes of 2^61 pixels; the radius-3e6
// circle's box is 6e15 pixels across at 1e9. At 1e12 a radius of 1e6 is
// about as large as the rasterizer takes (2e18 pixels, within 2^62).
INSTANTIATE_TEST_SUITE_P(
    Zooms, ArcUnderAZoom,
    ::testing::Values(ZoomRow{"Radius3E6At1Eminus6", 1e-6, 3e6}, ZoomRow{"Radius3E6At1Eminus3", 1e-3, 3e6},
                      ZoomRow{"Radius3E6AtOnePanned", 1, 3e6}, ZoomRow{"Radius3E6At7_3", 7.3, 3e6},
                      ZoomRow{"Radius3E6At1E3", 1e3, 3e6}, ZoomRow{"Radius3E6At1E6", 1e6, 3e6},
                      ZoomRow{"Radius3E6At1E9", 1e9, 3e6}, ZoomRow{"Radius3E6At1E11", 1e11, 3e6},
                      ZoomRow{"Radius1E6At1E12", 1e12, 1e6}, ZoomRow{"Radius100At1E12", 1e12, 100},
                      ZoomRow{"Radius0_001At1E9", 1e9, 1e-3}, ZoomRow{"Radius20At2", 2, 20},
                      // Boxes of 2e19 and 2e20 pixels, beyond the rasterizer:
                      // drawn as the circle of radius 2^60 touching them, at
                      // 2e20 a few pixels off (a 64-bit mantissa's unit is
                      // 16 pixels there).
                      ZoomRow{"Radius1E7At1E12", 1e12, 1e7, 1}, ZoomRow{"Radius1E8At1E12", 1e12, 1e8, 4}),
    [](const ::testing::TestParamInfo<ZoomRow>& info) { return info.param.name; });

// A circle whose box is beyond the rasterizer's reach, and the window
// wholly inside it or wholly outside: filled and inside, every pixel is its
// colour; otherwise nothing of it shows.
TEST(CanvasUnderAView, AWindowWhollyInsideOrOutsideACircleBeyondReachShowsItsFillOrNothing) {
    struct Row {
        const char* name;
        double y;  // of the circle's centre, radius 1e7, window about (0, 0)
        bool filled;
        bool covered;
    };
    for (const Row& row : {Row{"InsideFilled", 5e6, true, true}, Row{"InsideOutline", 5e6, false, false},
                           Row{"OutsideFilled", 1e7 + 1e-3, true, false}, Row{"Behind", -2e7, true, false}}) {
        SCOPED_TRACE(row.name);
        circle c(0, row.y, 1e7);
        c.colour = kBlue;
        c.fill = row.filled;
        QImage image = Blank();
        Canvas canvas(&image, WorkerPool::Shared());
        canvas.SetView(ViewOf(1e12, kWidth / 2.0, kHeight / 2.0));
        PaintScene(canvas, std::deque<circle>{c});
        canvas.Flush();
        QImage expected = Blank();
        if (row.covered)
            expected.fill(ToSurfacePixel(kBlue));
        EXPECT_EQ(FirstDifference(image, expected), "same");
    }
}

circle CircleAt(double x, double y, double r) { return circle(x, y, r); }

TEST(FitCircles, FitsTheBoundingBoxIgnoringCirclesFarLargerThanTheWindow) {
    const int width = 232, height = 132;
    const std::deque<circle> circles{CircleAt(10, 20, 10), CircleAt(190, 40, 10),
                                     // 100 times the window's 232 pixels would be 23200 across.
                                     CircleAt(0, 0, 11700)};
    const ViewTransform fitted = FitCircles(circles, ViewTransform{}, width, height);
    const ViewTransform box = FitBox(ViewTransform{}, 0, 10, 200, 50, width, height, kFitMargin);
    EXPECT_EQ(fitted, box);
    EXPECT_DOUBLE_EQ(fitted.scale, 1);  // 200 wide into 232 - 2 * 16

    const std::deque<circle> withinReach{CircleAt(10, 20, 10), CircleAt(0, 0, 11500)};
    EXPECT_DOUBLE_EQ(FitCircles(withinReach, ViewTransform{}, width, height).scale, 100.0 / 23000);
}

TEST(FitCircles, KeepsTheViewWhenNoCircleIsLeft) {
    const ViewTransform view = ViewOf(3, 4, 5);
    EXPECT_EQ(FitCircles({}, view, 100, 100), view);
    EXPECT_EQ(FitCircles({CircleAt(0, 0, 1e9)}, view, 100, 100), view);
}

}  // namespace
