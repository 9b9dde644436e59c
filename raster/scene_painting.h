#pragma once

// Drawing circles onto a canvas, apart from the window: the window's repaint,
// a tick, and renderers of a scene at another scale or in another format
// share it. A target here is anything with the drawing state and the Ellipse
// of Canvas: Pen()->SetColor, Brush()->SetStyle and SetColor, Ellipse.

#include "geometry/Unit5.h"
#include "raster/canvas.h"

#include <deque>
#include <optional>
#include <type_traits>

// The outline in the circle's colour; a filled circle is filled in it too.
// Leaves the brush clear and the pen in the circle's colour.
template <typename Target>
void PaintCircle(Target& canvas, const circle& c) {
    canvas.Pen()->SetColor(c.colour);
    canvas.Brush()->SetStyle(BrushStyle::Clear);
    if (c.fill)
        canvas.Brush()->SetColor(c.colour);  // makes the brush solid
    // Under a view the circle itself is scaled, not its truncated box, so a
    // deep zoom keeps it where the geometry puts it.
    if constexpr (std::is_same_v<Target, Canvas>) {
        if (!canvas.View().IsActualSize()) {
            canvas.DeviceEllipse(canvas.View().SurfaceCircleBox(c.centre.x, c.centre.y, c.radius,
                                                                canvas.SurfaceWidth(), canvas.SurfaceHeight()));
            canvas.Brush()->SetStyle(BrushStyle::Clear);
            return;
        }
    }
    const IntRect box = BoundingRect(c);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas.Brush()->SetStyle(BrushStyle::Clear);
}

// Every circle in list order, so a later circle covers an earlier one.
template <typename Target>
void PaintScene(Target& canvas, const std::deque<circle>& circles) {
    for (const circle& c : circles)
        PaintCircle(canvas, c);
}

// What painting circles leaves in a canvas's pen and brush: the colour of the
// last circle painted, and of the last filled one. Circles recorded apart (on
// another thread) leave it here instead, and it is put on the canvas after.
struct PaintedColours {
    std::optional<Colour> pen;
    std::optional<Colour> brush;

    void Add(const circle& c) {
        pen = c.colour;
        if (c.fill)
            brush = c.colour;
    }
    // Painting `later` after these.
    void Continue(const PaintedColours& later) {
        if (later.pen)
            pen = later.pen;
        if (later.brush)
            brush = later.brush;
    }
    // The canvas as PaintCircle on each of the circles would leave it.
    void LeaveOn(Canvas& canvas) const {
        if (!pen)
            return;
        canvas.Pen()->SetColor(*pen);
        if (brush)
            canvas.Brush()->SetColor(*brush);
        canvas.Brush()->SetStyle(BrushStyle::Clear);
    }
};

// PaintCircle into a recording, its pen and brush left in `colours`.
inline void RecordCircle(EllipseRecording& recording, PaintedColours& colours, const circle& c) {
    colours.Add(c);
    const std::uint32_t pixel = ToSurfacePixel(c.colour);
    if (!recording.View().IsActualSize()) {
        const EllipseRecording::Bands& surface = recording.Layout();
        recording.DeviceEllipse(
            recording.View().SurfaceCircleBox(c.centre.x, c.centre.y, c.radius, surface.width, surface.height),
            pixel, c.fill, pixel);
        return;
    }
    const IntRect box = BoundingRect(c);
    recording.Ellipse(box.Left, box.Top, box.Right, box.Bottom, pixel, c.fill, pixel);
}
