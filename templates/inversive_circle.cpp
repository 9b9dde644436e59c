/*
 * Circles and lines are handled as vectors of four numbers, so an inversion is one linear
 * reflection; ToInversive and ToPlainCircle convert at either end.
 */
#include "templates/inversive_circle.h"

#include <cmath>

InversiveCircle ToInversive(const circle& c) {
    const double k = 1 / c.radius;
    const double zz = c.centre.x * c.centre.x + c.centre.y * c.centre.y;
    return {k, (zz - c.radius * c.radius) * k, c.centre.x * k, c.centre.y * k};
}

double Pairing(const InversiveCircle& v, const InversiveCircle& w) {
    return v.kx * w.kx + v.ky * w.ky - (v.k * w.coK + v.coK * w.k) / 2;
}

InversiveCircle Inverted(const InversiveCircle& v, const InversiveCircle& mirror) {
    const double twice = 2 * Pairing(v, mirror);
    return {v.k - twice * mirror.k, v.coK - twice * mirror.coK, v.kx - twice * mirror.kx, v.ky - twice * mirror.ky};
}

std::optional<circle> ToPlainCircle(const InversiveCircle& v) {
    if (v.k == 0)
        return std::nullopt;
    // k can be negative after an inversion; kx and ky are scaled by it, so only the radius needs
    // fabs.
    return circle(v.kx / v.k, v.ky / v.k, 1 / std::fabs(v.k));
}
