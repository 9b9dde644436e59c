/*
 * Gathers the bounding box of the circles small enough to count and hands it to FitBox.
 */
#include "raster/view_fitting.h"

#include <algorithm>
#include <cmath>
#include <limits>

ViewTransform FitCircles(const std::deque<circle>& circles, const ViewTransform& view, int width, int height) {
    // Half the size, as it is compared with radii: an 800 by 600 window gives 40000.
    const double ignoredRadius = kFitIgnoredSize * std::max(width, height) / 2.0;
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const circle& c : circles) {
        const double r = std::fabs(c.radius);
        // Written as a negation so that a NaN radius is skipped too.
        if (!(r <= ignoredRadius) || !std::isfinite(c.centre.x) || !std::isfinite(c.centre.y))
            continue;
        left = std::min(left, c.centre.x - r);
        top = std::min(top, c.centre.y - r);
        right = std::max(right, c.centre.x + r);
        bottom = std::max(bottom, c.centre.y + r);
    }
    // Still infinity against minus infinity when no circle was kept.
    if (!(left <= right))
        return view;
    return FitBox(view, left, top, right, bottom, width, height, kFitMargin);
}
