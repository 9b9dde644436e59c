// The scene "New" starts: its two movers turn the plane by two degrees about
// two points beside the middle, which stay where they are.

#include "editing/empty_scene.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const point2 kMiddle(504, 189);

point2 Moved(const Scene& scene, point2 p) {
    return InvertPoint(scene.circles[1], InvertPoint(scene.circles[0], p));
}

TEST(EmptySceneTest, IsAWhiteWindowWithTwoMoversAlone) {
    const Scene scene = EmptyScene(kMiddle);
    EXPECT_EQ(scene.circles.size(), 2u);
    EXPECT_EQ(scene.moverCount, 2);
    EXPECT_EQ(scene.windowColour, kWhite);
    EXPECT_EQ(scene.pathTotal, 0);
    Scene expected = StartingScene();
    expected.circles = scene.circles;
    expected.globals[0] = "16777215";
    expected.globals[1] = "1";
    expected.globals[2] = "2";
    EXPECT_EQ(FirstDifferentField(scene, expected), "");
}

TEST(EmptySceneTest, TheMoversFixTwoPointsBesideTheMiddle) {
    const Scene scene = EmptyScene(kMiddle);
    for (const double side : {-kMoverSpan, kMoverSpan}) {
        const point2 fixed(kMiddle.x + side, kMiddle.y);
        EXPECT_ARE_NEAR(Moved(scene, fixed), fixed, 1e-9);
    }
}

TEST(EmptySceneTest, EachTickTurnsByTwoDegreesAboutThem) {
    const Scene scene = EmptyScene(kMiddle);
    const point2 fixed(kMiddle.x - kMoverSpan, kMiddle.y);
    // Near the fixed point the motion is a turn about it.
    const double step = 1e-4;
    for (const double direction : {0.0, 1.0, 2.5}) {
        const point2 from = fixed + point2(std::cos(direction), std::sin(direction)) * step;
        const point2 to = Moved(scene, from);
        const point2 a = from - fixed, b = to - fixed;
        const double turned = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 180 / std::acos(-1.0);
        EXPECT_ARE_NEAR(std::abs(turned), kMoverTurn, 1e-3);
        EXPECT_ARE_NEAR(Length(b), step, step * 1e-3);
    }
}

}  // namespace
