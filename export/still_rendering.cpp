#include "export/still_rendering.h"

#include "raster/canvas.h"
#include "raster/ellipse_raster.h"
#include "raster/view_transform.h"
#include "text/exceptions.h"

QImage RenderStill(const std::deque<circle>& circles, Colour background, const ViewFit& fit, int width,
                   int height, WorkerPool& pool) {
    QImage picture(width, height, QImage::Format_RGB32);
    // QImage is left null when its pixels cannot be allocated.
    if (picture.isNull())
        throw Exception("Out of memory");
    Canvas canvas(&picture, pool);
    canvas.FillSurface(background);
    const ViewTransform view = ViewTransformOf(fit);
    for (const circle& c : circles) {
        // Mapped through the view even at its identity: a box beyond 32-bit
        // sides is drawn where the circle is, not cut to the low bits.
        const DeviceBox box = view.CircleBox(c.centre.x, c.centre.y, c.radius);
        if (!WithinWideReach(box.left, box.top, box.right, box.bottom))
            throw Exception("A circle is too large to draw at this scale");
        canvas.Pen()->SetColor(c.colour);
        canvas.Brush()->SetStyle(BrushStyle::Clear);
        if (c.fill)
            canvas.Brush()->SetColor(c.colour);
        canvas.DeviceEllipse(box);
    }
    canvas.Flush();
    return picture;
}
