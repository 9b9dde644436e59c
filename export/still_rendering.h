#pragma once

#include "export/scene_view.h"
#include "geometry/Unit5.h"
#include "values/colour.h"

#include <QImage>

#include <deque>

class WorkerPool;

// The circles as a repaint of the window draws them (erased to the
// background, then every circle in list order with a one-pixel outline and
// its fill), of the region fitted into a picture of width by height pixels.
// Every circle is mapped as the window under the same view maps it (see
// ViewTransform::CircleBox), so a zoomed picture shows each circle where the
// geometry puts it and equals the zoomed window; boxes beyond 32-bit sides
// are drawn in 64 bits. Raises Exception("A circle is too large to draw at
// this scale") for a box side beyond 2^62 or a box more than 2^62 pixels
// across.
QImage RenderStill(const std::deque<circle>& circles, Colour background, const ViewFit& view, int width,
                   int height, WorkerPool& pool);
