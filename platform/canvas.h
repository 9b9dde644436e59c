#pragma once

#include "platform/colors.h"
#include "platform/rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

enum TBrushStyle { bsSolid, bsClear };

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

private:
    TColor color_ = clBlack;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    // Giving a clear brush a colour makes it solid.
    void SetColor(TColor color) {
        color_ = color;
        style_ = bsSolid;
    }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style) { style_ = style; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// Draws onto a window's persistent 32-bit surface (QImage::Format_RGB32,
// pixels 0xffRRGGBB). System colours are drawn as ColorToRGB gives them.
//
// Ellipses are recorded and drawn together, at the latest when the surface is
// next read (Pixel, Surface, TakeDamage): on the worker pool's threads, each
// drawing every recorded ellipse in order clipped to its own band of rows, so
// every pixel ends as drawing them one after another leaves it.
class TCanvas {
public:
    explicit TCanvas(QImage* surface);

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    // The ellipse inscribed in the rectangle: outline in the pen colour, the
    // inside in the brush colour when the brush is solid.
    void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The plain colour shown at (x, y); -1 outside the surface.
    TColor Pixel(int x, int y);
    // Fills the whole surface (the window's erase).
    void FillSurface(TColor color);
    // Draws the recorded ellipses now.
    void Flush();

    // The surface with every recorded ellipse drawn.
    QImage* Surface();
    void SetSurface(QImage* surface);

    // The part of the surface drawn on since the last call (empty when
    // Right <= Left), so that only that part is put on the screen again.
    // The recorded ellipses are drawn first.
    TRect TakeDamage();

private:
    struct RecordedEllipse {
        std::int32_t left, top, right, bottom;
        std::uint32_t outlinePixel;
        std::uint32_t fillPixel;
        bool filled;
    };

    void AddDamage(const TRect& area);
    void DrawInBands(std::size_t bands);

    QImage* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TRect damage_;
    TPen pen_;
    TBrush brush_;
    std::vector<RecordedEllipse> recorded_;
    // The surface rows the recorded ellipses cover, one row more for each:
    // what decides whether the drawing is worth sharing out.
    std::int64_t recordedWork_ = 0;
};

// 0x00BBGGRR (system colours resolved) to the surface's 0xffRRGGBB and back.
std::uint32_t ToSurfacePixel(TColor color);
TColor FromSurfacePixel(std::uint32_t pixel);
