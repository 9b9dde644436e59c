#include "templates/motion_movers.h"

#include "templates/mobius.h"
#include "templates/template_scene.h"

#include <cmath>

namespace {


// The circle through p and q that is, in the fixed-point frame, the line
// through 0 at `angle` radians.
circle ThroughBoth(const Complex& p, const Complex& q, double angle) {
    const Complex w = -std::polar(1.0, angle);
    return CircleThrough(p, q, FromFixedPointFrame(p, q)(w));
}

}  // namespace

std::array<circle, 2> EllipticMovers(const point2& p, const point2& q, double turnDegrees) {
    // Reflections in two lines through 0 at angles a0 and a1 make the turn
    // 2 (a1 - a0).
    const double quarter = turnDegrees * kPi / 180 / 4;
    const Complex zp = ToComplex(p), zq = ToComplex(q);
    return {ThroughBoth(zp, zq, -quarter), ThroughBoth(zp, zq, quarter)};
}

std::array<circle, 2> HyperbolicMovers(const point2& p, const point2& q, double factor) {
    // Inversions in |w| = l0 and then |w| = l1 make w -> (l1 / l0)^2 w.
    const Mobius back = FromFixedPointFrame(ToComplex(p), ToComplex(q));
    const double lambda = std::pow(factor, 0.25);
    return {ImageOfCircle(back, 0, 1 / lambda), ImageOfCircle(back, 0, lambda)};
}

std::array<circle, 4> LoxodromicMovers(const point2& p, const point2& q, double factor, double turnDegrees) {
    const auto push = HyperbolicMovers(p, q, factor);
    const auto turn = EllipticMovers(p, q, turnDegrees);
    return {push[0], push[1], turn[0], turn[1]};
}

std::array<circle, 2> ParabolicMovers(const point2& p, const point2& up, double diameter, double step) {
    // In the frame v = 1 / (z - p) the circle through p of diameter D with its
    // centre toward `up` is the line at distance 1 / D from 0 across the
    // direction conj(up); reflections in the lines at distances a0 and a1
    // translate by 2 (a1 - a0) across them.
    const double shift = 1 / (diameter - step) - 1 / diameter;
    const double a0 = 1 / diameter - shift / 4;
    const double a1 = a0 + shift / 2;
    auto tangentAtP = [&](double a) {
        const double radius = 1 / (2 * a);
        return circle(p.x + up.x * radius, p.y + up.y * radius, radius);
    };
    return {tangentAtP(a0), tangentAtP(a1)};
}
