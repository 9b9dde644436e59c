// Doyle spirals: the shape's touches and closure, every circle of the scene
// touching six others and overlapping none, the movers carrying the spiral
// onto itself in its steps, and the touches after 100 ticks.

#include "templates/doyle_spiral.h"

#include "support/near.h"
#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {


struct DoyleCase {
    std::string name;
    DoyleParameters parameters;
};

class DoyleSpirals : public ::testing::TestWithParam<DoyleCase> {};

// The circles at 1, a and b (radii r, r|a|, r|b|) touch in pairs, and
// a^P b^Q makes exactly one turn.
TEST_P(DoyleSpirals, HaveTouchingNeighboursAndCloseUpInOneTurn) {
    const DoyleParameters& parameters = GetParam().parameters;
    const DoyleShape shape = DoyleSpiralShape(parameters.p, parameters.q);
    const circle one(1, 0, shape.r);
    const circle a(shape.a.real(), shape.a.imag(), shape.r * std::abs(shape.a));
    const circle b(shape.b.real(), shape.b.imag(), shape.r * std::abs(shape.b));
    EXPECT_TRUE(Touch(one, a, 1e-12));
    EXPECT_TRUE(Touch(one, b, 1e-12));
    EXPECT_TRUE(Touch(a, b, 1e-12));
    const Complex turn = double(parameters.p) * std::log(shape.a) + double(parameters.q) * std::log(shape.b);
    EXPECT_NEAR(turn.real(), 0, 1e-12);
    EXPECT_NEAR(std::fabs(turn.imag()), 2 * kPi, 1e-12);
}

// No two circles overlap, none touches more than six, and those whose six
// neighbours are all in the scene (20 times the smallest it keeps: a
// neighbour is at most about 5 times smaller in these spirals) touch exactly
// six. For 100 ticks (a few steps along an arm) the movers keep every touch
// of the circles that stay larger than a tenth of a pixel (smaller ones
// near the sink keep theirs only to their coordinates' rounding).
TEST_P(DoyleSpirals, TouchSixEachAndKeepTheTouchesWhileTheyMove) {
    const Scene scene = DoyleSpiralScene(GetParam().parameters);
    ASSERT_EQ(scene.moverCount, 4);
    const std::deque<circle> spiral(scene.circles.begin() + 4, scene.circles.end());
    double smallest = INFINITY, largest = 0;
    for (const circle& c : spiral) {
        smallest = std::min(smallest, c.radius);
        largest = std::max(largest, c.radius);
    }
    std::vector<int> touches(spiral.size(), 0);
    for (std::size_t i = 0; i < spiral.size(); ++i)
        for (std::size_t j = i + 1; j < spiral.size(); ++j) {
            const double d = Length(spiral[i].centre - spiral[j].centre);
            ASSERT_GE(d, (spiral[i].radius + spiral[j].radius) * (1 - 1e-9)) << "circles " << i << " and " << j;
            if (Touch(spiral[i], spiral[j])) {
                ++touches[i];
                ++touches[j];
            }
        }
    int inner = 0;
    for (std::size_t i = 0; i < spiral.size(); ++i) {
        EXPECT_LE(touches[i], 6) << "circle " << i;
        if (spiral[i].radius > 20 * smallest && spiral[i].radius < largest / 4) {
            EXPECT_EQ(touches[i], 6) << "circle " << i << " " << spiral[i];
            ++inner;
        }
    }
    EXPECT_GT(inner, static_cast<int>(spiral.size()) / 10);
    const std::deque<circle> moved = AfterTicks(scene, 100);
    for (std::size_t i = 0; i < spiral.size(); ++i) {
        for (std::size_t j = i + 1; j < spiral.size(); ++j) {
            if (Touch(spiral[i], spiral[j]) && moved[i].radius > 0.1 && moved[j].radius > 0.1) {
                EXPECT_TRUE(Touch(moved[i], moved[j], 1e-7)) << "circles " << i << " and " << j;
            }
        }
    }
}

// After `steps` ticks every circle stands where another stood, unless it
// left the range of sizes the scene keeps.
TEST_P(DoyleSpirals, AreCarriedOntoThemselvesInTheirSteps) {
    const DoyleParameters& parameters = GetParam().parameters;
    const Scene scene = DoyleSpiralScene(parameters);
    const std::deque<circle> spiral(scene.circles.begin() + 4, scene.circles.end());
    const std::deque<circle> carried = AfterTicks(scene, parameters.steps);
    double smallest = INFINITY, largest = 0;
    for (const circle& c : spiral) {
        smallest = std::min(smallest, c.radius);
        largest = std::max(largest, c.radius);
    }
    int checked = 0;
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const circle& image = carried[i];
        if (image.radius < 2 * smallest || image.radius > largest / 2)
            continue;
        const bool found = std::any_of(spiral.begin(), spiral.end(), [&](const circle& c) {
            return Length(c.centre - image.centre) < 1e-6 * c.radius && std::fabs(c.radius - image.radius) < 1e-6 * c.radius;
        });
        EXPECT_TRUE(found) << "circle " << i << " went to " << image;
        ++checked;
    }
    EXPECT_GT(checked, static_cast<int>(spiral.size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(Numbers, DoyleSpirals,
                         ::testing::Values(DoyleCase{"FiveEight", {5, 8, 24}}, DoyleCase{"TwoThree", {2, 3, 10}},
                                           DoyleCase{"EightSixteen", {8, 16, 24}},
                                           DoyleCase{"OneFiveInOneStep", {1, 5, 1}}, DoyleCase{"SevenSeven", {7, 7, 30}},
                                           DoyleCase{"OneThirty", {1, 30, 24}},
                                           DoyleCase{"ThirtyThirty", {30, 30, 24}}),
                         [](const auto& info) { return info.param.name; });

struct Refusal {
    std::string name;
    DoyleParameters parameters;
    std::string message;
};

class DoyleRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(DoyleRefusals, SayWhatIsWrong) {
    try {
        DoyleSpiralScene(GetParam().parameters);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

const std::string kRange = "The numbers of a Doyle spiral must be from 1 to 30";

INSTANTIATE_TEST_SUITE_P(
    Parameters, DoyleRefusals,
    ::testing::Values(Refusal{"PZero", {0, 8, 24}, kRange}, Refusal{"QNegative", {5, -1, 24}, kRange},
                      Refusal{"QThirtyOne", {5, 31, 24}, kRange},
                      Refusal{"OneAndOne", {1, 1, 24}, "No Doyle spiral has the numbers 1 and 1"},
                      Refusal{"NoSteps", {5, 8, 0}, "The steps must be from 1 to 1000"},
                      Refusal{"TooManySteps", {5, 8, 1001}, "The steps must be from 1 to 1000"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
