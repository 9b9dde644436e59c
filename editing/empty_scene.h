#pragma once

// The scene "New" starts: a white window and two movers, no other circle.

#include "geometry/Unit5.h"
#include "scene/scene.h"

// The fixed points of the movers' turn lie kMoverSpan to either side of
// `middle` (in scene pixels); each tick turns the plane by kMoverTurn
// degrees about them. Two circles through both points that meet at half
// that angle make the turn: the first has the two points as its diameter,
// the second's centre lies below by kMoverSpan * tan(half the turn).
constexpr double kMoverSpan = 100;
constexpr double kMoverTurn = 2;

Scene EmptyScene(point2 middle);
