#pragma once

#include "values/int_rect.h"
#include "raster/view_transform.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct PixelSurface;
class CoveredRows;

// Ellipses kept for drawing later, each filed under the horizontal bands of
// the surface its rows cross, so that a band's thread reads only its own.
// A recording can be made on any thread; drawing the recordings of a batch
// one after another, band by band, leaves every pixel as drawing their
// ellipses one by one does.
class EllipseRecording {
public:
    // How a surface of `height` rows is cut into `bands` bands of bandRows
    // rows (the last one shorter).
    struct Bands {
        int width = 0;
        int height = 0;
        int count = 1;
        int bandRows = 1;
    };
    static Bands BandsOf(int width, int height, int bands);

    explicit EllipseRecording(const Bands& bands);

    // The ellipse as Canvas::Ellipse draws it, its box in scene pixels and
    // mapped through the view onto the surface; one with nothing on the
    // surface is left out, and so is one whose mapped box is beyond the wide
    // rasterizer's reach (see RasterizeEllipseWide).
    void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);

    // The ellipse of a box already on the surface, past the view (a box
    // beyond the wide rasterizer's reach is left out, as above).
    void DeviceEllipse(const DeviceBox& box, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);

    // Draws this recording's ellipses of band `band` onto the band's rows.
    void DrawBand(const PixelSurface& surface, int band) const;
    // The same last to first, each behind the ellipses drawn before (see
    // RasterizeEllipseBehind); stops once every row of the band is covered.
    // Whether it stopped so.
    bool DrawBandBehind(const PixelSurface& surface, int band, CoveredRows& covers) const;

    // The view the boxes are mapped through from now on (actual size until
    // set): the same for every ellipse of a batch.
    void SetView(const ViewTransform& view) { view_ = view; }
    const ViewTransform& View() const { return view_; }

    const Bands& Layout() const { return bands_; }
    bool Empty() const { return work_ == 0; }
    // The surface rows the ellipses cover, one row more for each: what
    // decides whether the drawing is worth sharing out.
    std::int64_t Work() const { return work_; }
    // Whether every ellipse is filled, and the pixels of the filled ones'
    // boxes on the surface: what decides whether drawing back to front
    // saves work.
    bool AllFilled() const { return allFilled_; }
    std::int64_t FilledBoxPixels() const { return filledBoxPixels_; }
    // The part of the surface the ellipses touch (empty when Right <= Left).
    const IntRect& Damage() const { return damage_; }
    // The same, gathered anew from here on.
    IntRect TakeDamage() { return std::exchange(damage_, IntRect{}); }
    // Empties it, keeping its memory for the next batch.
    void Clear();

private:
    struct Record {
        std::int64_t left, top, right, bottom;
        std::uint32_t outlinePixel;
        std::uint32_t fillPixel;
        bool filled;
    };

    void Add(const Record& record);

    Bands bands_;
    ViewTransform view_;
    std::vector<std::vector<Record>> records_;
    std::int64_t work_ = 0;
    bool allFilled_ = true;
    std::int64_t filledBoxPixels_ = 0;
    IntRect damage_;
};

// The smallest rectangle holding both (an empty one adds nothing).
IntRect UnionOf(const IntRect& a, const IntRect& b);
