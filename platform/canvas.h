#pragma once

#include "platform/colors.h"
#include "platform/rect.h"

#include <cstdint>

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
class TCanvas {
public:
    explicit TCanvas(QImage* surface);

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

    // The ellipse inscribed in the rectangle: outline in the pen colour, the
    // inside in the brush colour when the brush is solid.
    void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The plain colour shown at (x, y); -1 outside the surface.
    TColor Pixel(int x, int y) const;
    // Fills the whole surface (the window's erase).
    void FillSurface(TColor color);

    QImage* Surface() const { return surface_; }
    void SetSurface(QImage* surface) { surface_ = surface; }

    // The part of the surface drawn on since the last call (empty when
    // Right <= Left), so that only that part is put on the screen again.
    TRect TakeDamage();

private:
    void AddDamage(const TRect& area);

    QImage* surface_;
    TRect damage_;
    TPen pen_;
    TBrush brush_;
};

// 0x00BBGGRR (system colours resolved) to the surface's 0xffRRGGBB and back.
std::uint32_t ToSurfacePixel(TColor color);
TColor FromSurfacePixel(std::uint32_t pixel);
