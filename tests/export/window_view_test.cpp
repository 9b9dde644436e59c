// The window zoomed onto a rectangle of the scene against a still of the
// same rectangle: with the view render's fit gives, the two are one picture.

#include "threads/worker_pool.h"
#include "export/scene_view.h"
#include "export/still_rendering.h"
#include "raster/canvas.h"
#include "raster/scene_painting.h"
#include "raster/view_transform.h"
#include "support/image_difference.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <deque>
#include <random>
#include <string>

namespace {

std::deque<circle> RandomCircles(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0, 400);
    std::uniform_real_distribution<double> size(0.5, 80);
    std::deque<circle> circles;
    for (int i = 0; i < count; ++i) {
        circle c(place(random), place(random), size(random));
        c.colour = static_cast<Colour>(random() & 0xFFFFFF);
        c.fill = i % 3 == 0;
        circles.push_back(c);
    }
    return circles;
}

// The window's repaint under the view: erased, then every circle painted.
QImage WindowUnder(const ViewTransform& view, const std::deque<circle>& circles, int width, int height) {
    QImage surface(width, height, QImage::Format_RGB32);
    Canvas canvas(&surface, WorkerPool::Shared());
    canvas.SetView(view);
    canvas.FillSurface(kWhite);
    PaintScene(canvas, circles);
    canvas.Flush();
    return surface;
}

struct RegionRow {
    std::string name;
    SceneRect region;
};

class WindowUnderAView : public ::testing::TestWithParam<RegionRow> {};

TEST_P(WindowUnderAView, EqualsTheStillOfTheSameRectangle) {
    const std::deque<circle> circles = RandomCircles(7, 300);
    constexpr int kWidth = 320, kHeight = 200;
    const ViewFit fit = FitView(GetParam().region, kWidth, kHeight);
    EXPECT_EQ(FirstDifference(WindowUnder(ViewTransformOf(fit), circles, kWidth, kHeight),
                              RenderStill(circles, kWhite, fit, kWidth, kHeight, WorkerPool::Shared())),
              "same");
}

INSTANTIATE_TEST_SUITE_P(Regions, WindowUnderAView,
                         ::testing::Values(RegionRow{"ZoomedIn", {100, 80, 180.5, 131.25}},
                                           RegionRow{"ZoomedOut", {-300, -200, 900, 700}},
                                           RegionRow{"DeepIntoOnePoint", {200.125, 200.125, 200.1253, 200.1252}},
                                           RegionRow{"TallRegionWithMargins", {10, 0, 40, 400}}),
                         [](const ::testing::TestParamInfo<RegionRow>& info) { return info.param.name; });

// Huge circles at deep zooms: boxes far beyond 32-bit sides and 2^32 pixels
// across, among ordinary ones, still one picture with the still.
TEST(WindowUnderAView, EqualsTheStillOfTheSameRectangleWithHugeArcsInView) {
    std::deque<circle> circles = RandomCircles(11, 60);
    // Arcs of radius 3e6 (centres below, right and above-left of the point)
    // and 1e5, all through about (200.1, 200.1).
    for (const circle& c : {circle(200.1, 200.1 + 3e6, 3e6), circle(200.1 + 3e6, 200.12, 3e6),
                            circle(200.1 - 2.1e6, 200.1 - 2.1e6, 2.1e6 * std::sqrt(2.0)),
                            circle(200.09, 200.1 + 1e5, 1e5)}) {
        circle huge = c;
        huge.colour = static_cast<Colour>(0x102030 * (circles.size() % 7));
        circles.push_back(huge);
    }
    circles.back().fill = true;
    constexpr int kWidth = 320, kHeight = 200;
    for (const SceneRect& region : {SceneRect{199.9, 199.9, 200.3, 200.3}, SceneRect{200.099, 200.099, 200.101, 200.101},
                                    SceneRect{200.0999999, 200.0999999, 200.1000001, 200.1000001}}) {
        SCOPED_TRACE(::testing::Message() << region);
        const ViewFit fit = FitView(region, kWidth, kHeight);
        const QImage window = WindowUnder(ViewTransformOf(fit), circles, kWidth, kHeight);
        EXPECT_EQ(FirstDifference(window, RenderStill(circles, kWhite, fit, kWidth, kHeight, WorkerPool::Shared())), "same");
        // Not an empty picture twice: the arcs are in it.
        EXPECT_NE(FirstDifference(window, WindowUnder(ViewTransformOf(fit), RandomCircles(11, 60), kWidth, kHeight)),
                  "same");
    }
}

// A radius-3e6 arc through the window at a zoom of 1000: the box, 6e9
// pixels across, is drawn by the wide rule where the circle is, not where
// its truncated scene box would put it (1000 pixels off).
TEST(WindowUnderAView, AHugeArcAtADeepZoomIsWhereTheCircleIs) {
    circle huge(0.4, 0.3, 3e6);
    huge.colour = kBlack;
    ViewTransform view;
    view.scale = 700;
    // The circle's right side, 0.4 + 3e6 scene pixels, at device x 100.
    view.offsetX = 100 - (0.4 + 3e6) * view.scale;
    view.offsetY = 50 - 0.3 * view.scale;
    const QImage window = WindowUnder(view, {huge}, 200, 100);
    // Near its rightmost point the arc is a vertical line at x 100 (or 99).
    for (int y = 40; y < 60; ++y) {
        const bool at100 = window.pixel(100, y) == 0xFF000000u;
        const bool at99 = window.pixel(99, y) == 0xFF000000u;
        EXPECT_TRUE(at100 || at99) << "row " << y;
    }
    EXPECT_EQ(window.pixel(150, 50), 0xFFFFFFFFu) << "outside";
    EXPECT_EQ(window.pixel(90, 50), 0xFFFFFFFFu) << "inside, not filled";
}

}  // namespace
