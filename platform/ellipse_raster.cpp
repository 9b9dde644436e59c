#include "platform/ellipse_raster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <ostream>
#include <utility>

namespace {

using std::int64_t;

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "long runs are filled as wide characters");

// From this length on the C library's vectorised wmemset beats an inline loop.
constexpr int64_t kLongRun = 16;

// Sets the pixels x0..x1 (inclusive) of one row, clipped to [0, width).
inline void FillRun(std::uint32_t* row, int64_t x0, int64_t x1, int64_t width, std::uint32_t pixel) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width - 1);
    const int64_t length = x1 - x0 + 1;
    if (length >= kLongRun)
        std::wmemset(reinterpret_cast<wchar_t*>(row + x0), static_cast<wchar_t>(pixel), std::size_t(length));
    else if (length > 0)
        std::fill_n(row + x0, length, pixel);
}

// The smallest integer not below x, for |x| < 2^62, without a library call.
inline int64_t Ceil(double x) {
    const auto truncated = static_cast<int64_t>(x);
    return truncated + (double(truncated) < x);
}

// The rows of the ellipse inscribed in a width by height box, each given by its
// inset: the number of pixels its span leaves out at either end. With the
// centre at 0, u = 2x + 1 - width and v = 2y + 1 - height, the pixel centres of
// row v inside the ellipse are those with |u| <= width * sqrt(height^2 - v^2) / height.
class EllipseRows {
public:
    EllipseRows(int64_t width, int64_t height)
        : width_(width), height_(height), aspect_(double(width) / double(height)), middleInset_((width - 1) / 2) {}

    // Rows outside the box are empty: their inset covers the whole width.
    int64_t Inset(int64_t y) const {
        if (y < 0 || y >= height_)
            return width_;
        const int64_t v = std::abs(2 * y + 1 - height_);
        // The middle row (two for an even height) spans the whole box, however flat.
        if (v <= 1)
            return 0;
        // (height - v) * (height + v) rather than height^2 - v^2: both factors
        // are exact in a double, so a 2^32 box keeps its precision.
        const double halfSpan = aspect_ * std::sqrt(double(height_ - v) * double(height_ + v));
        // Every row keeps its middle pixel (two for an even width), so the tips
        // of a narrow box still reach its top and bottom.
        return std::clamp<int64_t>(Ceil((double(width_ - 1) - halfSpan) * 0.5), 0, middleInset_);
    }

private:
    int64_t width_;
    int64_t height_;
    double aspect_;
    int64_t middleInset_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const PixelSurface& surface) {
    return out << "PixelSurface(" << surface.width << " x " << surface.height << ", stride " << surface.stride
               << ")";
}

void RasterizeEllipse(const PixelSurface& surface, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    int64_t l = left, t = top, r = right, b = bottom;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const int64_t width = r - l;
    const int64_t height = b - t;
    if (width == 0 || height == 0 || (width == 1 && height == 1))
        return;
    if (surface.bits == nullptr || l >= surface.width || r <= 0)
        return;
    const int64_t firstRow = std::max<int64_t>(t, 0);
    const int64_t endRow = std::min<int64_t>(b, surface.height);
    const auto rowBits = [&](int64_t y) { return surface.bits + y * surface.stride; };

    if (width <= 2 || height <= 2) {
        for (int64_t y = firstRow; y < endRow; ++y)
            FillRun(rowBits(y), l, r - 1, surface.width, outlinePixel);
        return;
    }

    // The insets of a chunk of rows are computed first, in a loop without the
    // drawing's branches, so that their square roots overlap.
    constexpr int64_t kChunkRows = 128;
    int64_t insets[kChunkRows + 2];
    const EllipseRows rows(width, height);
    for (int64_t chunkStart = firstRow; chunkStart < endRow; chunkStart += kChunkRows) {
        const int64_t chunkEnd = std::min(chunkStart + kChunkRows, endRow);
        // insets[i] belongs to row chunkStart - 1 + i, so each row has both
        // neighbours; a row of the lower half whose mirror row is in the chunk
        // copies its inset.
        const int64_t chunkFirst = chunkStart - 1 - t;
        for (int64_t i = 0; i < chunkEnd - chunkStart + 2; ++i) {
            const int64_t mirror = height - 1 - (chunkFirst + i) - chunkFirst;
            insets[i] = mirror >= 0 && mirror < i ? insets[mirror] : rows.Inset(chunkFirst + i);
        }
        for (int64_t y = chunkStart; y < chunkEnd; ++y) {
            const int64_t* neighbours = insets + (y - chunkStart);
            const int64_t inset = neighbours[1];
            // Each end's outline run reaches to just short of the narrower
            // neighbour row's end, which keeps the outline 8-connected where
            // the edge is nearly level.
            const int64_t reach = std::max(inset, std::max(neighbours[0], neighbours[2]) - 1);
            const int64_t spanStart = l + inset;
            const int64_t spanEnd = r - 1 - inset;
            const int64_t leftRunEnd = l + reach;
            const int64_t rightRunStart = r - 1 - reach;
            std::uint32_t* row = rowBits(y);
            if (leftRunEnd + 1 >= rightRunStart) {
                FillRun(row, spanStart, spanEnd, surface.width, outlinePixel);
            } else {
                FillRun(row, spanStart, leftRunEnd, surface.width, outlinePixel);
                if (filled)
                    FillRun(row, leftRunEnd + 1, rightRunStart - 1, surface.width, fillPixel);
                FillRun(row, rightRunStart, spanEnd, surface.width, outlinePixel);
            }
        }
    }
}
