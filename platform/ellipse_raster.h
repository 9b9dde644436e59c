#pragma once

#include <cstdint>

// A 32-bit pixel surface: `stride` pixels from one row to the next.
struct PixelSurface {
    std::uint32_t* bits;
    int width;
    int height;
    int stride;
};

// Rasterizes the ellipse inscribed in the rectangle (left, top)-(right,
// bottom), sides normalised, every pixel set inside L <= x < R, T <= y < B.
// The outline is one pixel wide and 8-connected in outlinePixel; when filled,
// the inside is in fillPixel. Clipped to the surface; the cost grows with the
// visible rows and spans only.
void RasterizeEllipse(const PixelSurface& surface, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);
