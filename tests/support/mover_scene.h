#pragma once

// The scene the mover tests share: mirrors close to each other at the head of
// the list, so every composition of their inversions stays bounded, then
// ordinary small circles; and the images the movers give.

#include "support/circle_builder.h"
#include "support/colour_names.h"

#include <cmath>
#include <cstddef>
#include <deque>

inline std::deque<circle> MoverScene(std::size_t count) {
    const std::deque<circle> all = {
        CircleAt(400, 190).Radius(150),
        CircleAt(430, 190).Radius(160),
        CircleAt(380, 170).Radius(140),
        CircleAt(420, 210).Radius(155),
        CircleAt(300, 100).Radius(20).Colour(kRed).Filled(),
        CircleAt(500, 250).Radius(30).Colour(kGreen).Filled(),
        CircleAt(450, 150).Radius(10),
    };
    return std::deque<circle>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
}

inline circle MovedByTwo(const std::deque<circle>& scene, const circle& c) {
    return InvertCircle(scene[1], InvertCircle(scene[0], c));
}

inline circle MovedByFour(const std::deque<circle>& scene, const circle& c) {
    return InvertCircle(scene[3], InvertCircle(scene[2], MovedByTwo(scene, c)));
}

inline bool IsFinite(const circle& c) {
    return std::isfinite(c.centre.x) && std::isfinite(c.centre.y) && std::isfinite(c.radius);
}
