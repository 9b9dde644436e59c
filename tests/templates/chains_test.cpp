// Steiner and Pappus chains: every touch the figure must have and no other,
// Pappus' heights, and the touches after the movers have rolled the chain.

#include "templates/pappus_chain.h"
#include "templates/steiner_chain.h"

#include "support/near.h"
#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The movers keep every touch: 100 ticks lose a few more digits of each
// inversion's rounding, far fewer than this.
constexpr double kMovedTolerance = 1e-7;

struct SteinerCase {
    std::string name;
    SteinerParameters parameters;
    TemplateArea area;
};

class SteinerChains : public ::testing::TestWithParam<SteinerCase> {};

// The holder, the inner circle and N discs: each disc touches its two
// neighbours, the holder and the inner circle, 3N touches in all, and the
// two circles the chain runs between do not touch.
TEST_P(SteinerChains, TouchEachNeighbourAndBothCirclesBeforeAndAfterRolling) {
    const SteinerCase& row = GetParam();
    const Scene scene = SteinerChainScene(row.parameters, row.area);
    const int n = row.parameters.count;
    ASSERT_EQ(scene.moverCount, 2);
    ASSERT_EQ(scene.circles.size(), static_cast<std::size_t>(4 + n));
    const circle& holder = scene.circles[2];
    const circle& inner = scene.circles[3];
    EXPECT_FALSE(Touch(holder, inner));
    for (int i = 0; i < n; ++i) {
        const circle& disc = scene.circles[4 + i];
        const circle& next = scene.circles[4 + (i + 1) % n];
        EXPECT_TRUE(Touch(disc, holder)) << "disc " << i << " and the holder";
        EXPECT_TRUE(Touch(disc, inner)) << "disc " << i << " and the inner circle";
        EXPECT_TRUE(Touch(disc, next)) << "disc " << i << " and the next";
    }
    EXPECT_EQ(CountTouches(scene.circles, 2), 3 * n);
    // The holder fills 94 % of the smaller side, centred.
    EXPECT_ARE_NEAR(holder.centre, point2(row.area.width / 2, row.area.height / 2), 1e-9);
    EXPECT_NEAR(holder.radius, 0.47 * std::min(row.area.width, row.area.height), 1e-9);

    const std::deque<circle> rolled = AfterTicks(scene, 100);
    EXPECT_EQ(CountTouches(rolled, 0, kMovedTolerance), 3 * n);
    // The two circles are carried onto themselves; the discs move on.
    EXPECT_ARE_NEAR(rolled[0], holder, 1e-7 * holder.radius);
    EXPECT_ARE_NEAR(rolled[1], inner, 1e-7 * holder.radius);
    EXPECT_GT(Length(rolled[2].centre - scene.circles[4].centre), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SteinerChains,
    ::testing::Values(SteinerCase{"Three", {3, 0}, {800, 560}}, SteinerCase{"Eight", {8, 0}, {800, 560}},
                      SteinerCase{"EightHalfAPlaceOn", {8, 0.5}, {800, 560}},
                      SteinerCase{"TwelveShiftedFar", {12, -7.25}, {640, 900}},
                      SteinerCase{"Sixty", {60, 0.3}, {1600, 900}}),
    [](const auto& info) { return info.param.name; });

// The chain rolls one place in 24 ticks: after 24 ticks each disc stands
// where its neighbour stood.
TEST(SteinerChains, RollOnePlaceInTwentyFourTicks) {
    const Scene scene = SteinerChainScene({9, 0.2});
    const std::deque<circle> rolled = AfterTicks(scene, 24);
    const std::deque<circle> chain(scene.circles.begin() + 4, scene.circles.end());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const circle& image = rolled[2 + i];
        const bool onANeighbour = Length(image.centre - chain[(i + 1) % 9].centre) < 1e-6 ||
                                  Length(image.centre - chain[(i + 8) % 9].centre) < 1e-6;
        EXPECT_TRUE(onANeighbour) << "disc " << i << " went to " << image;
    }
}

struct PappusCase {
    std::string name;
    PappusParameters parameters;
};

class PappusChains : public ::testing::TestWithParam<PappusCase> {};

// The outer circle holds the circles on AC and CB, which touch each other;
// each disc touches the outer circle, the circle on AC and the one before it
// (the first, the circle on CB): 3 + 3N touches. The n-th disc's centre
// stands n diameters above the base line, the line of the three centres.
TEST_P(PappusChains, StandEachDiscItsNumberOfDiametersAboveTheBaseLine) {
    const PappusParameters& parameters = GetParam().parameters;
    const Scene scene = PappusChainScene(parameters);
    const int n = parameters.count;
    ASSERT_EQ(scene.moverCount, 2);
    ASSERT_EQ(scene.circles.size(), static_cast<std::size_t>(5 + n));
    const circle& outer = scene.circles[2];
    const circle& onAC = scene.circles[3];
    const circle& onCB = scene.circles[4];
    EXPECT_EQ(onAC.centre.y, outer.centre.y);
    EXPECT_EQ(onCB.centre.y, outer.centre.y);
    EXPECT_NEAR(onAC.radius / outer.radius, parameters.ratio, 1e-12);
    const double base = outer.centre.y;
    for (int i = 1; i <= n; ++i) {
        const circle& disc = scene.circles[4 + i];
        SCOPED_TRACE("disc " + std::to_string(i));
        EXPECT_NEAR((base - disc.centre.y) / (2 * disc.radius), i, 1e-9 * i);
        EXPECT_TRUE(Touch(disc, outer));
        EXPECT_TRUE(Touch(disc, onAC));
        EXPECT_TRUE(Touch(disc, scene.circles[3 + i]));
    }
    EXPECT_EQ(CountTouches(scene.circles, 2), 3 + 3 * n);
    EXPECT_EQ(CountTouches(AfterTicks(scene, 100), 0, kMovedTolerance), 3 + 3 * n);
}

INSTANTIATE_TEST_SUITE_P(Chains, PappusChains,
                         ::testing::Values(PappusCase{"OneDisc", {1, 0.6}}, PappusCase{"TwelveDiscs", {12, 0.6}},
                                           PappusCase{"EvenArbelos", {10, 0.5}},
                                           PappusCase{"NarrowCircleOnCB", {20, 0.9}},
                                           PappusCase{"SixtyDiscsWideCircleOnCB", {60, 0.1}}),
                         [](const auto& info) { return info.param.name; });

struct ChainRefusal {
    std::string name;
    std::function<void()> make;
    std::string message;
};

class ChainRefusals : public ::testing::TestWithParam<ChainRefusal> {};

TEST_P(ChainRefusals, SayWhatIsWrong) {
    try {
        GetParam().make();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, ChainRefusals,
    ::testing::Values(
        ChainRefusal{"SteinerOfTwo", [] { SteinerChainScene({2, 0}); }, "A Steiner chain has from 3 to 60 circles"},
        ChainRefusal{"SteinerOfSixtyOne", [] { SteinerChainScene({61, 0}); },
                     "A Steiner chain has from 3 to 60 circles"},
        ChainRefusal{"SteinerShiftInfinite", [] { SteinerChainScene({8, INFINITY}); },
                     "The shift must be a finite number"},
        ChainRefusal{"SteinerSmallArea", [] { SteinerChainScene({8, 0}, {50, 50}); },
                     "The drawing area must be at least 100 pixels wide and high"},
        ChainRefusal{"PappusOfNone", [] { PappusChainScene({0, 0.5}); }, "A Pappus chain has from 1 to 60 circles"},
        ChainRefusal{"PappusOfSixtyOne", [] { PappusChainScene({61, 0.5}); },
                     "A Pappus chain has from 1 to 60 circles"},
        ChainRefusal{"PappusRatioZero", [] { PappusChainScene({5, 0}); },
                     "The ratio must be more than 0 and less than 1"},
        ChainRefusal{"PappusRatioOne", [] { PappusChainScene({5, 1}); },
                     "The ratio must be more than 0 and less than 1"},
        ChainRefusal{"PappusRatioNotANumber", [] { PappusChainScene({5, NAN}); },
                     "The ratio must be more than 0 and less than 1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
