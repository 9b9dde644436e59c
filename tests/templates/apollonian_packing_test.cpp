// Apollonian packings: the curvatures against the integer recursion of
// Descartes' theorem, the touches every packing has (6 among the first four
// circles, then 3 for each later one), the sizes of the generations, and
// the touches after the movers have turned the packing.

#include "templates/apollonian_packing.h"

#include "support/near.h"
#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::size_t GenerationSize(int generation) {
    return generation == 1 ? 4 : 4 * static_cast<std::size_t>(std::pow(3, generation - 2));
}

// The curvatures of each generation from a root quadruple of integers: every
// circle k of a generation, born in the gap of p, q and s, leaves the gaps
// (k, q, s), (k, p, s) and (k, p, q), each filled by 2 (sum of the three) minus
// the circle on the other side.
std::vector<std::vector<long long>> IntegerGenerations(std::array<long long, 4> root, int generations) {
    struct Gap {
        long long newest, p, q, s, other;
    };
    std::vector<std::vector<long long>> result{{root.begin(), root.end()}};
    std::vector<Gap> gaps;
    for (int i = 0; i < 4; ++i) {
        const long long p = root[(i + 1) % 4], q = root[(i + 2) % 4], s = root[(i + 3) % 4];
        gaps.push_back({2 * (p + q + s) - root[i], p, q, s, root[i]});
    }
    for (int g = 2; g <= generations; ++g) {
        std::vector<long long> curvatures;
        std::vector<Gap> next;
        for (const Gap& gap : gaps) {
            curvatures.push_back(gap.newest);
            const long long k = gap.newest;
            next.push_back({2 * (k + gap.q + gap.s) - gap.p, k, gap.q, gap.s, gap.p});
            next.push_back({2 * (k + gap.p + gap.s) - gap.q, k, gap.p, gap.s, gap.q});
            next.push_back({2 * (k + gap.p + gap.q) - gap.s, k, gap.p, gap.q, gap.s});
        }
        std::sort(curvatures.begin(), curvatures.end());
        result.push_back(curvatures);
        gaps = std::move(next);
    }
    std::sort(result[0].begin(), result[0].end());
    return result;
}

struct IntegralCase {
    std::string name;
    ApollonianParameters parameters;
    std::array<long long, 4> root;
};

class IntegralPackings : public ::testing::TestWithParam<IntegralCase> {};

// The curvature of a circle is |A| times the holder's radius over its own
// (negative for the holder); for an integral root every one is the integer
// the recursion gives, to the rounding of a few inversions.
TEST_P(IntegralPackings, HaveTheCurvaturesOfTheIntegerRecursion) {
    const IntegralCase& row = GetParam();
    const Scene scene = ApollonianScene(row.parameters);
    const auto expected = IntegerGenerations(row.root, row.parameters.generations);
    const long long holderCurvature = *std::min_element(row.root.begin(), row.root.end());
    const auto holder = std::max_element(scene.circles.begin() + 2, scene.circles.begin() + 6,
                                         [](const circle& a, const circle& b) { return a.radius < b.radius; });
    std::size_t next = 2;
    for (int g = 1; g <= row.parameters.generations; ++g) {
        SCOPED_TRACE("generation " + std::to_string(g));
        ASSERT_EQ(expected[g - 1].size(), GenerationSize(g));
        std::vector<double> curvatures;
        for (std::size_t i = 0; i < GenerationSize(g); ++i, ++next) {
            const circle& c = scene.circles.at(next);
            const double k = -holderCurvature * holder->radius / c.radius;
            curvatures.push_back(&c == &*holder ? -k : k);
        }
        std::sort(curvatures.begin(), curvatures.end());
        for (std::size_t i = 0; i < curvatures.size(); ++i)
            ASSERT_NEAR(curvatures[i], static_cast<double>(expected[g - 1][i]),
                        1e-9 * std::fabs(static_cast<double>(expected[g - 1][i])))
                << "circle " << i << " of the sorted generation";
    }
    EXPECT_EQ(next, scene.circles.size());
}

INSTANTIATE_TEST_SUITE_P(
    Roots, IntegralPackings,
    ::testing::Values(IntegralCase{"MinusOneTwoTwo", {-1, 2, 2, 8}, {-1, 2, 2, 3}},
                      IntegralCase{"MinusElevenTwentyOneTwentyFour", {-11, 21, 24, 7}, {-11, 21, 24, 28}},
                      IntegralCase{"MinusSixElevenFourteen", {-6, 11, 14, 6}, {-6, 11, 14, 15}},
                      IntegralCase{"HolderFoundAsTheFourth", {2, 2, 3, 6}, {2, 2, 3, -1}}),
    [](const auto& info) { return info.param.name; });

struct PackingCase {
    std::string name;
    ApollonianParameters parameters;
};

class Packings : public ::testing::TestWithParam<PackingCase> {};

// Every circle is born touching three, and touches nothing else until its
// own children: 6 + 3 (N - 4) touches for N circles, all inside the holder,
// which is centred in the area. The movers turn the packing inside its
// holder and keep every touch.
TEST_P(Packings, TouchAsAPackingDoesBeforeAndAfterTurning) {
    const ApollonianParameters& parameters = GetParam().parameters;
    const TemplateArea area{900, 600};
    const Scene scene = ApollonianScene(parameters, area);
    ASSERT_EQ(scene.moverCount, 2);
    std::size_t total = 0;
    for (int g = 1; g <= parameters.generations; ++g)
        total += GenerationSize(g);
    ASSERT_EQ(scene.circles.size(), 2 + total);
    const int n = static_cast<int>(total);
    EXPECT_EQ(CountTouches(scene.circles, 2), 6 + 3 * (n - 4));

    const auto holder = std::max_element(scene.circles.begin() + 2, scene.circles.end(),
                                         [](const circle& a, const circle& b) { return a.radius < b.radius; });
    EXPECT_ARE_NEAR(holder->centre, point2(450, 300), 1e-9);
    EXPECT_NEAR(holder->radius, 0.47 * 600, 1e-9);
    EXPECT_FALSE(holder->fill);
    for (auto c = scene.circles.begin() + 2; c != scene.circles.end(); ++c)
        EXPECT_LE(Length(c->centre - holder->centre) + c->radius, holder->radius * (1 + 1e-12));

    // A tick moves a circle by six inversions' rounding, each a few units of
    // the last place of the window's coordinates (a few hundred pixels):
    // 100 ticks stay below 1e-10 pixels, 1e-7 of the smallest radius here.
    const std::deque<circle> turned = AfterTicks(scene, 100);
    EXPECT_EQ(CountTouches(turned, 0, 1e-7), 6 + 3 * (n - 4));
    const std::size_t h = static_cast<std::size_t>(holder - scene.circles.begin()) - 2;
    EXPECT_ARE_NEAR(turned[h], *holder, 1e-7);
    EXPECT_GT(Length(turned[h + 1].centre - scene.circles[h + 3].centre), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Curvatures, Packings,
                         ::testing::Values(PackingCase{"FirstGenerationOnly", {-1, 2, 2, 1}},
                                           PackingCase{"TwoGenerations", {-1, 2, 2, 2}},
                                           PackingCase{"MinusOneTwoTwo", {-1, 2, 2, 6}},
                                           PackingCase{"MinusElevenTwentyOneTwentyFour", {-11, 21, 24, 6}},
                                           PackingCase{"ThreeEqualCircles", {1, 1, 1, 5}},
                                           PackingCase{"UnevenAndNotIntegral", {-1, 1.7, 4.3, 6}},
                                           PackingCase{"TwoHalvesOfTheHolder", {-1, 2, 2.000001, 5}}),
                         [](const auto& info) { return info.param.name; });

// Twelve generations: 4 + 4 (3^11 - 1) / 2 = 354296 circles, every one finite
// and inside the area.
TEST(Packings, OfTwelveGenerationsAreFiniteAndInTheArea) {
    const Scene scene = ApollonianScene({-11, 21, 24, 12});
    ASSERT_EQ(scene.circles.size(), 2u + 354296);
    for (auto c = scene.circles.begin() + 2; c != scene.circles.end(); ++c) {
        ASSERT_TRUE(c->radius > 0 && std::isfinite(c->radius));
        ASSERT_TRUE(c->centre.x >= 0 && c->centre.x <= 800 && c->centre.y >= 0 && c->centre.y <= 560);
    }
}

TEST(FourthCurvature, IsTheSmallerOfDescartesRoots) {
    EXPECT_EQ(FourthCurvature(-1, 2, 2), 3);
    EXPECT_EQ(FourthCurvature(-11, 21, 24), 28);
    EXPECT_DOUBLE_EQ(FourthCurvature(1, 1, 1), 3 - 2 * std::sqrt(3.0));
    EXPECT_EQ(FourthCurvature(2, 2, 3), -1);
}

struct Refusal {
    std::string name;
    ApollonianParameters parameters;
    std::string message;
};

class ApollonianRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(ApollonianRefusals, SayWhatHasNoPacking) {
    try {
        ApollonianScene(GetParam().parameters);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

const std::string kGenerations = "An Apollonian packing has from 1 to 12 generations";
const std::string kFinite = "A curvature must be a finite number";
const std::string kLine = "A curvature of 0 is a straight line, not a circle";
const std::string kOnlyA = "Only the first curvature may be negative: it is the circle that holds the others";
const std::string kHolder = "A holding circle must be larger than the circles inside it";
const std::string kApart = "Circles of these curvatures cannot all touch each other";
const std::string kNoHolder = "Three circles of these curvatures have no circle round them that touches all three";

INSTANTIATE_TEST_SUITE_P(
    Parameters, ApollonianRefusals,
    ::testing::Values(Refusal{"NoGenerations", {-1, 2, 2, 0}, kGenerations},
                      Refusal{"ThirteenGenerations", {-1, 2, 2, 13}, kGenerations},
                      Refusal{"ANotANumber", {NAN, 2, 2, 5}, kFinite},
                      Refusal{"CInfinite", {-1, 2, INFINITY, 5}, kFinite},
                      Refusal{"AZero", {0, 2, 2, 5}, kLine}, Refusal{"BZero", {-1, 0, 2, 5}, kLine},
                      Refusal{"BNegative", {-1, -2, 3, 5}, kOnlyA}, Refusal{"CNegative", {1, 2, -3, 5}, kOnlyA},
                      Refusal{"HolderSmallerThanB", {-2, 1, 3, 5}, kHolder},
                      Refusal{"HolderAsLargeAsC", {-1, 3, 1, 5}, kHolder},
                      Refusal{"TooLargeToTouchInside", {-1, 1.5, 1.5, 5}, kApart},
                      Refusal{"NoHolderAroundTwoLargeAndOneSmall", {1, 1, 100, 5}, kNoHolder},
                      Refusal{"FourthIsALine", {1, 1, 4, 5}, kNoHolder}),
    [](const auto& info) { return info.param.name; });

}  // namespace
