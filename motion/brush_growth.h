#pragma once

// The two commands that change the list between ticks: Brush + grows the
// pattern by one generation, Path exchanges the first two circles.

#include "raster/canvas.h"
#include "scene/scene.h"

#include <cstddef>

// Brush + grows the list only while it is this small, so one click can at
// most double it to 6000.
constexpr std::size_t kGrowthCap = 3000;

// One generation: each circle with a visible word adds its image, drawn at
// once, to the end of the list; the circles already there stay where they
// are. Hidden words are read too (a bad character still stops the pass); only
// their image is dropped. A list longer than kGrowthCap is left as it is.
void GrowBrush(Scene& scene, Canvas& canvas);

// "Path": exchanging the first two circles changes what the digits 0 and 1 of
// every word name, and which circles "go" takes as the first two movers.
// Fewer than two circles raise the list range error.
void ExchangeFirstTwo(Scene& scene);
