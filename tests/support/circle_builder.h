#pragma once

// A circle spelt with named fields, so that no reader has to remember an
// argument order:
//
//   CircleAt(300, 190).Radius(20).Colour(kRed).Filled().Path("01")
//
// Unnamed fields keep the values of a new circle: radius 0, black, not
// filled, no path.

#include "geometry/Unit5.h"

#include <string>

struct CircleAt : circle {
    CircleAt(double x, double y) : circle(x, y, 0) {}

    CircleAt& Radius(double r) {
        radius = r;
        return *this;
    }
    CircleAt& Colour(Colour c) {
        colour = c;
        return *this;
    }
    CircleAt& Filled(bool filled = true) {
        fill = filled;
        return *this;
    }
    CircleAt& Path(const std::string& word) {
        path = word;
        return *this;
    }
};
