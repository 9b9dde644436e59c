#include "app/Unit1.h"

#include "motion/scene_tick.h"
#include "raster/scene_painting.h"

void TForm1::DrawCircle(const circle& c) { PaintCircle(*canvas, c); }

// The window has already been erased to its colour.
void TForm1::OnPaint(TObject* /*Sender*/) {
    if (running && repaintShowsMotion)
        PaintMotion(scene, *canvas);
    else
        RepaintScene(scene, *canvas, running);
}

void TForm1::OnViewChange(TObject* /*Sender*/) {
    if (running && Timer1->Enabled())
        repaintShowsMotion = true;
    ShowState();
}
