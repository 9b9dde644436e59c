#pragma once

// Movers placed from the motion they must make. A tick inverts in movers[0]
// and then in movers[1] (then in movers[2] and movers[3] with four), and two
// inversions make a Möbius map; in the frame w = (z - p) / (z - q) that sends
// the fixed points p and q to 0 and infinity (z = x + iy in window pixels)
// the maps are:
//
//   elliptic    w -> e^(i turn) w   two circles through p and q crossing at
//                                   half the turn
//   hyperbolic  w -> factor w       two circles of the pencil round p and q,
//                                   |w| = factor^(-1/4) and factor^(1/4)
//   loxodromic  w -> factor e^(i turn) w, the hyperbolic pair then the
//                                   elliptic one (they commute)
//
// A turn of the elliptic kind moves every circle through p and q to the one
// through p and q at `turn` degrees from it; the hyperbolic kind pushes the
// circles round p away from p and into q.

#include "geometry/Unit5.h"

#include <array>

std::array<circle, 2> EllipticMovers(const point2& p, const point2& q, double turnDegrees);
std::array<circle, 2> HyperbolicMovers(const point2& p, const point2& q, double factor);
std::array<circle, 4> LoxodromicMovers(const point2& p, const point2& q, double factor, double turnDegrees);

// The parabolic kind, with one fixed point p: a drift along the circles
// through p that touch the line through p in the direction `up` (a unit
// vector). The circle through p of diameter `diameter` whose centre lies from
// p in the direction `up` becomes, after one tick, the one of diameter
// `diameter - step` (each circle of that family shrinks toward p the same
// way), and the circles through p that touch the line perpendicular to it
// drift round into each other.
std::array<circle, 2> ParabolicMovers(const point2& p, const point2& up, double diameter, double step);
