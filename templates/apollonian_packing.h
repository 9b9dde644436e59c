#pragma once

// An Apollonian packing. Its first generation is four mutually touching
// circles: those of curvatures A, B and C, and the fourth that touches all
// three, of Descartes' two roots k = A + B + C +- 2 sqrt(AB + BC + CA) the one
// of smaller curvature. A negative curvature is a circle that holds the
// others (only A may be one). Each later generation fills the gaps the one
// before left: every circle of the last generation, with the three it
// touches, makes three new gaps, so generation n > 1 holds 4 3^(n-2) circles.
//
// Descartes' theorem and its complex form give each new circle without a
// square root: for four touching circles of curvatures k and centres z,
// the one that replaces circle 4 is
//   k' = 2 (k1 + k2 + k3) - k4,  k' z' = 2 (k1 z1 + k2 z2 + k3 z3) - k4 z4,
// so integral roots, such as (-1, 2, 2) and (-11, 21, 24), give integral
// curvatures everywhere (the curvature of a circle is |A| times the
// holder's radius over its own).
//
// The packing is fitted and centred in the drawing area (the holder's
// diameter 94 % of the smaller side), and its movers are the elliptic pair
// about a point inside the holder and that point's mirror image in it: the
// packing turns inside its holder, which is carried onto itself.
//
// The scene: the two movers, then the generations in order, the first as
// A, B, C and the fourth.

#include "scene/scene.h"
#include "templates/template_scene.h"

struct ApollonianParameters {
    double a = -1;
    double b = 2;
    double c = 2;
    // From 1 to 12.
    int generations = 5;
};

// The curvature of the fourth circle of the first generation, with the
// errors below.
double FourthCurvature(double a, double b, double c);

// Raises Exception, and makes nothing, for what has no packing:
//   "An Apollonian packing has from 1 to 12 generations"
//   "A curvature must be a finite number"
//   "A curvature of 0 is a straight line, not a circle"
//   "Only the first curvature may be negative: it is the circle that holds the others"
//   "A holding circle must be larger than the circles inside it"
//   "Circles of these curvatures cannot all touch each other"
//   "Three circles of these curvatures have no circle round them that touches all three"
// (and the area's error of CheckArea).
Scene ApollonianScene(const ApollonianParameters& parameters, const TemplateArea& area = {});
