#include "export/still_rendering.h"

#include "raster/scene_painting.h"
#include "raster/canvas.h"
#include "raster/ellipse_raster.h"
#include "text/exceptions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

circle Scaled(const circle& c, const ViewFit& view) {
    circle scaled = c;
    scaled.centre = {view.X(c.centre.x), view.Y(c.centre.y)};
    scaled.radius = c.radius * view.scale;
    return scaled;
}

// The box of a scaled circle, its sides truncated toward zero as
// BoundingRect truncates them, in 64 bits.
struct WideBox {
    std::int64_t left, top, right, bottom;
};

bool WithinWideSides(double side) { return std::fabs(side) < static_cast<double>(kWideSideLimit); }

WideBox WideBoundingBox(const circle& c) {
    const double x = c.centre.x, y = c.centre.y, r = c.radius;
    if (!WithinWideSides(x - r) || !WithinWideSides(x + r) || !WithinWideSides(y - r) || !WithinWideSides(y + r))
        throw Exception("A circle is too large to draw at this scale");
    const WideBox box{static_cast<std::int64_t>(x - r), static_cast<std::int64_t>(y - r),
                      static_cast<std::int64_t>(x + r), static_cast<std::int64_t>(y + r)};
    const auto side = [](std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; };
    if (side(box.left, box.right) > kWideBoxLimit || side(box.top, box.bottom) > kWideBoxLimit)
        throw Exception("A circle is too large to draw at this scale");
    return box;
}

bool FitsNarrowSides(const WideBox& box) {
    const auto fits = [](std::int64_t side) {
        return side >= std::numeric_limits<std::int32_t>::min() && side <= std::numeric_limits<std::int32_t>::max();
    };
    return fits(box.left) && fits(box.top) && fits(box.right) && fits(box.bottom);
}

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / sizeof(std::uint32_t))};
}

}  // namespace

QImage RenderStill(const std::deque<circle>& circles, TColor background, const ViewFit& view, int width,
                   int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // QImage is left null when its pixels cannot be allocated.
    if (picture.isNull())
        throw Exception("Out of memory");
    TCanvas canvas(&picture);
    canvas.FillSurface(background);
    for (const circle& c : circles) {
        const circle scaled = Scaled(c, view);
        const WideBox box = WideBoundingBox(scaled);
        if (FitsNarrowSides(box)) {
            PaintCircle(canvas, scaled);
            continue;
        }
        // Beyond 32-bit sides the canvas cannot take the box: it is drawn at
        // once in wider arithmetic, after what the canvas holds so far, so the
        // list order stays.
        const std::uint32_t pixel = ToSurfacePixel(c.colour);
        RasterizeEllipseWide(SurfaceOf(*canvas.Surface()), box.left, box.top, box.right, box.bottom, pixel, c.fill,
                             pixel);
    }
    canvas.Flush();
    return picture;
}
