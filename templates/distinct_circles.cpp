/*
 * Sorts circles by centre into square cells as wide as the largest tolerance, so a new circle is
 * compared only with those in the nine cells around it.
 */
#include "templates/distinct_circles.h"

#include <algorithm>
#include <cmath>

namespace {

double Tolerance(double radius) { return 1e-9 * (1 + radius); }

}  // namespace

bool SameCircle(const circle& a, const circle& b) {
    const double tolerance = Tolerance(std::max(a.radius, b.radius));
    return std::fabs(a.centre.x - b.centre.x) <= tolerance && std::fabs(a.centre.y - b.centre.y) <= tolerance &&
           std::fabs(a.radius - b.radius) <= tolerance;
}

// A radius above `largestRadius` would have a tolerance wider than a cell, and its duplicate could
// lie beyond the neighbouring cells.
DistinctCircles::DistinctCircles(double largestRadius) : cell_(Tolerance(largestRadius)) {}

DistinctCircles::Cell DistinctCircles::CellOf(const point2& p) const {
    return {static_cast<std::int64_t>(std::floor(p.x / cell_)), static_cast<std::int64_t>(std::floor(p.y / cell_))};
}

bool DistinctCircles::Insert(const circle& c) {
    const Cell home = CellOf(c.centre);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            // Looks up with find, as operator[] would add an empty cell for each miss.
            const auto found = held_.find({home.first + dx, home.second + dy});
            if (found == held_.end())
                continue;
            for (const circle& other : found->second)
                if (SameCircle(c, other))
                    return false;
        }
    held_[home].push_back(c);
    return true;
}
