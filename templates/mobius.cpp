#include "templates/mobius.h"

#include "text/exceptions.h"

#include <cmath>

namespace {

[[noreturn]] void ThroughPole() { throw Exception("A circle of the figure passes through the pole of its map"); }

}  // namespace

Mobius ToFixedPointFrame(const Complex& p, const Complex& q) { return {1, -p, 1, -q}; }

Mobius FromFixedPointFrame(const Complex& p, const Complex& q) { return {-q, p, -1, 1}; }

circle ImageOfCircle(const Mobius& map, const Complex& centre, double radius) {
    if (map.c == Complex(0)) {
        const Complex k = map.a / map.d;
        const Complex imageCentre = k * centre + map.b / map.d;
        return circle(imageCentre.real(), imageCentre.imag(), std::abs(k) * radius);
    }
    // (a z + b) / (c z + d) = a/c + ((b c - a d) / c) / (c z + d): a
    // similarity, the reciprocal, another similarity.
    const Complex u = map.c * centre + map.d;
    const double rho = std::abs(map.c) * radius;
    const double power = std::norm(u) - rho * rho;
    if (!(std::fabs(power) > 1e-12 * std::norm(u)) || !std::isfinite(power))
        ThroughPole();
    const Complex k = (map.b * map.c - map.a * map.d) / map.c;
    const Complex imageCentre = map.a / map.c + k * std::conj(u) / power;
    const double imageRadius = std::abs(k) * rho / std::fabs(power);
    return circle(imageCentre.real(), imageCentre.imag(), imageRadius);
}

circle CircleThrough(const Complex& p, const Complex& q, const Complex& r) {
    // The centre solves |z - p| = |z - q| = |z - r|, with the points taken
    // relative to p.
    const Complex b = q - p, c = r - p;
    const double cross = b.real() * c.imag() - b.imag() * c.real();
    if (!(std::fabs(cross) > 1e-15 * std::abs(b) * std::abs(c)))
        ThroughPole();
    const Complex centre = Complex(c.imag() * std::norm(b) - b.imag() * std::norm(c),
                                   b.real() * std::norm(c) - c.real() * std::norm(b)) /
                           (2 * cross);
    return circle(p.real() + centre.real(), p.imag() + centre.imag(), std::abs(centre));
}
