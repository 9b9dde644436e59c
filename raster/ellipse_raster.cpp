#include "raster/ellipse_raster.h"

#include "raster/raster_runs.h"
#include "raster/unsigned256.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using std::int64_t;

// Sets the pixels x0..x1 (inclusive) of one row, clipped to [0, width).
inline void FillRun(std::uint32_t* row, int64_t x0, int64_t x1, int64_t width, std::uint32_t pixel) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width - 1);
    // A run wholly off the row may start far past it: no pointer is formed.
    if (x1 >= x0)
        FillPixelRun(row + x0, x1 - x0 + 1, pixel);
}

__extension__ typedef unsigned __int128 uint128;

// Scratch memory a drawing thread keeps from ellipse to ellipse. It belongs
// to a stock of the program's, not to the thread: a thread takes one at its
// first ellipse and gives it back when it ends, so the memory stays
// reachable however and whenever the pool's threads come and go (the leak
// checker looks while they do, and a thread's own storage may already be
// out of its sight while its destructors have yet to run).
template <typename Scratch>
Scratch& ThreadScratch() {
    struct Stock {
        std::mutex mutex;
        std::vector<std::unique_ptr<Scratch>> all;
        std::vector<Scratch*> free;
        pthread_key_t key;
    };
    // Never destroyed: a thread may end after the program's statics.
    static Stock* const stock = [] {
        auto* made = new Stock;
        if (pthread_key_create(&made->key, [](void* scratch) {
                const std::lock_guard<std::mutex> lock(stock->mutex);
                stock->free.push_back(static_cast<Scratch*>(scratch));
            }) != 0)
            throw std::bad_alloc();
        return made;
    }();
    thread_local Scratch* mine = nullptr;
    if (mine == nullptr) {
        {
            const std::lock_guard<std::mutex> lock(stock->mutex);
            if (stock->free.empty()) {
                stock->all.push_back(std::make_unique<Scratch>());
                stock->free.push_back(stock->all.back().get());
            }
            mine = stock->free.back();
            stock->free.pop_back();
        }
        pthread_setspecific(stock->key, mine);
    }
    return *mine;
}

// The insets of the rows a disc draws, worked out ahead.
struct InsetRows {
    std::vector<int64_t> insets;
};

// The disc through the centres of the box's extreme pixels, with semi-axes
// a / 2 and b / 2 for a = width - 1, b = height - 1, row by row: the inset of
// each row, the pixels its span leaves out at either end. Columns are counted
// by U = 2x - a and rows by V = |2y - b| from the box's centre, so a pixel
// centre (U, V) lies in the disc when b²U² + a²V² < a²b² - b².
//
// All tests are exact in integers. For a square box the factors a² and b² are
// equal and divide out, which leaves 64-bit numbers up to 2^32 pixels a side
// and 128-bit ones beyond; otherwise the products reach 2^128 for boxes up to
// 2^32 pixels a side and 2^248 beyond, taken in 128 and 256 bits. Square
// roots are estimated in Real, whose mantissa must hold the root's bits less
// one or two. Each row costs two integer square roots and a comparison,
// whatever the box's size.
template <typename Wide, bool Square, typename Real = double>
class DiscRows {
public:
    DiscRows(int64_t width, int64_t height)
        : width_(width), height_(height), a_(width - 1), b_(height - 1), aa_(Wide(a_) * Wide(a_)),
          bb_(Wide(b_) * Wide(b_)), middleInset_((width - 1) / 2),
          columnScaleInverse_(Real(1) / static_cast<Real>(ColumnScale())) {}

    // Rows outside the box are empty: their inset covers the whole width.
    // Neighbouring rows cost about one square root each (see Reach).
    int64_t Inset(int64_t y) {
        if (y < 0 || y >= height_)
            return width_;
        const int64_t v = std::abs(2 * y - b_);
        // Every row keeps its middle pixel (two for an even width), so the tips
        // of a narrow box still reach its top and bottom.
        return std::min((a_ - Outer(v)) / 2, middleInset_);
    }

private:
    // The factor of U² and K², and the factor of V² (both 1 for a square box).
    Wide ColumnScale() const { return Square ? Wide(1) : bb_; }
    Wide RowScale() const { return Square ? Wide(1) : aa_; }

    // The largest |U| of row v's span. The middle row (two rows for an even
    // height) spans the whole box, however flat; any other row reaches no
    // further than the square roots at the row one step nearer the middle
    // allow, and gives up its last column pair when its centre is outside.
    int64_t Outer(int64_t v) {
        if (v == (b_ & 1))
            return a_;
        const int64_t inner = v - 2;
        const int64_t reach = Reach(inner);
        return ColumnInside(reach - 1, v) ? reach : reach - 2;
    }

    // min(g(v), t(v)). The same one of the two is the smaller over long runs
    // of rows: the one that was the last time is worked out first, and one
    // exact test tells whether the other can be smaller; only then does the
    // other take a square root too.
    int64_t Reach(int64_t v) {
        if (tangentFirst_) {
            const int64_t t = TangentReach(v);
            if (InsideReachesAtLeast(t, v))
                return t;
            tangentFirst_ = false;
            return std::min(t, InsideReach(v));
        }
        const int64_t g = InsideReach(v);
        if (TangentReachesAtLeast(g, v))
            return g;
        tangentFirst_ = true;
        return std::min(g, TangentReach(v));
    }

    // g(v): one more than the largest K of the other parity than a with
    // b²K² < a²(b² - v²) - b², at most a; a when there is none.
    int64_t InsideReach(int64_t v) const {
        const Wide room = RowScale() * (bb_ - Wide(v) * Wide(v));
        if (room <= ColumnScale())
            return a_;
        const int64_t k = WithParity(Root(room - ColumnScale() - 1), a_ + 1);
        return k < 0 ? a_ : std::min(a_, k + 1);
    }

    // Whether g(v) >= m, for m <= a of a's parity (as g and t are): whether
    // K = m - 1, of g's parity, passes g's test.
    bool InsideReachesAtLeast(int64_t m, int64_t v) const {
        const Wide room = RowScale() * (bb_ - Wide(v) * Wide(v));
        return room <= ColumnScale() || m < 1 || ColumnScale() * (Wide(m - 1) * Wide(m - 1)) < room - ColumnScale();
    }

    // t(v): two more than the largest K of a's parity with
    // b²K² <= a²(b² - 1 - (v + 1)²); a when there is none.
    int64_t TangentReach(int64_t v) const {
        const Wide below = Wide(v + 1) * Wide(v + 1) + 1;
        if (bb_ < below)
            return a_;
        const int64_t k = WithParity(Root(RowScale() * (bb_ - below)), a_);
        return k < 0 ? a_ : std::min(a_, k + 2);
    }

    // Whether t(v) >= m, for m <= a of a's parity: whether K = m - 2 passes
    // t's test.
    bool TangentReachesAtLeast(int64_t m, int64_t v) const {
        const Wide below = Wide(v + 1) * Wide(v + 1) + 1;
        return bb_ < below || m < 2 || ColumnScale() * (Wide(m - 2) * Wide(m - 2)) <= RowScale() * (bb_ - below);
    }

    // colIn(u, v) for 0 <= u < a: a²v² < b²(a² - u² - 1).
    bool ColumnInside(int64_t u, int64_t v) const {
        return RowScale() * (Wide(v) * Wide(v)) < ColumnScale() * (aa_ - Wide(u) * Wide(u) - 1);
    }

    // The largest K >= 0 with b²K² <= n. The estimate of sqrt(n / b²) (taken
    // with b²'s reciprocal: a division costs more) is within one of it, K
    // being below 2^32 for a double and below 2^62 for a 64-bit mantissa, so
    // one exact test each way corrects it; the widest boxes test on until
    // exact, which costs nothing more when the estimate was within one.
    int64_t Root(Wide n) const {
        const auto fits = [&](int64_t k) { return ColumnScale() * (Wide(k) * Wide(k)) <= n; };
        const Real scaled = Square ? static_cast<Real>(n) : static_cast<Real>(n) * columnScaleInverse_;
        auto k = static_cast<int64_t>(std::sqrt(scaled));
        if constexpr (std::is_same_v<Real, double>) {
            k += fits(k + 1);
            k -= !fits(k);
        } else {
            while (fits(k + 1))
                ++k;
            while (k > 0 && !fits(k))
                --k;
        }
        return k;
    }

    // k, or one less when its parity differs from that of `like`; -1 when
    // none is left.
    static int64_t WithParity(int64_t k, int64_t like) { return k - ((k ^ like) & 1); }

    int64_t width_;
    int64_t height_;
    int64_t a_;
    int64_t b_;
    Wide aa_;
    Wide bb_;
    int64_t middleInset_;
    Real columnScaleInverse_;
    bool tangentFirst_ = false;
};

// How far each end's outline run reaches into a row, from its own inset and
// those of the rows above and below: to just short of the narrower neighbour
// row's end, which keeps the outline 8-connected where the edge is nearly level.
inline int64_t OutlineReach(const int64_t* neighbours) {
    return std::max(neighbours[1], std::max(neighbours[0], neighbours[2]) - 1);
}

// Row y of the box from l to r: the outline runs at both ends, the fill between.
inline void DrawRow(const PixelSurface& surface, int64_t y, int64_t l, int64_t r, int64_t inset, int64_t reach,
                    std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    const int64_t spanStart = l + inset;
    const int64_t spanEnd = r - 1 - inset;
    const int64_t leftRunEnd = l + reach;
    const int64_t rightRunStart = r - 1 - reach;
    std::uint32_t* row = surface.bits + y * surface.stride;
    // A disc filled in its outline's colour is one span a row (the viewer
    // always draws so).
    if (leftRunEnd + 1 >= rightRunStart || (filled && fillPixel == outlinePixel)) {
        FillRun(row, spanStart, spanEnd, surface.width, outlinePixel);
    } else {
        FillRun(row, spanStart, leftRunEnd, surface.width, outlinePixel);
        if (filled)
            FillRun(row, leftRunEnd + 1, rightRunStart - 1, surface.width, fillPixel);
        FillRun(row, rightRunStart, spanEnd, surface.width, outlinePixel);
    }
}

// Draws the rows firstRow..endRow - 1 of the disc in the box (l, t)-(r, b),
// the outline one pixel wide: the disc's pixels with a side neighbour outside.
// Rows gives the inset of each row counted from the box's top.
template <typename Rows, typename Painter>
void DrawDiscRows(const PixelSurface& surface, Rows& rows, int64_t l, int64_t t, int64_t r, int64_t b,
                  int64_t firstRow, int64_t endRow, std::uint32_t outlinePixel, bool filled,
                  std::uint32_t fillPixel, const Painter& paint) {
    const int64_t height = b - t;
    // The insets of the visible rows, and of one row beyond each end so that
    // every row has both neighbours, are worked out one row ahead of the
    // drawing: a row's square roots are then computed while the stores of
    // the row before it are still going out to memory. A row of the lower
    // half whose mirror row is among them copies its inset.
    std::vector<int64_t>& insets = ThreadScratch<InsetRows>().insets;
    insets.resize(std::size_t(endRow - firstRow + 2));
    const int64_t first = firstRow - 1 - t;
    const auto workOut = [&](int64_t i) {
        const int64_t mirror = height - 1 - (first + i) - first;
        insets[std::size_t(i)] = mirror >= 0 && mirror < i ? insets[std::size_t(mirror)] : rows.Inset(first + i);
    };
    workOut(0);
    workOut(1);
    for (int64_t y = firstRow; y < endRow; ++y) {
        workOut(y - firstRow + 2);
        const int64_t* neighbours = insets.data() + (y - firstRow);
        paint(surface, y, l, r, neighbours[1], OutlineReach(neighbours), outlinePixel, filled, fillPixel);
    }
}

// Draws rows as DrawRow does, but only the pixels that no ellipse drawn
// before (one that comes later in a batch drawn back to front) has set, and
// covers what it draws.
struct BehindPainter {
    CoveredRows& covers;

    void operator()(const PixelSurface& surface, int64_t y, int64_t l, int64_t r, int64_t inset, int64_t reach,
                    std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) const {
        const int64_t first = std::max<int64_t>(l + inset, 0);
        const int64_t end = std::min<int64_t>(r - inset, surface.width);
        if (first >= end)
            return;
        std::uint32_t* row = surface.bits + y * surface.stride;
        // The outline's runs end at leftEnd and start at rightFirst; they
        // meet when leftEnd >= rightFirst.
        const int64_t leftEnd = l + reach + 1;
        const int64_t rightFirst = r - 1 - reach;
        const auto outline = [&](int64_t from, int64_t to) { FillPixelRun(row + from, to - from, outlinePixel); };
        if (leftEnd >= rightFirst || (filled && fillPixel == outlinePixel)) {
            covers.Cover(y, first, end, outline);
            return;
        }
        if (!filled) {
            if (first < leftEnd)
                covers.Cover(y, first, std::min(leftEnd, end), outline);
            if (rightFirst < end)
                covers.Cover(y, std::max(rightFirst, first), end, outline);
            return;
        }
        covers.Cover(y, first, end, [&](int64_t from, int64_t to) {
            const int64_t insideFirst = std::clamp(leftEnd, from, to);
            const int64_t insideEnd = std::clamp(rightFirst, insideFirst, to);
            FillPixelRun(row + from, insideFirst - from, outlinePixel);
            FillPixelRun(row + insideFirst, insideEnd - insideFirst, fillPixel);
            FillPixelRun(row + insideEnd, to - insideEnd, outlinePixel);
        });
    }
};

struct PlainPainter {
    void operator()(const PixelSurface& surface, int64_t y, int64_t l, int64_t r, int64_t inset, int64_t reach,
                    std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) const {
        DrawRow(surface, y, l, r, inset, reach, outlinePixel, filled, fillPixel);
    }
};

// Calls draw with the rows of the disc in a width by height box. 64-bit
// products suffice for a square box below 2^32 pixels a side, and for any
// box below 2^15; wider boxes that are not square need 128 bits, and 256
// beyond 2^32 pixels a side, where square boxes need 128. Signed numbers
// where they suffice: they turn into doubles faster.
template <typename Draw>
void WithDiscRows(int64_t width, int64_t height, const Draw& draw) {
    constexpr int64_t kNarrow = int64_t(1) << 15;
    constexpr int64_t kSigned = int64_t(1) << 31;
    constexpr int64_t kUnsigned = int64_t(1) << 32;
    static_assert(std::numeric_limits<long double>::digits >= 64, "the widest roots are estimated in 64 bits");
    if (width == height && width < kSigned)
        draw(DiscRows<int64_t, true>(width, height));
    else if (width == height && width < kUnsigned)
        draw(DiscRows<std::uint64_t, true>(width, height));
    else if (width == height)
        draw(DiscRows<uint128, true, long double>(width, height));
    else if (width < kNarrow && height < kNarrow)
        draw(DiscRows<int64_t, false>(width, height));
    else if (width < kUnsigned && height < kUnsigned)
        draw(DiscRows<uint128, false>(width, height));
    else
        draw(DiscRows<Unsigned256, false, long double>(width, height));
}

// Boxes up to this size keep their rows in a cache: a scene draws the same
// small sizes over and over.
constexpr int64_t kSmallSide = 128;

// A small box's outline: its pixels row by row, each as its row (counted
// from the box's top) and column in the box, and where each row's start in
// them. Drawing the outline of a box that lies across the surface is a run
// of stores with nothing to decide. A row's span and what lies between the
// outline's runs come from the row's inset and reach. Two bytes a pixel and
// a row keep a drawing thread's stamps of every size within its share of
// the cache.
struct SmallBoxStamp {
    bool made = false;
    std::vector<std::uint16_t> outline;  // row << 8 | column
    // Row y's pixels are outline[outlineStart[y]] up to outlineStart[y + 1].
    std::vector<std::uint16_t> outlineStart;
};

// The inset and outline reach of the upper half's rows of one small box (the
// lower half mirrors them), and its stamp once drawn wholly on a surface.
struct SmallBoxRows {
    int64_t width = 0;
    int64_t height = 0;
    std::uint8_t inset[kSmallSide / 2];
    std::uint8_t reach[kSmallSide / 2];
    SmallBoxStamp stamp;
};

static_assert(kSmallSide <= 256 && kSmallSide * kSmallSide <= 65536,
              "a small box's rows and columns fit a byte each, its outline's pixels 16 bits");

// The stamp of `rows`: row by row, the outline's pixels DrawRow sets.
void MakeStamp(SmallBoxRows& rows) {
    SmallBoxStamp& stamp = rows.stamp;
    stamp.made = true;
    stamp.outline.clear();
    stamp.outlineStart.clear();
    for (int64_t y = 0; y < rows.height; ++y) {
        stamp.outlineStart.push_back(std::uint16_t(stamp.outline.size()));
        const int64_t half = std::min(y, rows.height - 1 - y);
        const int64_t spanStart = rows.inset[half];
        const int64_t spanEnd = rows.width - 1 - rows.inset[half];
        const int64_t leftRunEnd = rows.reach[half];
        const int64_t rightRunStart = rows.width - 1 - rows.reach[half];
        const bool runsMeet = leftRunEnd + 1 >= rightRunStart;
        for (int64_t x = spanStart; x <= spanEnd; ++x)
            if (runsMeet || x <= leftRunEnd || x >= rightRunStart)
                stamp.outline.push_back(std::uint16_t(y << 8 | x));
    }
    stamp.outlineStart.push_back(std::uint16_t(stamp.outline.size()));
}

// Draws the rows firstRow..endRow - 1 (counted from the box's top) of a
// small box whose columns all lie on the surface from its stamp: the pixels
// DrawRow sets row by row, no row clipped.
void DrawStamp(const PixelSurface& surface, SmallBoxRows& rows, int64_t l, int64_t t, int64_t firstRow,
               int64_t endRow, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    // The box's top-left pixel, as an index: it may lie above the surface.
    const int64_t origin = t * surface.stride + l;
    std::uint32_t* const bits = surface.bits;
    const int64_t lastHalf = rows.height - 1;
    if (filled && fillPixel == outlinePixel) {
        for (int64_t y = firstRow; y < endRow; ++y) {
            const int64_t inset = rows.inset[std::min(y, lastHalf - y)];
            FillPixelRun(bits + (origin + y * surface.stride + inset), rows.width - 2 * inset, outlinePixel);
        }
        return;
    }
    if (!rows.stamp.made)
        MakeStamp(rows);
    const SmallBoxStamp& stamp = rows.stamp;
    // Where each row starts on the surface, as an index from the box's row 0.
    int64_t rowStart[kSmallSide];
    for (int64_t y = firstRow; y < endRow; ++y)
        rowStart[y] = origin + y * surface.stride;
    // One store a pixel, four to a turn of the loop.
    const std::uint16_t* at = stamp.outline.data() + stamp.outlineStart[std::size_t(firstRow)];
    const std::uint16_t* const outlineEnd = stamp.outline.data() + stamp.outlineStart[std::size_t(endRow)];
    const auto set = [&](std::uint16_t pixel) { bits[rowStart[pixel >> 8] + (pixel & 0xFF)] = outlinePixel; };
    for (; outlineEnd - at >= 4; at += 4) {
        set(at[0]);
        set(at[1]);
        set(at[2]);
        set(at[3]);
    }
    for (; at < outlineEnd; ++at)
        set(*at);
    if (filled)
        for (int64_t y = firstRow; y < endRow; ++y) {
            const int64_t reach = rows.reach[std::min(y, lastHalf - y)];
            FillPixelRun(bits + rowStart[y] + reach + 1, rows.width - 2 * (reach + 1), fillPixel);
        }
}

// A cache of small boxes' rows, one per thread. A circle's box is as high as
// it is wide, give or take a pixel: each such box has a slot of its own, so
// that a scene of circles of every size fills each slot once. Other boxes
// share a smaller direct-mapped cache.
class SmallBoxCache {
public:
    SmallBoxRows& Rows(int64_t width, int64_t height) {
        const int64_t squareness = height - width + 1;
        SmallBoxRows& slot = squareness >= 0 && squareness <= 2
                                 ? circleSlots_[std::size_t(width * 3 + squareness)]
                                 : slots_[std::size_t(width * 131 + height) % kSlots];
        if (slot.width != width || slot.height != height)
            Fill(slot, width, height);
        return slot;
    }

private:
    static constexpr std::size_t kCircleSlots = (kSmallSide + 1) * 3;
    static constexpr std::size_t kSlots = 127;

    static void Fill(SmallBoxRows& slot, int64_t width, int64_t height) {
        slot.width = width;
        slot.height = height;
        slot.stamp.made = false;
        WithDiscRows(width, height, [&](auto&& rows) {
            int64_t neighbours[3] = {width, rows.Inset(0), 0};
            for (int64_t y = 0; y < (height + 1) / 2; ++y) {
                neighbours[2] = rows.Inset(y + 1);
                slot.inset[y] = std::uint8_t(neighbours[1]);
                slot.reach[y] = std::uint8_t(OutlineReach(neighbours));
                neighbours[0] = neighbours[1];
                neighbours[1] = neighbours[2];
            }
        });
    }

    SmallBoxRows circleSlots_[kCircleSlots];
    SmallBoxRows slots_[kSlots];
};

SmallBoxCache& SmallBoxes() { return ThreadScratch<SmallBoxCache>(); }

}  // namespace

CoveredRows::CoveredRows(int width, int rows)
    : words_((std::max(width, 1) + 63) / 64), bits_(std::size_t(words_) * std::size_t(std::max(rows, 0))),
      fullWords_(std::size_t(std::max(rows, 0))) {
    // The bits past the last column are covered from the start.
    const int spare = int(words_ * 64 - width);
    if (spare == 0)
        return;
    for (std::size_t y = 0; y < fullWords_.size(); ++y)
        bits_[y * std::size_t(words_) + std::size_t(words_ - 1)] = ~std::uint64_t(0) << (64 - spare);
}

std::ostream& operator<<(std::ostream& out, const PixelSurface& surface) {
    return out << "PixelSurface(" << surface.width << " x " << surface.height << ", stride " << surface.stride
               << ")";
}

namespace {

template <typename Painter>
void Rasterize(const PixelSurface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom,
               std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel, const Painter& paint) {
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
    if (firstRow >= endRow)
        return;

    if (width <= 2 || height <= 2) {
        // The whole box in the outline's colour: one run a row, as solid as
        // a disc filled in that colour.
        for (int64_t y = firstRow; y < endRow; ++y)
            paint(surface, y, l, r, 0, width, outlinePixel, true, outlinePixel);
        return;
    }

    if (width <= kSmallSide && height <= kSmallSide) {
        SmallBoxRows& rows = SmallBoxes().Rows(width, height);
        // Drawn plainly, a box whose columns all lie on the surface is
        // stamped; one the surface's sides cut goes row by row, each row
        // clipped.
        if constexpr (std::is_same_v<Painter, PlainPainter>) {
            if (l >= 0 && r <= surface.width) {
                DrawStamp(surface, rows, l, t, firstRow - t, endRow - t, outlinePixel, filled, fillPixel);
                return;
            }
        }
        for (int64_t y = firstRow; y < endRow; ++y) {
            const int64_t half = std::min(y - t, b - 1 - y);
            paint(surface, y, l, r, rows.inset[half], rows.reach[half], outlinePixel, filled, fillPixel);
        }
        return;
    }
    WithDiscRows(width, height, [&](auto&& rows) {
        DrawDiscRows(surface, rows, l, t, r, b, firstRow, endRow, outlinePixel, filled, fillPixel, paint);
    });
}

}  // namespace

void RasterizeEllipse(const PixelSurface& surface, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    Rasterize(surface, left, top, right, bottom, outlinePixel, filled, fillPixel, PlainPainter{});
}

bool WithinWideReach(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    // Each side's two tests folded into one unsigned comparison; the lengths
    // taken unsigned, as sides 2^63 apart overflow a signed difference.
    const auto within = [](int64_t side) {
        return std::uint64_t(side) + std::uint64_t(kWideSideLimit) <= 2 * std::uint64_t(kWideSideLimit);
    };
    const auto length = [](int64_t from, int64_t to) {
        return from < to ? std::uint64_t(to) - std::uint64_t(from) : std::uint64_t(from) - std::uint64_t(to);
    };
    return within(left) && within(top) && within(right) && within(bottom) &&
           length(left, right) <= std::uint64_t(kWideBoxLimit) && length(top, bottom) <= std::uint64_t(kWideBoxLimit);
}

namespace {

// Taken for every ellipse of a batch.
void CheckWideBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    if (!WithinWideReach(left, top, right, bottom))
        throw std::out_of_range("ellipse box beyond 2^62");
}

}  // namespace

void RasterizeEllipseWide(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel) {
    CheckWideBox(left, top, right, bottom);
    Rasterize(surface, left, top, right, bottom, outlinePixel, filled, fillPixel, PlainPainter{});
}

void RasterizeEllipseBehind(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right,
                            std::int64_t bottom, std::uint32_t outlinePixel, bool filled, std::uint32_t fillPixel,
                            CoveredRows& covers) {
    CheckWideBox(left, top, right, bottom);
    Rasterize(surface, left, top, right, bottom, outlinePixel, filled, fillPixel, BehindPainter{covers});
}
