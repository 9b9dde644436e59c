#pragma once

#include "raster/view_transform.h"

#include <ostream>

// A rectangle of the scene, in window pixels.
struct SceneRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

bool operator==(const SceneRect& a, const SceneRect& b);
std::ostream& operator<<(std::ostream& out, const SceneRect& rect);

// Where a rectangle of the scene lands in a picture of width by height
// pixels: scaled to fit with its aspect ratio kept, and centred.
// picture x = (scene x - region.left) * scale + marginX, and so for y.
struct ViewFit {
    SceneRect region;
    double scale = 1;
    double marginX = 0;
    double marginY = 0;

    double X(double sceneX) const { return (sceneX - region.left) * scale + marginX; }
    double Y(double sceneY) const { return (sceneY - region.top) * scale + marginY; }
};

// The region must have an area, the picture at least one pixel.
ViewFit FitView(const SceneRect& region, int width, int height);

// The fit as the window's view: x * scale + offset. The batch's `view` of a
// rectangle and render's still of it both map circles through it, so the
// zoomed window and the still are one picture.
ViewTransform ViewTransformOf(const ViewFit& fit);
