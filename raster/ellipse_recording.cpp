/*
 * Sorts ellipses into per-band lists as they are recorded, then replays one band at a time onto a
 * surface. Both recording calls end in Add, which copies the record into each band its rows cross
 * and updates the running totals and the damage rectangle. The two draw methods are const and read
 * only their band's list, either first to last or last to first. The surface drawn on must match
 * the layout the recording was built with.
 */
#include "raster/ellipse_recording.h"

#include "raster/ellipse_raster.h"

#include <algorithm>

// Both divisions round up, so there may be fewer bands than asked for: 9 rows in 6 bands gives
// bandRows 14 / 6 = 2 and count 10 / 2 = 5, the last band having one row. A height of 0 still
// yields one band.
EllipseRecording::Bands EllipseRecording::BandsOf(int width, int height, int bands) {
    Bands layout;
    layout.width = width;
    layout.height = height;
    layout.bandRows = std::max(1, (height + bands - 1) / std::max(bands, 1));
    layout.count = std::max(1, (height + layout.bandRows - 1) / layout.bandRows);
    return layout;
}

EllipseRecording::EllipseRecording(const Bands& bands) : bands_(bands), records_(std::size_t(bands.count)) {}

void EllipseRecording::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                               std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    // 32-bit sides always lie within the wide reach, so this path needs no check.
    if (view_.IsActualSize()) {
        Add({left, top, right, bottom, outlinePixel, fillPixel, filled});
        return;
    }
    DeviceEllipse(view_.Map(left, top, right, bottom), outlinePixel, filled, fillPixel);
}

void EllipseRecording::DeviceEllipse(const DeviceBox& box, std::uint32_t outlinePixel, bool filled,
                                     std::uint32_t fillPixel) {
    // RasterizeEllipseWide would raise std::out_of_range for such a box, so it is dropped before
    // it is stored.
    if (!WithinWideReach(box.left, box.top, box.right, box.bottom))
        return;
    Add({box.left, box.top, box.right, box.bottom, outlinePixel, fillPixel, filled});
}

void EllipseRecording::Add(const Record& record) {
    // The sides may come in either order. Only these local bounds are clipped; the record keeps
    // its full box, since a clipped box would describe a different ellipse.
    const std::int64_t firstRow = std::max<std::int64_t>(std::min(record.top, record.bottom), 0);
    const std::int64_t endRow = std::min<std::int64_t>(std::max(record.top, record.bottom), bands_.height);
    const std::int64_t firstColumn = std::max<std::int64_t>(std::min(record.left, record.right), 0);
    const std::int64_t endColumn = std::min<std::int64_t>(std::max(record.left, record.right), bands_.width);
    if (endRow <= firstRow || endColumn <= firstColumn)
        return;  // nothing of it on the surface
    // endRow is exclusive, hence the - 1: with bandRows 2, rows [1, 4) go to bands 0 and 1, not 2.
    const int lastBand = int((endRow - 1) / bands_.bandRows);
    for (int band = int(firstRow / bands_.bandRows); band <= lastBand; ++band)
        records_[std::size_t(band)].push_back(record);
    work_ += endRow - firstRow + 1;
    allFilled_ = allFilled_ && record.filled;
    if (record.filled)
        filledBoxPixels_ += (endRow - firstRow) * (endColumn - firstColumn);
    damage_ = UnionOf(damage_, {std::int32_t(firstColumn), std::int32_t(firstRow), std::int32_t(endColumn),
                                std::int32_t(endRow)});
}

void EllipseRecording::DrawBand(const PixelSurface& surface, int band) const {
    const std::int64_t first = std::int64_t(band) * bands_.bandRows;
    const std::int64_t end = std::min<std::int64_t>(first + bands_.bandRows, surface.height);
    const PixelSurface part{surface.bits + first * surface.stride, surface.width, int(end - first), surface.stride};
    // The band's rows counted from its own top: the same rows of the same disc.
    for (const Record& e : records_[std::size_t(band)])
        RasterizeEllipseWide(part, e.left, e.top - first, e.right, e.bottom - first, e.outlinePixel, e.filled,
                             e.fillPixel);
}

// Rows in covers count from the band's top, and coverage already in it counts too. The check after
// the loop catches a band completed by its first-recorded ellipse.
bool EllipseRecording::DrawBandBehind(const PixelSurface& surface, int band, CoveredRows& covers) const {
    const std::int64_t first = std::int64_t(band) * bands_.bandRows;
    const std::int64_t end = std::min<std::int64_t>(first + bands_.bandRows, surface.height);
    const PixelSurface part{surface.bits + first * surface.stride, surface.width, int(end - first), surface.stride};
    const std::vector<Record>& records = records_[std::size_t(band)];
    for (auto e = records.rbegin(); e != records.rend(); ++e) {
        if (covers.FullRows() >= end - first)
            return true;
        RasterizeEllipseBehind(part, e->left, e->top - first, e->right, e->bottom - first, e->outlinePixel, e->filled,
                               e->fillPixel, covers);
    }
    return covers.FullRows() >= end - first;
}

// The layout and the view stay as they are.
void EllipseRecording::Clear() {
    for (std::vector<Record>& band : records_)
        band.clear();
    work_ = 0;
    allFilled_ = true;
    filledBoxPixels_ = 0;
    damage_ = IntRect{};
}

// Without the empty checks, {0, 0, 0, 0} joined with {5, 5, 9, 9} would stretch to {0, 0, 9, 9}.
IntRect UnionOf(const IntRect& a, const IntRect& b) {
    if (b.Right <= b.Left || b.Bottom <= b.Top)
        return a;
    if (a.Right <= a.Left || a.Bottom <= a.Top)
        return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}
