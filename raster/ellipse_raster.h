#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

// A 32-bit pixel surface: `stride` pixels from one row to the next.
struct PixelSurface {
    std::uint32_t* bits;
    int width;
    int height;
    int stride;
};

std::ostream& operator<<(std::ostream& out, const PixelSurface& surface);

// Rasterizes the ellipse inscribed in the rectangle (left, top)-(right,
// bottom), sides normalised, every pixel set inside L <= x < R, T <= y < B.
// The outline is one pixel wide and 8-connected in outlinePixel; when filled,
// the inside is in fillPixel. Clipped to the surface; the cost grows with the
// visible rows and spans only.
//
// The disc runs through the centres of the box's extreme pixels: with a =
// R - L - 1 and b = B - T - 1, pixel (x, y) has the offsets U = 2(x - L) - a
// and V = |2(y - T) - b| from the centre, and each row spans the columns that
// a row-by-row integer rule allows (see DiscRows); the middle row (two rows
// for an even height) always spans the whole box and every row keeps at least
// its middle pixel (two for an even width), so the shape touches all four
// sides however flat it is. The outline is the disc's pixels with a side
// neighbour outside the disc. A box less than 3 pixels wide or high is set
// whole; an empty box and a 1 by 1 box draw nothing.
void RasterizeEllipse(const PixelSurface& surface, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);

// The same for sides anywhere in the 64-bit plane (a renderer at another
// scale), for boxes of up to 2^32 - 1 pixels a side, as wide as the 32-bit
// sides allow: the rule's products then stay within 128 bits. A side beyond
// +-2^62 or a longer box raises std::out_of_range.
constexpr std::int64_t kWideSideLimit = std::int64_t(1) << 62;
constexpr std::int64_t kWideBoxLimit = (std::int64_t(1) << 32) - 1;
void RasterizeEllipseWide(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);

// What of each surface row the ellipses drawn so far cover, for drawing a
// batch back to front: runs of columns [begin, end), in order, apart from
// each other; and how many rows are covered whole.
struct RowCover {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};
struct CoveredRows {
    std::vector<std::vector<RowCover>> rows;  // one for each surface row
    std::int64_t fullRows = 0;
};

// RasterizeEllipseWide for a filled ellipse that comes before those already
// drawn (filled ones too):
// it sets only pixels outside each row's cover, and adds to the cover what it
// draws without a gap. Drawing a batch's ellipses last to first so leaves
// every pixel as drawing them first to last does, while the pixels that later
// ellipses cover are not set at all.
void RasterizeEllipseBehind(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel,
                            CoveredRows& covers);
