#include "raster/canvas.h"

#include "raster/ellipse_raster.h"
#include "threads/worker_pool.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <iterator>
#include <utility>

namespace {

// Below this much work (rows covered, see recordedWork_) the calling thread
// draws alone: waking the workers would cost more than it saves.
constexpr std::int64_t kSharedWork = 16384;
// From this many times the surface's pixels in the boxes of filled ellipses
// on, a batch is drawn back to front.
constexpr std::int64_t kOverdrawnBackToFront = 4;
// A batch with outlines too, from this many pixels of filled boxes for each
// row drawn on: back to front skips the pixels a later disc covers, but costs
// each outline a test of every pixel it would write.
constexpr std::int64_t kMixedBoxPixelsPerRow = 64;

bool HasPixels(const QImage* image) { return image != nullptr && !image->isNull(); }

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / sizeof(std::uint32_t))};
}

}  // namespace

Canvas::Canvas(QImage* surface, WorkerPool& pool) : pool_(pool) { SetSurface(surface); }

void Canvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (recorded_.empty())
        recorded_.push_back(std::move(NewRecordings(1).front()));
    EllipseRecording& last = recorded_.back();
    const std::int64_t work = last.Work();
    last.Ellipse(left, top, right, bottom, ToSurfacePixel(pen_.Color()), brush_.Style() == BrushStyle::Solid,
                 ToSurfacePixel(brush_.Color()));
    recordedWork_ += last.Work() - work;
}

void Canvas::DeviceEllipse(const DeviceBox& box) {
    if (recorded_.empty())
        recorded_.push_back(std::move(NewRecordings(1).front()));
    EllipseRecording& last = recorded_.back();
    const std::int64_t work = last.Work();
    last.DeviceEllipse(box, ToSurfacePixel(pen_.Color()), brush_.Style() == BrushStyle::Solid, ToSurfacePixel(brush_.Color()));
    recordedWork_ += last.Work() - work;
    damage_ = UnionOf(damage_, last.Damage());
}

std::vector<EllipseRecording> Canvas::NewRecordings(std::size_t count) {
    const EllipseRecording::Bands bands = CurrentBands();
    // The last batch's recordings in its own order: part i fills again the
    // one that part i filled the last time, whose memory is in the cache of
    // the thread that takes part i.
    const auto reused = std::ptrdiff_t(std::min(count, spare_.size()));
    std::vector<EllipseRecording> recordings(std::make_move_iterator(spare_.end() - reused),
                                             std::make_move_iterator(spare_.end()));
    spare_.erase(spare_.end() - reused, spare_.end());
    for (EllipseRecording& recording : recordings)
        recording = Refitted(std::move(recording), bands);
    while (recordings.size() < count)
        recordings.push_back(Refitted(EllipseRecording(bands), bands));
    return recordings;
}

void Canvas::Append(EllipseRecording&& recording) {
    if (recording.Empty())
        return;
    const EllipseRecording::Bands& bands = recording.Layout();
    const EllipseRecording::Bands current = CurrentBands();
    if (bands.width != current.width || bands.height != current.height || bands.count != current.count ||
        !(recording.View() == view_))
        return;  // made for another surface or view: nothing of it would be right on this one
    recordedWork_ += recording.Work();
    recorded_.push_back(std::move(recording));
}

void Canvas::Flush() {
    const std::size_t bands = PrepareDrawing();
    if (recordedWork_ < kSharedWork) {
        for (std::size_t band = 0; band < bands; ++band)
            DrawPart(band);
    } else {
        pool_.Run(bands, [this](std::size_t band) { DrawPart(band); });
    }
    FinishDrawing();
}

std::size_t Canvas::PrepareDrawing() {
    if ((recorded_.empty() && !pendingFill_) || !HasPixels(surface_))
        return 0;
    drawing_.surface = SurfaceOf(*surface_);
    // An erase alone is one pass over the surface, not worth cutting up.
    drawing_.bands = recorded_.empty() ? EllipseRecording::BandsOf(width_, height_, 1) : recorded_.front().Layout();
    drawing_.fill = pendingFill_;
    // A batch whose filled discs overlap many times over is drawn last to
    // first, each ellipse only where the later ones left the surface open.
    // An outline costs more to check against the cover than to draw, so a
    // batch with outlines is drawn so only when its discs' rows are long
    // enough to pay for that.
    bool allFilled = true;
    std::int64_t filledPixels = 0;
    for (const EllipseRecording& recording : recorded_) {
        allFilled = allFilled && recording.AllFilled();
        filledPixels += recording.FilledBoxPixels();
    }
    drawing_.backToFront =
        filledPixels >= kOverdrawnBackToFront * std::int64_t(drawing_.surface.width) * drawing_.surface.height &&
        (allFilled || filledPixels >= kMixedBoxPixelsPerRow * recordedWork_);
    return std::size_t(drawing_.bands.count);
}

void Canvas::DrawPart(std::size_t band) const {
    if (drawing_.fill) {
        const std::size_t first = band * std::size_t(drawing_.bands.bandRows);
        const std::size_t end =
            std::min(first + std::size_t(drawing_.bands.bandRows), std::size_t(drawing_.surface.height));
        const std::size_t stride = std::size_t(drawing_.surface.stride);
        std::wmemset(reinterpret_cast<wchar_t*>(drawing_.surface.bits + first * stride),
                     static_cast<wchar_t>(*drawing_.fill), (end - first) * stride);
    }
    if (!drawing_.backToFront) {
        for (const EllipseRecording& recording : recorded_)
            recording.DrawBand(drawing_.surface, int(band));
        return;
    }
    CoveredRows covers(drawing_.surface.width, drawing_.bands.bandRows);
    for (auto recording = recorded_.rbegin(); recording != recorded_.rend(); ++recording)
        if (recording->DrawBandBehind(drawing_.surface, int(band), covers))
            return;
}

void Canvas::FinishDrawing() { DropRecorded(); }

EllipseRecording::Bands Canvas::CurrentBands() const {
    // The batch keeps the bands it started with; a new batch takes the
    // pool's thread count as it stands.
    if (!recorded_.empty())
        return recorded_.front().Layout();
    const int threads = pool_.Threads();
    return EllipseRecording::BandsOf(width_, height_, threads == 1 ? 1 : threads * kBandsPerThread);
}

EllipseRecording Canvas::Refitted(EllipseRecording&& recording, const EllipseRecording::Bands& bands) const {
    const EllipseRecording::Bands& layout = recording.Layout();
    EllipseRecording fitted = layout.width == bands.width && layout.height == bands.height &&
                                      layout.count == bands.count
                                  ? std::move(recording)
                                  : EllipseRecording(bands);
    fitted.SetView(view_);
    return fitted;
}

void Canvas::SetView(const ViewTransform& view) {
    Flush();
    view_ = view;
}

Colour Canvas::Pixel(int x, int y) {
    if (!HasPixels(surface_) || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height())
        return -1;
    Flush();
    return FromSurfacePixel(reinterpret_cast<const std::uint32_t*>(surface_->constScanLine(y))[x]);
}

void Canvas::FillSurface(Colour color) {
    if (!HasPixels(surface_))
        return;
    // Every pixel is replaced: what was recorded would not show.
    DropRecorded();
    pendingFill_ = ToSurfacePixel(color);
    damage_ = UnionOf(damage_, {0, 0, width_, height_});
}

QImage* Canvas::Surface() {
    Flush();
    return surface_;
}

void Canvas::SetSurface(QImage* surface) {
    // The new surface is drawn anew by the repaint that follows.
    DropRecorded();
    spare_.clear();
    surface_ = surface;
    // Kept at hand for the recording; a surface changes its size only by
    // being set again.
    width_ = HasPixels(surface) ? surface->width() : 0;
    height_ = HasPixels(surface) ? surface->height() : 0;
}

IntRect Canvas::TakeDamage() {
    // What is recorded is drawn when the surface is read, by the paint that
    // shows this damage.
    for (EllipseRecording& recording : recorded_)
        damage_ = UnionOf(damage_, recording.TakeDamage());
    return std::exchange(damage_, IntRect{});
}

void Canvas::DropRecorded() {
    pendingFill_.reset();
    for (EllipseRecording& recording : recorded_) {
        // Where it drew (or would have), taken into the damage once a batch
        // rather than at each ellipse.
        damage_ = UnionOf(damage_, recording.Damage());
        recording.Clear();
        spare_.push_back(std::move(recording));
    }
    recorded_.clear();
    recordedWork_ = 0;
}

std::uint32_t ToSurfacePixel(Colour color) {
    const auto rgb = static_cast<std::uint32_t>(PlainColour(color));
    const std::uint32_t red = rgb & 0xFFu;
    const std::uint32_t green = (rgb >> 8) & 0xFFu;
    const std::uint32_t blue = (rgb >> 16) & 0xFFu;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

Colour FromSurfacePixel(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFFu;
    const std::uint32_t green = (pixel >> 8) & 0xFFu;
    const std::uint32_t blue = pixel & 0xFFu;
    return static_cast<Colour>(blue << 16 | green << 8 | red);
}
