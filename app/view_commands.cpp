#include "app/Unit1.h"

#include "app/drawing_area.h"

#include "raster/view_fitting.h"
#include "raster/view_transform.h"

#include <cstddef>
#include <deque>

void TForm1::ZoomIn(TObject* /*Sender*/) {
    const DrawingArea area = DrawingAreaOf(*this);
    SetView(ZoomedAbout(View(), ViewTransform::kNotch, area.width / 2.0, area.height / 2.0));
}

void TForm1::ZoomOut(TObject* /*Sender*/) {
    const DrawingArea area = DrawingAreaOf(*this);
    SetView(ZoomedAbout(View(), 1 / ViewTransform::kNotch, area.width / 2.0, area.height / 2.0));
}

void TForm1::ActualSize(TObject* /*Sender*/) { SetView(ViewTransform{}); }

// What the window shows is fitted: while the movers animate, the ticks draw
// only the circles after the movers, and the repaint leaves the movers out.
void TForm1::ZoomToFit(TObject* /*Sender*/) {
    const DrawingArea area = DrawingAreaOf(*this);
    const bool moversHidden =
        running && scene.pathTotal <= 3 && scene.moverCount > 0 &&
        static_cast<std::size_t>(scene.moverCount) < scene.circles.size();
    if (!moversHidden) {
        SetView(FitCircles(scene.circles, View(), area.width, area.height));
        return;
    }
    const std::deque<circle> moved(scene.circles.begin() + scene.moverCount, scene.circles.end());
    SetView(FitCircles(moved, View(), area.width, area.height));
}
