// The four motions measured after a tick of the template's own movers: the
// circles each motion must carry onto each other, built here from plain
// geometry (a circle through both fixed points by its tangent at the first;
// a circle round them by the ratio of its points' distances to the two).

#include "templates/motion_templates.h"

#include "support/near.h"
#include "templates/touches.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {


// The circle through p and q whose tangent at p points at `degrees` from the
// x axis (toward +y).
circle ThroughBoth(const point2& p, const point2& q, double degrees) {
    const double a = degrees * kPi / 180;
    const point2 normal(-std::sin(a), std::cos(a));
    const point2 pq = p - q;
    // |p + normal rho - q| = |rho|
    const double rho = -(pq.x * pq.x + pq.y * pq.y) / (2 * (pq.x * normal.x + pq.y * normal.y));
    return circle(p.x + normal.x * rho, p.y + normal.y * rho, std::fabs(rho));
}

// The circle of the points whose distances to p and q are in the ratio l.
circle RoundBoth(const point2& p, const point2& q, double l) {
    const double l2 = l * l;
    return circle((p.x - l2 * q.x) / (1 - l2), (p.y - l2 * q.y) / (1 - l2), l * Length(p - q) / std::fabs(1 - l2));
}

circle Moved(const Scene& scene, const circle& c) {
    Scene probe = scene;
    probe.circles.resize(static_cast<std::size_t>(scene.moverCount));
    probe.circles.push_back(c);
    return AfterTicks(probe, 1).front();
}

// Images compared to 1e-9 of the larger of the radii, the same order as the
// figures' touches hold (kTouchTolerance).
void ExpectSameCircle(const circle& actual, const circle& expected) {
    EXPECT_ARE_NEAR(actual, expected, 1e-9 * std::max(1.0, expected.radius));
}

struct MotionCase {
    std::string name;
    MotionParameters parameters;
};

class TurningAndPushing : public ::testing::TestWithParam<MotionCase> {};

// Elliptic and loxodromic: a circle through both fixed points turns at p by
// the turn. Hyperbolic and loxodromic: the ratio of a circle round them
// grows by the factor (the source p gives, the sink q takes).
TEST_P(TurningAndPushing, CarriesTheCirclesOfBothPencilsAsTheParametersSay) {
    const MotionParameters& parameters = GetParam().parameters;
    const Scene scene = MotionScene(parameters);
    const MotionFrame frame = MotionFixedPoints({});
    const bool turns = parameters.kind != MotionKind::Hyperbolic;
    const bool pushes = parameters.kind != MotionKind::Elliptic;
    ASSERT_EQ(scene.moverCount, parameters.kind == MotionKind::Loxodromic ? 4 : 2);
    for (double degrees : {20.0, 75.0, 110.0, 250.0})
        ExpectSameCircle(Moved(scene, ThroughBoth(frame.source, frame.sink, degrees)),
                         ThroughBoth(frame.source, frame.sink, degrees + (turns ? parameters.turn : 0)));
    for (double ratio : {0.2, 0.7, 1.6, 4.0})
        ExpectSameCircle(Moved(scene, RoundBoth(frame.source, frame.sink, ratio)),
                         RoundBoth(frame.source, frame.sink, ratio * (pushes ? parameters.factor : 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TurningAndPushing,
    ::testing::Values(MotionCase{"EllipticTwoDegrees", {MotionKind::Elliptic, 2, 1.01, 2}},
                      MotionCase{"EllipticAlmostHalfATurn", {MotionKind::Elliptic, 179, 1.01, 2}},
                      MotionCase{"EllipticTenthOfADegree", {MotionKind::Elliptic, 0.1, 1.01, 2}},
                      MotionCase{"HyperbolicOnePercent", {MotionKind::Hyperbolic, 2, 1.01, 2}},
                      MotionCase{"HyperbolicDoubling", {MotionKind::Hyperbolic, 2, 2, 2}},
                      MotionCase{"LoxodromicTurnAndPush", {MotionKind::Loxodromic, 3, 1.008, 2}},
                      MotionCase{"LoxodromicWide", {MotionKind::Loxodromic, 45, 1.5, 2}}),
    [](const auto& info) { return info.param.name; });

// A circle through the fixed point touching the vertical there (centre above
// it, diameter D) shrinks to D - step in one tick; a smaller one of the same
// family shrinks the same way in 1/D.
TEST(ParabolicMotion, ShrinksTheCirclesTouchingAtTheFixedPointBySteps) {
    const TemplateArea area{800, 560};
    const MotionFrame frame = MotionFixedPoints(area);
    ASSERT_EQ(frame.diameter, 280);
    for (double step : {0.5, 2.0, 20.0}) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Scene scene = MotionScene({MotionKind::Parabolic, 2, 1.01, step}, area);
        ASSERT_EQ(scene.moverCount, 2);
        auto above = [&](double diameter) {
            return circle(frame.centre.x, frame.centre.y - diameter / 2, diameter / 2);
        };
        ExpectSameCircle(Moved(scene, above(280)), above(280 - step));
        const double shift = 1 / (280 - step) - 1 / 280.0;
        ExpectSameCircle(Moved(scene, above(100)), above(1 / (1 / 100.0 + shift)));
    }
}

// Every kind's field is seen moving: discs inside the area, each moved by a
// tick, none left where it was, all still finite after 100 ticks.
TEST(MotionFields, AreDiscsThatEveryKindMoves) {
    const TemplateArea area{};
    for (MotionKind kind : {MotionKind::Elliptic, MotionKind::Parabolic, MotionKind::Hyperbolic, MotionKind::Loxodromic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MotionParameters parameters;
        parameters.kind = kind;
        const Scene scene = MotionScene(parameters, area);
        const std::deque<circle> field(scene.circles.begin() + scene.moverCount, scene.circles.end());
        ASSERT_GE(field.size(), 50u);
        int inside = 0;
        for (const circle& disc : field) {
            EXPECT_TRUE(disc.fill);
            inside += disc.centre.x > 0 && disc.centre.x < area.width && disc.centre.y > 0 &&
                      disc.centre.y < area.height;
        }
        EXPECT_GT(inside, static_cast<int>(field.size()) / 2);
        const std::deque<circle> once = AfterTicks(scene, 1);
        for (std::size_t i = 0; i < field.size(); ++i)
            EXPECT_GT(Length(once[i].centre - field[i].centre), 1e-6) << "disc " << i;
        for (const circle& c : AfterTicks(scene, 100))
            EXPECT_TRUE(std::isfinite(c.centre.x) && std::isfinite(c.centre.y) && std::isfinite(c.radius));
    }
}

struct Refusal {
    std::string name;
    MotionParameters parameters;
    TemplateArea area;
    std::string message;
};

class MotionRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(MotionRefusals, SayWhatIsWrong) {
    try {
        MotionScene(GetParam().parameters, GetParam().area);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

const std::string kTurn = "The turn must be more than 0 and less than 180 degrees";
const std::string kFactor = "The factor must be greater than 1 and at most 2";
const std::string kStep = "The step must be more than 0 and at most 20 pixels";
const std::string kArea = "The drawing area must be at least 100 pixels wide and high";

INSTANTIATE_TEST_SUITE_P(
    Parameters, MotionRefusals,
    ::testing::Values(Refusal{"NoTurn", {MotionKind::Elliptic, 0, 1.01, 2}, {}, kTurn},
                      Refusal{"HalfATurn", {MotionKind::Elliptic, 180, 1.01, 2}, {}, kTurn},
                      Refusal{"NegativeTurn", {MotionKind::Loxodromic, -3, 1.01, 2}, {}, kTurn},
                      Refusal{"TurnNotANumber", {MotionKind::Elliptic, std::nan(""), 1.01, 2}, {}, kTurn},
                      Refusal{"FactorOne", {MotionKind::Hyperbolic, 2, 1, 2}, {}, kFactor},
                      Refusal{"FactorBelowOne", {MotionKind::Loxodromic, 3, 0.9, 2}, {}, kFactor},
                      Refusal{"FactorAboveTwo", {MotionKind::Hyperbolic, 2, 2.5, 2}, {}, kFactor},
                      Refusal{"NoStep", {MotionKind::Parabolic, 2, 1.01, 0}, {}, kStep},
                      Refusal{"StepTooLong", {MotionKind::Parabolic, 2, 1.01, 20.5}, {}, kStep},
                      Refusal{"NarrowArea", {MotionKind::Elliptic, 2, 1.01, 2}, {99, 500}, kArea},
                      Refusal{"AreaNotANumber", {MotionKind::Parabolic, 2, 1.01, 2}, {800, std::nan("")}, kArea}),
    [](const auto& info) { return info.param.name; });

// Parameters a kind does not use are not checked.
TEST(MotionRefusals, IgnoreWhatTheKindDoesNotUse) {
    EXPECT_NO_THROW(MotionScene({MotionKind::Elliptic, 2, 0, 0}));
    EXPECT_NO_THROW(MotionScene({MotionKind::Hyperbolic, 0, 1.5, 0}));
    EXPECT_NO_THROW(MotionScene({MotionKind::Parabolic, 0, 0, 3}));
}

}  // namespace
