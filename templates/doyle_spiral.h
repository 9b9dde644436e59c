#pragma once

// A Doyle spiral: the packing in which every circle touches six others, the
// orbit of one circle under two commuting maps z -> a z and z -> b z. The
// circle centred at 1 of radius r touches those at a and b, which touch each
// other (and so, scaled, the six at a, b, b/a, 1/a, 1/b, a/b; a circle's
// radius is r times the distance of its centre from 0), and the lattice closes up
// into P + Q arms: a^P b^Q = 1, the P-th power of a and the Q-th of b making
// one full turn. The two spiral centres 0 and infinity are mapped by a Möbius
// transformation to two points in the drawing area (the source at 30 % of its
// width, the sink at 70 %, both halfway down); the circles that come out
// smaller than half a pixel or larger than four times the area are left out.
//
// Its movers are the four loxodromic ones that multiply by a^(1 / steps) in
// the spiral's frame: `steps` ticks carry the spiral onto itself, every
// circle onto its neighbour along one arm.
//
// The scene: the four movers, then the circles arm by arm.

#include "scene/scene.h"
#include "templates/mobius.h"
#include "templates/template_scene.h"

struct DoyleParameters {
    // Each from 1 to 30, not both 1.
    int p = 5;
    int q = 8;
    // Ticks to carry the spiral onto itself: from 1 to 1000.
    int steps = 24;
};

// The spiral's two multipliers and the radius of the circle at 1.
struct DoyleShape {
    Complex a;
    Complex b;
    double r;
};

// Raises Exception, and makes nothing:
//   "The numbers of a Doyle spiral must be from 1 to 30"
//   "No Doyle spiral has the numbers 1 and 1"
//   "The steps must be from 1 to 1000"
// (and the area's error of CheckArea, for the scene).
DoyleShape DoyleSpiralShape(int p, int q);
Scene DoyleSpiralScene(const DoyleParameters& parameters, const TemplateArea& area = {});
