#include "platform/canvas.h"

#include "platform/ellipse_raster.h"
#include "platform/worker_pool.h"

#include <QImage>

#include <algorithm>
#include <cwchar>

namespace {

// Below this much work (rows covered, see recordedWork_) the calling thread
// draws alone: waking the workers would cost more than it saves (measured on
// a busy 15-core machine: 2000 small circles, about 16,000 rows, took 0.11 ms
// alone and 0.14 ms on 15 threads; 4000 took 0.22 and 0.18 ms).
constexpr std::int64_t kSharedWork = 16384;

bool HasPixels(const QImage* image) { return image != nullptr && !image->isNull(); }

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / sizeof(std::uint32_t))};
}

}  // namespace

TCanvas::TCanvas(QImage* surface) { SetSurface(surface); }

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const std::int32_t firstRow = std::max(std::min(top, bottom), 0);
    const std::int32_t endRow = std::min(std::max(top, bottom), height_);
    if (endRow <= firstRow || std::min(left, right) >= width_ || std::max(left, right) <= 0)
        return;  // nothing of it on the surface
    recorded_.push_back({left, top, right, bottom, ToSurfacePixel(pen_.Color()), ToSurfacePixel(brush_.Color()),
                         brush_.Style() == bsSolid});
    recordedWork_ += endRow - firstRow + 1;
    AddDamage({std::min(left, right), firstRow, std::max(left, right), endRow});
}

void TCanvas::Flush() {
    if (recorded_.empty())
        return;
    WorkerPool& pool = WorkerPool::Shared();
    DrawInBands(recordedWork_ < kSharedWork ? 1 : std::size_t(pool.Threads()));
    recorded_.clear();
    recordedWork_ = 0;
}

void TCanvas::DrawInBands(std::size_t bands) {
    const PixelSurface surface = SurfaceOf(*surface_);
    WorkerPool::Shared().Run(bands, [&](std::size_t band) {
        const WorkerPool::Range rows = WorkerPool::Split(std::size_t(surface.height), bands, band);
        const auto first = std::int64_t(rows.begin);
        const auto end = std::int64_t(rows.end);
        const PixelSurface part{surface.bits + first * surface.stride, surface.width, int(end - first),
                                surface.stride};
        for (const RecordedEllipse& e : recorded_) {
            if (std::max(e.top, e.bottom) <= first || std::min(e.top, e.bottom) >= end)
                continue;
            // The band's rows counted from its own top: the same rows of the
            // same disc.
            RasterizeEllipseWide(part, e.left, e.top - first, e.right, e.bottom - first, e.outlinePixel, e.filled,
                                 e.fillPixel);
        }
    });
}

TColor TCanvas::Pixel(int x, int y) {
    if (!HasPixels(surface_) || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height())
        return -1;
    Flush();
    return FromSurfacePixel(reinterpret_cast<const std::uint32_t*>(surface_->constScanLine(y))[x]);
}

void TCanvas::FillSurface(TColor color) {
    if (!HasPixels(surface_))
        return;
    // Every pixel is replaced: what was recorded would not show.
    recorded_.clear();
    recordedWork_ = 0;
    const PixelSurface surface = SurfaceOf(*surface_);
    std::wmemset(reinterpret_cast<wchar_t*>(surface.bits), static_cast<wchar_t>(ToSurfacePixel(color)),
                 static_cast<std::size_t>(surface.stride) * surface.height);
    AddDamage({0, 0, surface.width, surface.height});
}

QImage* TCanvas::Surface() {
    Flush();
    return surface_;
}

void TCanvas::SetSurface(QImage* surface) {
    // The new surface is drawn anew by the repaint that follows.
    recorded_.clear();
    recordedWork_ = 0;
    surface_ = surface;
    // Kept at hand for the recording; a surface changes its size only by
    // being set again.
    width_ = HasPixels(surface) ? surface->width() : 0;
    height_ = HasPixels(surface) ? surface->height() : 0;
}

TRect TCanvas::TakeDamage() {
    Flush();
    const TRect damage = damage_;
    damage_ = TRect{};
    return damage;
}

void TCanvas::AddDamage(const TRect& area) {
    // Clipped to the surface; the sides of an ellipse box may lie anywhere.
    const TRect clipped{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width_),
                        std::min(area.Bottom, height_)};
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
