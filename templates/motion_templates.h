#pragma once

// The four kinds of motion as scenes: the movers of motion_movers.h placed
// in the drawing area, with a field of filled discs that shows the motion.
// The elliptic, hyperbolic and loxodromic kinds turn and push about the two
// fixed points of MotionFixedPoints; the parabolic kind drifts about the
// centre of the area.

#include "geometry/Unit5.h"
#include "scene/scene.h"
#include "templates/template_scene.h"

enum class MotionKind { Elliptic, Parabolic, Hyperbolic, Loxodromic };

struct MotionParameters {
    MotionKind kind = MotionKind::Elliptic;
    // Degrees a tick (elliptic, loxodromic): more than 0, less than 180.
    double turn = 2;
    // The factor a tick (hyperbolic, loxodromic): greater than 1, at most 2.
    double factor = 1.01;
    // Pixels a tick (parabolic): more than 0, at most 20.
    double step = 2;
};

// The two fixed points, a third of the area's width apart across its middle,
// the source first; and the parabolic kind's fixed point (the centre), the
// direction of its shrinking circles (up) and its reference diameter (half
// the smaller side).
struct MotionFrame {
    point2 source;
    point2 sink;
    point2 centre;
    point2 up;
    double diameter;
};
MotionFrame MotionFixedPoints(const TemplateArea& area);

// Raises Exception, and makes nothing, for parameters outside their ranges:
//   "The turn must be more than 0 and less than 180 degrees"
//   "The factor must be greater than 1 and at most 2"
//   "The step must be more than 0 and at most 20 pixels"
// (and the area's error of CheckArea).
Scene MotionScene(const MotionParameters& parameters, const TemplateArea& area = {});
