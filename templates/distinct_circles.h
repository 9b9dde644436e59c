#pragma once

// Circles held once, to within rounding: two circles are the same when their
// centres' coordinates and their radii each differ by at most 1e-9 (1 + r),
// r the larger radius, in a frame whose unit is the size of the figure; so
// tiny circles far below a pixel of it are told apart no better than that.

#include "geometry/Unit5.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

bool SameCircle(const circle& a, const circle& b);

class DistinctCircles {
public:
    // `largestRadius` bounds the radii it will be given.
    explicit DistinctCircles(double largestRadius);

    // Whether c is new; a new circle is held from then on.
    bool Insert(const circle& c);

private:
    using Cell = std::pair<std::int64_t, std::int64_t>;
    Cell CellOf(const point2& p) const;

    // No two same circles lie further apart than a cell.
    double cell_;
    std::map<Cell, std::vector<circle>> held_;
};
