#pragma once

// What the figure tests share: which circles touch, and the circles after
// ticks of the scene's own movers.
//
// Two circles touch when the distance of their centres is the sum of their
// radii (outside each other) or the difference (one inside the other) within
// `tolerance` times the smaller radius.

#include "geometry/Unit5.h"
#include "motion/circle_motion.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>

// Every touch of a figure built exactly holds to this part of the smaller
// radius: a double carries 16 digits, and the figures lose at most a few of
// them to their inversions and to the fit into the window.
constexpr double kTouchTolerance = 1e-9;

inline bool Touch(const circle& a, const circle& b, double tolerance = kTouchTolerance) {
    const double d = Length(a.centre - b.centre);
    const double slack = tolerance * std::min(a.radius, b.radius);
    return std::fabs(d - (a.radius + b.radius)) <= slack || std::fabs(d - std::fabs(a.radius - b.radius)) <= slack;
}

// The touching pairs among circles[from] onward.
inline int CountTouches(const std::deque<circle>& circles, std::size_t from, double tolerance = kTouchTolerance) {
    int touches = 0;
    for (std::size_t i = from; i < circles.size(); ++i)
        for (std::size_t j = i + 1; j < circles.size(); ++j)
            touches += Touch(circles[i], circles[j], tolerance) ? 1 : 0;
    return touches;
}

// The circles from moverCount on after `ticks` ticks of the movers at the
// head of the scene, as "go" and the tick would move them.
inline std::deque<circle> AfterTicks(const Scene& scene, int ticks) {
    circle movers[4];
    for (int i = 0; i < 4 && i < static_cast<int>(scene.circles.size()); ++i)
        movers[i] = scene.circles[i];
    std::deque<circle> moved(scene.circles.begin() + scene.moverCount, scene.circles.end());
    for (int tick = 0; tick < ticks; ++tick)
        for (circle& c : moved) {
            const Carried carried = MoveByMovers(c, movers, scene.moverCount);
            if (carried.error)
                std::rethrow_exception(carried.error);
            c = carried.image;
        }
    return moved;
}
