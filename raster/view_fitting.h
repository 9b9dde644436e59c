#pragma once

#include "geometry/Unit5.h"
#include "raster/view_transform.h"

#include <deque>

// The pixels "Zoom to fit" leaves free on every side of the window.
constexpr double kFitMargin = 16;
// A circle more than this many times the window's larger side across is left
// out of the fit: a nearly straight arc would shrink everything else to a dot.
constexpr double kFitIgnoredSize = 100;

// The view that shows the bounding box of the circles in a window of width
// by height device pixels (see FitBox), leaving out the huge circles above
// (measured in scene pixels, so fitting twice gives the same view); `view`
// as it is when no circle is left.
ViewTransform FitCircles(const std::deque<circle>& circles, const ViewTransform& view, int width, int height);
