#pragma once

// Drawing circles onto a canvas, apart from the window: the window's repaint,
// a tick, and renderers of a scene at another scale or in another format
// share it. A canvas here is anything with the drawing state and the Ellipse
// of TCanvas: Pen()->SetColor, Brush()->SetStyle and SetColor, Ellipse.

#include "geometry/Unit5.h"
#include "platform/canvas.h"

#include <deque>

// The outline in the circle's colour; a filled circle is filled in it too.
// Leaves the brush clear and the pen in the circle's colour.
template <typename Canvas>
void PaintCircle(Canvas& canvas, const circle& c) {
    canvas.Pen()->SetColor(c.colour);
    canvas.Brush()->SetStyle(bsClear);
    if (c.fill)
        canvas.Brush()->SetColor(c.colour);  // makes the brush solid
    const TRect box = BoundingRect(c);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas.Brush()->SetStyle(bsClear);
}

// Every circle in list order, so a later circle covers an earlier one.
template <typename Canvas>
void PaintScene(Canvas& canvas, const std::deque<circle>& circles) {
    for (const circle& c : circles)
        PaintCircle(canvas, c);
}
