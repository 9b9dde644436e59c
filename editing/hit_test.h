#pragma once

// Which circles a point or a rectangle of the scene picks, in scene
// coordinates (the window turns its pixels into them through the view, so
// that picking works at any zoom and on any screen).

#include "geometry/Unit5.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

struct CircleHit {
    std::size_t place = 0;
    // The point is within the tolerance of the outline: a drag there resizes.
    bool onOutline = false;
};

bool operator==(const CircleHit& a, const CircleHit& b);
std::ostream& operator<<(std::ostream& out, const CircleHit& hit);

// The topmost circle at the point: the last in list order whose disc holds
// it or whose outline passes within `tolerance` (in scene units: three
// pixels of the window divided by the view's scale). Filled or not, a disc
// counts whole.
std::optional<CircleHit> TopmostCircleAt(const std::deque<circle>& circles, point2 point, double tolerance);

// The places, in list order, of the circles lying wholly inside the
// rectangle with corners a and b (in any order), as a rubber band selects.
std::vector<std::size_t> CirclesInRectangle(const std::deque<circle>& circles, point2 a, point2 b);
