#pragma once

// Möbius transformations z -> (a z + b) / (c z + d) of the plane taken as
// the complex numbers x + iy, and what they do to circles: the templates
// build their figures in the frame where the mathematics is simplest and
// carry them into the window with one of these, which keeps every touch.

#include "geometry/Unit5.h"

#include <complex>

using Complex = std::complex<double>;

inline Complex ToComplex(const point2& p) { return {p.x, p.y}; }
inline point2 ToPoint(const Complex& z) { return {z.real(), z.imag()}; }

struct Mobius {
    Complex a{1}, b{0}, c{0}, d{1};

    Complex operator()(const Complex& z) const { return (a * z + b) / (c * z + d); }
};

// The map w = (z - p) / (z - q), which sends p to 0 and q to infinity, and
// its inverse z = (p - q w) / (1 - w).
Mobius ToFixedPointFrame(const Complex& p, const Complex& q);
Mobius FromFixedPointFrame(const Complex& p, const Complex& q);

// The image of the circle of that centre and radius. Raises Exception
// "A circle of the figure passes through the pole of its map" when the
// image is a straight line (or nearly one, beyond what a double holds).
circle ImageOfCircle(const Mobius& map, const Complex& centre, double radius);

// The circle through three points. Raises the same Exception when they lie
// on one straight line.
circle CircleThrough(const Complex& p, const Complex& q, const Complex& r);
