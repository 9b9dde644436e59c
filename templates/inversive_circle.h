#pragma once

// A circle or a line in inversive coordinates (Lagarias, Mallows and Wilks):
// its curvature k = 1 / r, its co-curvature k' = k |z|^2 - 1 / k (the
// curvature of its image in the unit circle) and k times its centre z. A
// line has k = 0, k' twice its distance from the origin and (kx, ky) its
// unit normal. In the Lorentz form
//
//   <v, w> = kx wx + ky wy - (k w' + k' w) / 2
//
// every circle and line has <v, v> = 1, two circles touch when <v, w> = -1
// (oriented so that their insides do not overlap) or 1, and the inversion in
// a circle m is the reflection v -> v - 2 <v, m> m. So a line passes through
// an inversion as a circle does, and whole coordinates stay whole.

#include "geometry/Unit5.h"

#include <optional>

struct InversiveCircle {
    double k = 0;
    double coK = 0;
    double kx = 0;
    double ky = 0;
};

// Oriented with its disc inside (k > 0).
InversiveCircle ToInversive(const circle& c);

double Pairing(const InversiveCircle& v, const InversiveCircle& w);

// The image of v under the inversion in `mirror`; v's orientation follows,
// so a mirror's inside goes to its image's outside.
InversiveCircle Inverted(const InversiveCircle& v, const InversiveCircle& mirror);

// The circle v is, whatever its orientation; none for a line.
std::optional<circle> ToPlainCircle(const InversiveCircle& v);
