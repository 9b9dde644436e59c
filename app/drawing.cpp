#include "app/Unit1.h"

#include "raster/scene_painting.h"

void TForm1::DrawCircle(const circle& c) { PaintCircle(*canvas, c); }

// The window has already been erased to its colour. While the animation runs
// the repaint leaves it blank: "go" and the per-tick refresh clear it this way.
void TForm1::OnPaint(TObject* /*Sender*/) {
    if (running)
        return;
    PaintScene(*canvas, circles);
    // The repaint leaves the working circle holding the last circle it drew.
    if (!circles.empty())
        current = circles.back();
}
