// The inversion groups of mirrors other than the ring: the four mutually
// touching mirrors, whose images touch as inversion keeps touches and whose
// curvatures stay whole, and mirrors taken from a scene, which give the
// ring's figure for the ring's mirrors, keep repeated images once and leave
// out lines and circles grown past the area.

#include "templates/inversion_group.h"

#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

const TemplateArea kArea{800, 560};
// The first four circles: two movers, then the holder and its three circles.
constexpr std::size_t kFirstMirror = 2;
constexpr std::size_t kFirstImage = 6;

// The whole curvatures of the images to depth `depth`, as Descartes'
// theorem carries a quadruple of mutually touching circles: inverted in its
// circle i, the quadruple (k0, k1, k2, k3) becomes the one with -ki in place
// i and kj + 2 ki for the others, three new circles; lines (curvature 0) are
// left out.
std::vector<long long> WholeCurvatures(int depth) {
    struct Quadruple {
        std::array<long long, 4> k;
        int last;
    };
    std::vector<Quadruple> level = {{{-1, 2, 2, 3}, -1}};
    std::vector<long long> curvatures;
    for (int d = 1; d <= depth; ++d) {
        std::vector<Quadruple> next;
        for (const Quadruple& q : level)
            for (int i = 0; i < 4; ++i)
                if (i != q.last) {
                    Quadruple inverted = q;
                    for (int j = 0; j < 4; ++j)
                        if (j != i) {
                            inverted.k[j] = q.k[j] + 2 * q.k[i];
                            if (inverted.k[j] != 0)
                                curvatures.push_back(std::llabs(inverted.k[j]));
                        }
                    inverted.k[i] = -q.k[i];
                    inverted.last = i;
                    next.push_back(inverted);
                }
        level = std::move(next);
    }
    std::sort(curvatures.begin(), curvatures.end());
    return curvatures;
}

class TangentGroups : public ::testing::TestWithParam<int> {};

TEST_P(TangentGroups, HaveTheWholeCurvaturesOfTouchingQuadruples) {
    const Scene scene = TangentGroupScene(GetParam(), kArea);
    ASSERT_EQ(scene.moverCount, 2);
    const double holder = scene.circles[kFirstMirror].radius;
    EXPECT_DOUBLE_EQ(holder, 0.47 * 560);
    for (std::size_t i = kFirstMirror; i < kFirstImage; ++i)
        for (std::size_t j = i + 1; j < kFirstImage; ++j)
            EXPECT_TRUE(Touch(scene.circles[i], scene.circles[j])) << "mirrors " << i << " and " << j;

    std::vector<long long> measured;
    for (std::size_t n = kFirstImage; n < scene.circles.size(); ++n) {
        const double k = holder / scene.circles[n].radius;
        EXPECT_NEAR(k, std::round(k), 1e-9 * k) << "circle " << n;
        measured.push_back(std::llround(k));
    }
    std::sort(measured.begin(), measured.end());
    EXPECT_EQ(measured, WholeCurvatures(GetParam()));
}

TEST_P(TangentGroups, KeepTheirTouchesWhileTheMoversTurnThem) {
    const Scene scene = TangentGroupScene(GetParam(), kArea);
    const int touches = CountTouches(scene.circles, kFirstMirror);
    EXPECT_EQ(CountTouches(AfterTicks(scene, 100), 0, 1e-7), touches);
    // The holder is carried onto itself.
    EXPECT_TRUE(Touch(AfterTicks(scene, 100)[0], scene.circles[kFirstMirror], 1e-9));
    EXPECT_NEAR(AfterTicks(scene, 100)[0].radius, scene.circles[kFirstMirror].radius, 1e-9 * 560);
}

INSTANTIATE_TEST_SUITE_P(Depths, TangentGroups, ::testing::Values(1, 3, 5),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// Inverted in mirror i, mirror j becomes a circle inside i (outside the
// holder) touching i and j where they touch, and none of the other two: the
// three images in i and i itself are the next quadruple.
TEST(TangentGroups, EachImageOfDepthOneTouchesTheMirrorItCameFromAndTheOneItIsIn) {
    const Scene scene = TangentGroupScene(1, kArea);
    const std::deque<circle> mirrors(scene.circles.begin() + kFirstMirror, scene.circles.begin() + kFirstImage);
    // Twelve words, two of them lines: the circles of radius 1/2 through the
    // holder's centre, inverted in the holder.
    ASSERT_EQ(scene.circles.size(), kFirstImage + 10);
    for (std::size_t n = kFirstImage; n < scene.circles.size(); ++n) {
        const int touched = static_cast<int>(std::count_if(mirrors.begin(), mirrors.end(), [&](const circle& m) {
            return Touch(scene.circles[n], m);
        }));
        EXPECT_EQ(touched, 2) << "circle " << n;
    }
    // Inside each of the three inner mirrors, its three images touch each other.
    for (const circle& m : std::vector<circle>(mirrors.begin() + 1, mirrors.end())) {
        std::deque<circle> inside;
        for (std::size_t n = kFirstImage; n < scene.circles.size(); ++n)
            if (Length(scene.circles[n].centre - m.centre) + scene.circles[n].radius <= m.radius * (1 + 1e-9))
                inside.push_back(scene.circles[n]);
        ASSERT_EQ(inside.size(), 3u);
        EXPECT_EQ(CountTouches(inside, 0), 3);
    }
}

// Mirrors of a scene: the ring's mirrors give the ring's figure, movers and all.
class GivenRings : public ::testing::TestWithParam<GroupParameters> {};

TEST_P(GivenRings, MakeTheRingsFigure) {
    const GroupParameters& ring = GetParam();
    const Scene expected = InversionGroupScene(ring, kArea);
    std::vector<int> places;
    for (int j = 0; j < ring.mirrors; ++j)
        places.push_back(2 + j);
    const Scene made = GivenMirrorsGroupScene(expected.circles, places, ring.depth, kArea);
    ASSERT_EQ(made.circles.size(), expected.circles.size());
    EXPECT_EQ(made.moverCount, expected.moverCount);
    const double tolerance = 1e-9 * kArea.width;
    for (std::size_t n = 0; n < made.circles.size(); ++n) {
        const circle& a = made.circles[n];
        const circle& b = expected.circles[n];
        // The movers are almost lines: their radii are a hundred times the area.
        const double scale = std::max(1.0, b.radius / kArea.width);
        EXPECT_NEAR(a.centre.x, b.centre.x, tolerance * scale) << "circle " << n;
        EXPECT_NEAR(a.centre.y, b.centre.y, tolerance * scale) << "circle " << n;
        EXPECT_NEAR(a.radius, b.radius, tolerance * scale) << "circle " << n;
        EXPECT_EQ(a.colour, b.colour) << "circle " << n;
        EXPECT_EQ(a.fill, b.fill) << "circle " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, GivenRings,
                         ::testing::Values(GroupParameters{3, 5}, GroupParameters{4, 4}, GroupParameters{7, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.mirrors) + "MirrorsToDepth" +
                                    std::to_string(info.param.depth);
                         });

struct GivenCase {
    std::string name;
    std::deque<circle> mirrors;
    int depth;
    // The images drawn after the two movers and the mirrors, in any order.
    std::vector<circle> images;
};

void PrintTo(const GivenCase& row, std::ostream* out) { *out << row.name; }

class GivenMirrors : public ::testing::TestWithParam<GivenCase> {};

bool ByRadius(const circle& a, const circle& b) { return a.radius < b.radius; }

TEST_P(GivenMirrors, KeepRepeatsOnceAndLeaveOutLinesAndGiants) {
    const GivenCase& row = GetParam();
    std::vector<int> places;
    for (std::size_t j = 0; j < row.mirrors.size(); ++j)
        places.push_back(static_cast<int>(j));
    const Scene made = GivenMirrorsGroupScene(row.mirrors, places, row.depth, kArea);
    const std::size_t first = 2 + row.mirrors.size();
    ASSERT_EQ(made.circles.size(), first + row.images.size());
    std::vector<circle> drawn(made.circles.begin() + 2, made.circles.begin() + first);
    std::vector<circle> expected(row.mirrors.begin(), row.mirrors.end());
    std::vector<circle> images(made.circles.begin() + first, made.circles.end());
    std::vector<circle> expectedImages = row.images;
    std::sort(images.begin(), images.end(), ByRadius);
    std::sort(expectedImages.begin(), expectedImages.end(), ByRadius);
    drawn.insert(drawn.end(), images.begin(), images.end());
    expected.insert(expected.end(), expectedImages.begin(), expectedImages.end());
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        EXPECT_NEAR(drawn[n].centre.x, expected[n].centre.x, 1e-9 * kArea.width) << "circle " << n;
        EXPECT_NEAR(drawn[n].centre.y, expected[n].centre.y, 1e-9 * kArea.width) << "circle " << n;
        EXPECT_NEAR(drawn[n].radius, expected[n].radius, 1e-9 * expected[n].radius) << "circle " << n;
    }
}

// Concentric mirrors of radii 100 and 50: at depth d the circles of radii
// 50 / 2^d and 100 2^d, the growing ones left out past 100 times the area
// (80000) from depth 10 on.
std::vector<circle> ConcentricImages() {
    std::vector<circle> images;
    for (int depth = 1; depth <= 12; ++depth) {
        images.push_back(circle(400, 280, 50 / std::ldexp(1.0, depth)));
        if (depth <= 9)
            images.push_back(circle(400, 280, 100 * std::ldexp(1.0, depth)));
    }
    return images;
}

// Two circles of radius 100 crossing at 60 degrees make the symmetries of a
// triangle: their third mirror, the circle on their common chord, is the
// only image at any depth. Moved so that each passes through the other's
// centre, the third mirror is the chord's line, left out. Orthogonal circles
// are each other's images.
INSTANTIATE_TEST_SUITE_P(
    Mirrors, GivenMirrors,
    ::testing::Values(GivenCase{"CrossingAtSixtyDegrees",
                                {circle(400 - 50 * std::sqrt(3.0), 280, 100), circle(400 + 50 * std::sqrt(3.0), 280, 100)},
                                8,
                                {circle(400, 280, 50)}},
                      GivenCase{"ThroughEachOthersCentre", {circle(350, 280, 100), circle(450, 280, 100)}, 8, {}},
                      GivenCase{"Orthogonal", {circle(300, 280, 60), circle(400, 280, 80)}, 6, {}},
                      GivenCase{"Concentric", {circle(400, 280, 100), circle(400, 280, 50)}, 12, ConcentricImages()}),
    [](const auto& info) { return info.param.name; });

// Images inside a mirror are discs, those grown round it outlines.
TEST(GivenMirrors, FillOnlyTheImagesInsideAMirror) {
    const Scene made = GivenMirrorsGroupScene({circle(400, 280, 100), circle(400, 280, 50)}, {0, 1}, 4, kArea);
    ASSERT_EQ(made.circles.size(), 4u + 8);
    for (std::size_t n = 4; n < made.circles.size(); ++n)
        EXPECT_EQ(made.circles[n].fill, made.circles[n].radius < 100) << "circle " << n;
}

// The movers turn the picture inside the circle about the mirrors' mean
// centre that holds them: that circle stays, the mirrors move.
TEST(GivenMirrors, TurnInsideTheCircleHoldingThem) {
    const std::deque<circle> mirrors = {circle(300, 200, 40), circle(420, 260, 90), circle(380, 150, 30)};
    const Scene made = GivenMirrorsGroupScene(mirrors, {0, 1, 2}, 3, kArea);
    const point2 centre(1100.0 / 3, 610.0 / 3);
    double holder = 0;
    for (const circle& m : mirrors)
        holder = std::max(holder, Length(m.centre - centre) + m.radius);
    Scene holding = made;
    holding.circles.resize(2);
    holding.circles.push_back(circle(centre.x, centre.y, holder));
    const circle turned = AfterTicks(holding, 1)[0];
    EXPECT_NEAR(turned.centre.x, centre.x, 1e-9 * holder);
    EXPECT_NEAR(turned.centre.y, centre.y, 1e-9 * holder);
    EXPECT_NEAR(turned.radius, holder, 1e-9 * holder);
    const std::deque<circle> moved = AfterTicks(made, 1);
    EXPECT_GT(Length(moved[0].centre - made.circles[2].centre), 0.1);
}

struct Refusal {
    std::string name;
    std::deque<circle> shown;
    std::vector<int> places;
    int depth;
    std::string message;
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class GivenRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(GivenRefusals, SayWhatIsWrong) {
    const Refusal& row = GetParam();
    try {
        GivenMirrorsGroupScene(row.shown, row.places, row.depth, kArea);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), row.message);
    }
}

const std::deque<circle> kFive = {circle(100, 100, 10), circle(200, 100, 10), circle(300, 100, 10),
                                  circle(400, 100, 10), circle(400, 100, 10)};

std::deque<circle> RingOfFour() { return InversionGroupScene({4, 1}, kArea).circles; }

INSTANTIATE_TEST_SUITE_P(
    Parameters, GivenRefusals,
    ::testing::Values(
        Refusal{"OneMirror", kFive, {1}, 3, "An inversion group of given circles has from 2 to 12 mirrors"},
        Refusal{"ThirteenMirrors", std::deque<circle>(13, circle(1, 1, 1)), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                3, "An inversion group of given circles has from 2 to 12 mirrors"},
        Refusal{"NoDepth", kFive, {0, 1}, 0, "The depth must be from 1 to 12"},
        Refusal{"DepthThirteen", kFive, {0, 1}, 13, "The depth must be from 1 to 12"},
        Refusal{"PastTheEnd", kFive, {0, 5}, 3, "The scene has no circle 5: its circles are 0 to 4"},
        Refusal{"Negative", kFive, {-1, 2}, 3, "The scene has no circle -1: its circles are 0 to 4"},
        Refusal{"EmptyScene", {}, {0, 1}, 3, "The scene has no circle 0: it has none"},
        Refusal{"NamedTwice", kFive, {2, 1, 2}, 3, "Circle 2 is named twice"},
        Refusal{"SameCircle", kFive, {0, 3, 4}, 3, "Circles 3 and 4 are the same circle"},
        Refusal{"TooManyImages", RingOfFour(), {2, 3, 4, 5}, 9, "4 mirrors to depth 9 make more than 100000 circles"}),
    [](const auto& info) { return info.param.name; });

TEST(TangentGroupRefusals, SayWhatIsWrong) {
    for (const auto& [depth, message] : std::vector<std::pair<int, std::string>>{
             {0, "The depth must be from 1 to 12"},
             {13, "The depth must be from 1 to 12"},
             {9, "4 mirrors to depth 9 make more than 100000 circles"}}) {
        try {
            TangentGroupScene(depth, kArea);
            ADD_FAILURE() << "no error at depth " << depth;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    // The deepest that fits: 4 (3^9 - 1) / 2 = 39364 words.
    EXPECT_NO_THROW(TangentGroupScene(8, kArea));
}

}  // namespace
