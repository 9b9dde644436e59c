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

// The same for sides anywhere within +-2^62 (a view or a renderer at another
// scale), for boxes of up to 2^62 pixels a side: every row and column number
// of the rule then stays within 64 bits and its products within 256. The cost
// still grows with the visible rows only. A side or a box beyond raises
// std::out_of_range.
constexpr std::int64_t kWideSideLimit = std::int64_t(1) << 62;
constexpr std::int64_t kWideBoxLimit = std::int64_t(1) << 62;
// Whether RasterizeEllipseWide takes the box.
bool WithinWideReach(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
void RasterizeEllipseWide(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel);

// The pixels of a surface that the ellipses drawn so far have set, for
// drawing a batch back to front: one bit a pixel, row by row, and how many
// rows are covered whole.
class CoveredRows {
public:
    CoveredRows(int width, int rows);

    // Calls draw(from, to) for each run of the row's columns [first, end)
    // not yet covered, in order, and covers the columns.
    template <typename Draw>
    void Cover(std::int64_t row, std::int64_t first, std::int64_t end, const Draw& draw);

    std::int64_t FullRows() const { return fullRows_; }

private:
    // Calls draw(from, to) for each run of set bits of `open`, the word of
    // the columns from `column` on.
    template <typename Draw>
    static void DrawOpenRuns(std::uint64_t open, std::int64_t column, const Draw& draw);

    std::int64_t words_;  // a row's
    std::vector<std::uint64_t> bits_;
    std::vector<std::int32_t> fullWords_;  // a row's words with every bit set
    std::int64_t fullRows_ = 0;
};

template <typename Draw>
void CoveredRows::Cover(std::int64_t row, std::int64_t first, std::int64_t end, const Draw& draw) {
    std::uint64_t* const words = bits_.data() + row * words_;
    const std::int64_t lastWord = (end - 1) >> 6;
    if (first >> 6 == lastWord) {
        // Within one word, as most runs are.
        const std::uint64_t span = (~std::uint64_t(0) << (first & 63)) & (~std::uint64_t(0) >> (63 - ((end - 1) & 63)));
        std::uint64_t& word = words[lastWord];
        const std::uint64_t open = span & ~word;
        if (open == 0)
            return;
        word |= span;
        if (word == ~std::uint64_t(0) && ++fullWords_[std::size_t(row)] == words_)
            ++fullRows_;
        if (open == span) {
            draw(first, end);
            return;
        }
        DrawOpenRuns(open, lastWord * 64, draw);
        return;
    }
    // Neighbouring open runs are drawn as one: [pending, pendingEnd).
    std::int64_t pending = 0, pendingEnd = 0;
    for (std::int64_t w = first >> 6; w <= lastWord; ++w) {
        std::uint64_t span = ~std::uint64_t(0);
        if (w == first >> 6)
            span &= span << (first & 63);
        if (w == lastWord)
            span &= ~std::uint64_t(0) >> (63 - ((end - 1) & 63));
        std::uint64_t open = span & ~words[w];
        if (open == 0)
            continue;
        words[w] |= span;
        if (words[w] == ~std::uint64_t(0) && ++fullWords_[std::size_t(row)] == words_)
            ++fullRows_;
        DrawOpenRuns(open, w * 64, [&](std::int64_t from, std::int64_t to) {
            if (from != pendingEnd) {
                if (pending < pendingEnd)
                    draw(pending, pendingEnd);
                pending = from;
            }
            pendingEnd = to;
        });
    }
    if (pending < pendingEnd)
        draw(pending, pendingEnd);
}

template <typename Draw>
void CoveredRows::DrawOpenRuns(std::uint64_t open, std::int64_t column, const Draw& draw) {
    while (open != 0) {
        const int from = __builtin_ctzll(open);
        const std::uint64_t rest = ~(open >> from);
        const int length = rest == 0 ? 64 - from : __builtin_ctzll(rest);
        draw(column + from, column + from + length);
        open = length == 64 ? 0 : open & ~(((std::uint64_t(1) << length) - 1) << from);
    }
}

// RasterizeEllipseWide for an ellipse that comes before those already drawn:
// it sets only pixels that they left open, and covers what it draws.
// Drawing a batch's ellipses last to first so leaves every pixel as drawing
// them first to last does, while the pixels that later discs cover are not
// set at all.
void RasterizeEllipseBehind(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel,
                            CoveredRows& covers);
