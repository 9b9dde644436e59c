#include "platform/canvas.h"

#include "platform/ellipse_raster.h"

#include <QImage>

#include <algorithm>

namespace {

bool HasPixels(const QImage* image) { return image != nullptr && !image->isNull(); }

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / sizeof(std::uint32_t))};
}

}  // namespace

TCanvas::TCanvas(QImage* surface) : surface_(surface) {}

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (!HasPixels(surface_))
        return;
    RasterizeEllipse(SurfaceOf(*surface_), left, top, right, bottom, ToSurfacePixel(pen_.Color()),
                     brush_.Style() == bsSolid, ToSurfacePixel(brush_.Color()));
    AddDamage({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!HasPixels(surface_) || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height())
        return -1;
    return FromSurfacePixel(reinterpret_cast<const std::uint32_t*>(surface_->constScanLine(y))[x]);
}

void TCanvas::FillSurface(TColor color) {
    if (!HasPixels(surface_))
        return;
    const PixelSurface surface = SurfaceOf(*surface_);
    std::fill_n(surface.bits, static_cast<std::size_t>(surface.stride) * surface.height, ToSurfacePixel(color));
    AddDamage({0, 0, surface.width, surface.height});
}

TRect TCanvas::TakeDamage() {
    const TRect damage = damage_;
    damage_ = TRect{};
    return damage;
}

void TCanvas::AddDamage(const TRect& area) {
    // Clipped to the surface; the sides of an ellipse box may lie anywhere.
    const TRect clipped{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, surface_->width()),
                        std::min(area.Bottom, surface_->height())};
    if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top)
        return;
    if (damage_.Right <= damage_.Left || damage_.Bottom <= damage_.Top) {
        damage_ = clipped;
        return;
    }
    damage_ = {std::min(damage_.Left, clipped.Left), std::min(damage_.Top, clipped.Top),
               std::max(damage_.Right, clipped.Right), std::max(damage_.Bottom, clipped.Bottom)};
}

std::uint32_t ToSurfacePixel(TColor color) {
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    const std::uint32_t red = rgb & 0xFFu;
    const std::uint32_t green = (rgb >> 8) & 0xFFu;
    const std::uint32_t blue = (rgb >> 16) & 0xFFu;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

TColor FromSurfacePixel(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFFu;
    const std::uint32_t green = (pixel >> 8) & 0xFFu;
    const std::uint32_t blue = pixel & 0xFFu;
    return static_cast<TColor>(blue << 16 | green << 8 | red);
}
