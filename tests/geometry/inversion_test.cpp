/*
 * Checks inversion in a circle against worked figures. A point at distance l from the mirror's
 * centre goes to distance R·R / l on the same ray; a circle is inverted through its two points on
 * the line through both centres, at signed distances d - r and d + r, whose images span the new
 * diameter. Separate tests take the concentric case, the nudge for sources through the mirror's
 * centre, the copied attributes and the variant that inverts two circles or neither.
 */
#include "geometry/Unit5.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <utility>

#include <string>
#include <vector>

namespace {

const circle kMirror(0, 0, 10);

struct InvertPointCase {
    std::string name;
    circle mirror;
    point2 p;
    point2 expected;
};

TEST(InvertPoint, MapsAlongTheRayFromTheMirrorCentre) {
    // The offset from the centre is scaled by R·R over l·l: for (3, 4) that is 100 / 25 = 4,
    // giving (12, 16); for the shifted mirror it is 400 / 100 = 4, so the offset 10 becomes 40 and
    // x = 140.
    const std::vector<InvertPointCase> cases = {
        {"inside on the axis", kMirror, point2(5, 0), point2(20, 0)},
        {"inside off the axis", kMirror, point2(3, 4), point2(12, 16)},
        {"outside on the negative axis", kMirror, point2(-20, 0), point2(-5, 0)},
        {"point of the mirror stays", kMirror, point2(10, 0), point2(10, 0)},
        {"shifted mirror", circle(100, 50, 20), point2(110, 50), point2(140, 50)},
        {"mirror of radius zero maps to its centre", circle(3, -4, 0), point2(7, 1), point2(3, -4)},
        {"negative mirror radius acts like its absolute value", circle(0, 0, -10), point2(5, 0), point2(20, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ARE_NEAR(InvertPoint(c.mirror, c.p), c.expected, 1e-12);
    }
}

struct InvertCircleCase {
    std::string name;
    circle mirror;
    circle source;
    circle expected;
    double tolerance;
};

// The tolerances follow the precision of the expected figures; images near a
// degenerate inversion are large and lose digits in the nudged radius.
TEST(InvertCircle, ImageGoesThroughTheImagesOfTheTwoAxisPoints) {
    // circle(20, 0, 5) meets the axis at 15 and 25, whose images are 100 / 15 = 6.667 and 100 / 25
    // = 4: centre 5.333, radius 1.333. A source around the mirror's centre has its points on
    // opposite sides, at -4 and 6, and so are the images -25 and 16.667. A negative radius merely
    // swaps the two points.
    const std::vector<InvertCircleCase> cases = {
        {"general case", kMirror, circle(20, 0, 5), circle(16.0 / 3, 0, 4.0 / 3), 1e-12},
        {"negative radius gives the same image", kMirror, circle(20, 0, -5), circle(16.0 / 3, 0, 4.0 / 3), 1e-12},
        {"source enclosing the mirror centre", kMirror, circle(1, 0, 5), circle(-4.1666666666666667, 0, 20.833333333333333), 1e-12},
        {"radius zero on the mirror", kMirror, circle(10, 0, 0), circle(10, 0, 0), 1e-12},
        {"radius zero inside is a point image", kMirror, circle(0, 5, 0), circle(0, 20, 0), 1e-12},
        {"shifted mirror", circle(100, 50, 20), circle(130, 90, 10), circle(105, 56.666666666666667, 1.6666666666666667), 1e-12},
        {"mirror of radius zero maps to its centre", circle(3, -4, 0), circle(20, 0, 5), circle(3, -4, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ARE_NEAR(InvertCircle(c.mirror, c.source), c.expected, c.tolerance);
    }
}

TEST(InvertCircle, ConcentricSourceHasRadiusRSquaredOverR) {
    // With d = 0 there is no direction between the centres, so the source's centre is kept and the
    // radius becomes R·R / r with its sign: 100 / -4 = -25. Radius 0 gives d - r = 0, is raised to
    // 0.001 and yields 100 / 0.001 = 100000.
    const std::vector<InvertCircleCase> cases = {
        {"radius 4", kMirror, circle(0, 0, 4), circle(0, 0, 25), 1e-12},
        {"the mirror itself", kMirror, circle(0, 0, 10), circle(0, 0, 10), 1e-12},
        {"negative radius stays negative", kMirror, circle(0, 0, -4), circle(0, 0, -25), 1e-12},
        {"radius 0 is nudged to 0.001", kMirror, circle(0, 0, 0), circle(0, 0, 100000), 1e-9},
        {"radius 5e-7 is nudged to 0.0010005", kMirror, circle(0, 0, 5e-7), circle(0, 0, 99950.024987506246), 1e-9},
        {"shifted centre stays", circle(7, -3, 2), circle(7, -3, 8), circle(7, -3, 0.5), 1e-12},
        // d underflows to exactly 0 although the centres differ.
        {"image keeps the source centre", kMirror, circle(1e-200, 0, 4), circle(1e-200, 0, 25), 0},
        {"mirror of radius zero keeps the source centre", circle(7, -3, 0), circle(7, -3, 8), circle(7, -3, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ARE_NEAR(InvertCircle(c.mirror, c.source), c.expected, c.tolerance);
    }
}

// The guard fires only when |d - r| < 1e-6 with both comparisons strict.
TEST(InvertCircle, TouchGuardNudgesSourcesThroughTheMirrorCentre) {
    // The nudge adds 0.001 to the radius, which keeps the near point off the mirror's centre.
    // circle(5, 0, 5) then has its points at -0.001 and 10.001, with images -100000 and 9.999,
    // hence centre -49995.0005. At exactly 1e-6 the radius is used as it is: 100 / 1e-6 = 1e8.
    const std::vector<InvertCircleCase> cases = {
        {"through the centre on the axis", kMirror, circle(5, 0, 5), circle(-49995.0005, 0, 50004.9995), 1e-4},
        {"through the centre off the axis", kMirror, circle(3, 4, 5), circle(-29997.0003, -39996.0004, 50004.9995), 1e-4},
        {"just inside the tolerance", kMirror, circle(0, 0, 9.99e-7), circle(0, 0, 99900.1997004992), 1e-8},
        {"d - r exactly -1e-6 is not nudged", kMirror, circle(0, 0, 1e-6), circle(0, 0, 1e8), 1e-6},
        {"d - r exactly 1e-6 is not nudged", kMirror, circle(0, 0, -1e-6), circle(0, 0, -1e8), 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ARE_NEAR(InvertCircle(c.mirror, c.source), c.expected, c.tolerance);
    }
}

TEST(InvertCircle, NudgeActsOnTheCopyOnly) {
    // This source passes through the mirror's centre, so the guard does fire; a nudge written back
    // would leave radius 5.001.
    const circle source(5, 0, 5);
    const circle mirror = kMirror;
    InvertCircle(mirror, source);
    EXPECT_EQ(source.radius, 5);
    EXPECT_EQ(mirror, kMirror);
}

TEST(InvertCircle, InvertingTwiceGivesBackTheSource) {
    // All of these keep d - r well away from 0, because a nudged radius would not come back from
    // the second inversion.
    const std::vector<circle> sources = {circle(20, 0, 5), circle(-13, 7.5, 2), circle(1, 0, 5), circle(0, 0, 4),
                                         circle(3.25, -6, 1.5)};
    for (const auto& source : sources) {
        SCOPED_TRACE(::testing::PrintToString(source));
        EXPECT_ARE_NEAR(InvertCircle(kMirror, InvertCircle(kMirror, source)), source, 1e-12);
    }
    // An exact comparison that pins the rounding: reordered arithmetic can fail here while staying
    // within the tolerance above.
    EXPECT_EQ(InvertCircle(kMirror, InvertCircle(kMirror, circle(20, 0, 5))).radius, 4.999999999999999);
}

TEST(InvertCircle, ImageKeepsColourFillAndPath) {
    // One source for each case of the inversion: general, concentric and nudged.
    const std::vector<circle> sources = {circle(20, 0, 5), circle(0, 0, 4), circle(5, 0, 5)};
    for (circle source : sources) {
        source.colour = 255;
        source.fill = true;
        source.path = "n0121";
        SCOPED_TRACE(::testing::PrintToString(source));
        const circle image = InvertCircle(kMirror, source);
        EXPECT_EQ(image.colour, 255);
        EXPECT_TRUE(image.fill);
        EXPECT_EQ(image.path, "n0121");
        EXPECT_EQ(source.path, "n0121");
    }
}

// Side by side, each circle gets the image InvertCircle gives it; when
// either would raise, neither is changed.
TEST(InvertCirclesSideBySide, GivesEachTheImageOfInvertCircle) {
    const circle mirror(400, 190, 150);
    const circle near(300, 100, 20), far(900, -300, 5), raising(550, 190, -150);
    circle first = near, second = far;
    ASSERT_TRUE(InvertCirclesSideBySide(mirror, first, second));
    EXPECT_EQ(first, InvertCircle(mirror, near));
    EXPECT_EQ(second, InvertCircle(mirror, far));
    // The raising circle has d = 150 and r = -150. It takes each position in turn, so a valid
    // image of the first circle must not be stored when the second one fails.
    for (const auto& [one, two] : {std::pair<circle, circle>{raising, near}, {near, raising}}) {
        circle a = one, b = two;
        EXPECT_FALSE(InvertCirclesSideBySide(mirror, a, b));
        EXPECT_EQ(a, one);
        EXPECT_EQ(b, two);
    }
}

}  // namespace
