#pragma once

// The window fixture and the circle builder, with what the motion tests add.

#include "support/circle_builder.h"
#include "support/window_fixture.h"

#include <cmath>

inline bool IsFinite(const circle& c) {
    return std::isfinite(c.centre.x) && std::isfinite(c.centre.y) && std::isfinite(c.radius);
}
