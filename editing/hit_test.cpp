/*
 * Picks circles by comparing a point or a rectangle with each centre and the absolute value of the
 * radius, so a negative radius counts by its size. Both searches answer with places in the list,
 * which hold only until the list changes.
 */
#include "editing/hit_test.h"

#include <algorithm>
#include <cmath>
#include <ostream>

bool operator==(const CircleHit& a, const CircleHit& b) { return a.place == b.place && a.onOutline == b.onOutline; }

std::ostream& operator<<(std::ostream& out, const CircleHit& hit) {
    return out << "circle " << hit.place << (hit.onOutline ? " on its outline" : " inside");
}

std::optional<CircleHit> TopmostCircleAt(const std::deque<circle>& circles, point2 point, double tolerance) {
    // Counts down from the last place; the test before the decrement keeps the unsigned index from
    // wrapping, also for an empty list.
    for (std::size_t place = circles.size(); place-- > 0;) {
        const circle& c = circles[place];
        const double distance = std::hypot(point.x - c.centre.x, point.y - c.centre.y);
        const bool onOutline = std::abs(distance - std::abs(c.radius)) <= tolerance;
        // With radius 10 and tolerance 3, a distance of 12 is on the outline, 6 is inside, and 14
        // goes on to the circle beneath.
        if (onOutline || distance <= std::abs(c.radius))
            return CircleHit{place, onOutline};
    }
    return std::nullopt;
}

std::vector<std::size_t> CirclesInRectangle(const std::deque<circle>& circles, point2 a, point2 b) {
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    std::vector<std::size_t> inside;
    for (std::size_t place = 0; place < circles.size(); ++place) {
        const circle& c = circles[place];
        const double r = std::abs(c.radius);
        if (c.centre.x - r >= left && c.centre.x + r <= right && c.centre.y - r >= top && c.centre.y + r <= bottom)
            inside.push_back(place);
    }
    return inside;
}
