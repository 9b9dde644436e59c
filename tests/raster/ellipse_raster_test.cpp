/*
 * Draws ellipses on surfaces held in memory and judges the pixels in several ways: by rules of
 * shape, by pictures written out as text, by comparing two drawings, by distance from an exact
 * circle, and by a plain integer model of the disc. Picture holds a surface and answers questions
 * about it, DrawBoth makes an outline and a filled disc of the same box, and the Expect helpers
 * walk over the result. Boxes run from empty ones to sides past the 32-bit range, the latter drawn
 * through RasterizeEllipseWide. The last test feeds CoveredRows a sequence of spans whose order
 * matters, since each step builds on the cover left by those before it.
 */
#include "raster/ellipse_raster.h"
#include "values/int_rect.h"
#include "raster/unsigned256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace {

// The four colours must all differ, because the checks tell background, outline, fill and padding
// apart by value alone.
constexpr std::uint32_t kBackground = 0xFF808080u;
constexpr std::uint32_t kOutline = 0xFF102030u;
constexpr std::uint32_t kFill = 0xFFA0B0C0u;
constexpr std::uint32_t kPadding = 0x12345678u;
// Makes the stride larger than the width, so a mix-up of the two, or a row running on past its
// end, lands on padding and shows.
constexpr int kPaddingPixels = 3;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A surface in memory with padding after each row, which must stay untouched.
class Picture {
public:
    // The whole buffer starts as padding and the visible part of each row is then painted over
    // with background. With a width of 4 the stride is 7, so row 1 has background at indexes 7 to
    // 10 and padding at 11 to 13.
    Picture(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width + kPaddingPixels) * height, kPadding) {
        for (int y = 0; y < height; ++y)
            std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * Stride(), width, kBackground);
    }

    // Hands the sides over as they come, inverted or not, since putting them in order is part of
    // what the tests ask of the rasterizer.
    void Draw(const IntRect& box, bool filled) {
        RasterizeEllipse(PixelSurface{pixels_.data(), width_, height_, Stride()}, box.Left, box.Top, box.Right,
                         box.Bottom, kOutline, filled, kFill);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Does no range check: x and y must lie on the surface. IsSet is the one to use for a pixel
    // that may lie off it.
    std::uint32_t At(int x, int y) const { return pixels_[std::size_t(y) * Stride() + x]; }
    // A pixel off the surface counts as not set, so callers may ask for neighbours of border
    // pixels without checks of their own. The range tests come first because At would otherwise
    // read outside the row or the buffer.
    bool IsSet(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && At(x, y) != kBackground;
    }
    bool IsOutline(int x, int y) const { return IsSet(x, y) && At(x, y) == kOutline; }
    // Looks at the padding columns of each row, which start at index y * stride + width. It says
    // nothing about writes before the first row or after the last one, as those fall outside the
    // buffer.
    bool PaddingIntact() const {
        for (int y = 0; y < height_; ++y)
            for (int i = 0; i < kPaddingPixels; ++i)
                if (pixels_[std::size_t(y) * Stride() + width_ + i] != kPadding)
                    return false;
        return true;
    }

    // One character a pixel: '.' background, '#' outline, 'o' fill.
    std::vector<std::string> Art() const {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            // Any colour but the three expected ones becomes '?', so a stray value makes the
            // comparison with an expected picture fail instead of passing for fill or outline.
            for (int x = 0; x < width_; ++x)
                row += At(x, y) == kBackground ? '.' : At(x, y) == kOutline ? '#' : At(x, y) == kFill ? 'o' : '?';
            rows.push_back(row);
        }
        return rows;
    }

private:
    int Stride() const { return width_ + kPaddingPixels; }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// The same box drawn twice on surfaces of equal size, without and with fill, so that the two can
// be compared pixel by pixel.
struct Drawing {
    Picture outline;
    Picture disc;
};

Drawing DrawBoth(const IntRect& box, int width, int height) {
    Drawing drawing{Picture(width, height), Picture(width, height)};
    drawing.outline.Draw(box, false);
    drawing.disc.Draw(box, true);
    return drawing;
}

// Puts the smaller side first on each axis: {8, 2, 3, 6} becomes {3, 2, 8, 6}. Left and Top are
// then the first column and row inside, Right and Bottom the first ones outside.
IntRect Normalised(const IntRect& box) {
    return IntRect{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom), std::max(box.Left, box.Right),
                 std::max(box.Top, box.Bottom)};
}

// Floods from the first set pixel through all eight neighbours and compares the number reached
// with the number set. A second, separate piece would never be reached and leaves the count short.
bool OutlineIsEightConnected(const Picture& picture) {
    std::vector<std::pair<int, int>> outline;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.IsSet(x, y))
                outline.emplace_back(x, y);
    // An empty picture counts as a failure, and the flood below needs a first pixel to start from.
    if (outline.empty())
        return false;
    std::vector<bool> seen(std::size_t(picture.Width()) * picture.Height(), false);
    std::queue<std::pair<int, int>> pending;
    pending.push(outline.front());
    // Pixels are marked when they are queued, not when they are taken out. Otherwise one with
    // several set neighbours would be queued more than once and counted twice in reached.
    seen[std::size_t(outline.front().second) * picture.Width() + outline.front().first] = true;
    std::size_t reached = 0;
    while (!pending.empty()) {
        const auto [x, y] = pending.front();
        pending.pop();
        ++reached;
        // The step with dx and dy both 0 does no harm, as the pixel itself is already marked.
        // IsSet runs before the look into seen, which keeps that index in range for neighbours off
        // the surface.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.IsSet(x + dx, y + dy) && !seen[std::size_t(y + dy) * picture.Width() + x + dx]) {
                    seen[std::size_t(y + dy) * picture.Width() + x + dx] = true;
                    pending.emplace(x + dx, y + dy);
                }
    }
    return reached == outline.size();
}

// Checks every rule of a drawing whose box lies wholly on the surface.
void ExpectEllipseRules(const IntRect& drawn, const Drawing& drawing) {
    // Works on the ordered box, so inverted boxes may be passed as well. A failing ASSERT leaves
    // this function but not the calling test, which goes on to its next box; the caller's
    // SCOPED_TRACE tells which box failed.
    const IntRect box = Normalised(drawn);
    const int width = box.Right - box.Left;
    const int height = box.Bottom - box.Top;
    const Picture& outline = drawing.outline;
    const Picture& disc = drawing.disc;
    const auto inBox = [&](int x, int y) { return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom; };
    ASSERT_TRUE(outline.PaddingIntact());
    ASSERT_TRUE(disc.PaddingIntact());
    for (int y = 0; y < outline.Height(); ++y)
        for (int x = 0; x < outline.Width(); ++x) {
            if (!inBox(x, y)) {
                ASSERT_FALSE(outline.IsSet(x, y) || disc.IsSet(x, y)) << "outside the box at " << x << ", " << y;
            }
            ASSERT_TRUE(!outline.IsSet(x, y) || outline.IsOutline(x, y)) << "stray colour at " << x << ", " << y;
            ASSERT_TRUE(!disc.IsSet(x, y) || disc.IsOutline(x, y) || disc.At(x, y) == kFill)
                << "stray colour at " << x << ", " << y;
            // Filling must not move the outline: the pixels set in the unfilled drawing are
            // exactly those in the outline colour in the filled one. From here on, a check of the
            // disc's outline therefore speaks for both drawings.
            ASSERT_EQ(outline.IsSet(x, y), disc.IsOutline(x, y)) << "outline differs when filled at " << x << ", " << y;
        }

    // A box without area and a box of a single pixel both draw nothing, so the whole surface must
    // still be background. The rules further down would fail on such boxes, hence the return.
    if (width == 0 || height == 0 || (width == 1 && height == 1)) {
        for (int y = 0; y < disc.Height(); ++y)
            for (int x = 0; x < disc.Width(); ++x)
                ASSERT_FALSE(disc.IsSet(x, y)) << x << ", " << y;
        return;
    }
    // With a side of 1 or 2 pixels there is no room for an inside: all of the box is outline,
    // corners included. A box of 2 by 5 is five rows of two outline pixels.
    if (width <= 2 || height <= 2) {
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                ASSERT_TRUE(disc.IsOutline(x, y)) << x << ", " << y;
        return;
    }

    // Each extreme starts one step beyond the far side of the box, so the first outline pixel
    // replaces it. If none were found, the comparisons after the loop would fail.
    int topmost = box.Bottom, bottommost = box.Top - 1, leftmost = box.Right, rightmost = box.Left - 1;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            // Right is exclusive, hence the -1. For a box from 3 to 8, column 3 mirrors to 3 + 8 -
            // 1 - 3 = 7, the last column inside, and the middle column 5 mirrors to itself.
            const int mirrorX = box.Left + box.Right - 1 - x;
            const int mirrorY = box.Top + box.Bottom - 1 - y;
            ASSERT_EQ(disc.At(x, y), disc.At(mirrorX, y)) << "not symmetric in x at " << x << ", " << y;
            ASSERT_EQ(disc.At(x, y), disc.At(x, mirrorY)) << "not symmetric in y at " << x << ", " << y;
            if (outline.IsSet(x, y)) {
                topmost = std::min(topmost, y);
                bottommost = std::max(bottommost, y);
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
            // One pixel wide: exactly the disc's pixels with a side neighbour outside it.
            const bool onEdge = !disc.IsSet(x - 1, y) || !disc.IsSet(x + 1, y) || !disc.IsSet(x, y - 1) ||
                                !disc.IsSet(x, y + 1);
            ASSERT_EQ(disc.IsOutline(x, y), disc.IsSet(x, y) && onEdge) << "outline not the edge at " << x << ", " << y;
        }
    // The outline has to touch all four sides of the box; an ellipse drawn one pixel too small
    // would still pass the symmetry and edge checks above.
    EXPECT_EQ(topmost, box.Top);
    EXPECT_EQ(bottommost, box.Bottom - 1);
    EXPECT_EQ(leftmost, box.Left);
    EXPECT_EQ(rightmost, box.Right - 1);
    EXPECT_TRUE(OutlineIsEightConnected(outline));

    // Each row of the disc is one span between its first and last outline
    // pixel, and the rows widen towards the middle.
    int previousStart = box.Right, previousEnd = box.Left - 1;
    // The upper half with the middle row is enough, as symmetry has been checked: a height of 5
    // gives rows 0 to 2, a height of 4 gives rows 0 and 1. The starting values of previousStart
    // and previousEnd describe an empty span, so the first row passes whatever its width.
    for (int y = box.Top; y < box.Top + (height + 1) / 2; ++y) {
        int start = box.Left;
        while (start < box.Right && !outline.IsSet(start, y))
            ++start;
        int end = box.Right - 1;
        while (end >= box.Left && !outline.IsSet(end, y))
            --end;
        // If the row holds no outline pixel, start stops at Right and end at Left - 1, which makes
        // start the larger of the two.
        ASSERT_LE(start, end) << "empty row " << y;
        for (int x = start; x <= end; ++x)
            ASSERT_TRUE(disc.IsSet(x, y)) << "gap in the disc at " << x << ", " << y;
        EXPECT_TRUE(start <= previousStart && end >= previousEnd) << "row " << y << " narrower than the row above";
        previousStart = start;
        previousEnd = end;
    }
}

// All 169 sizes from 0 by 0 to 12 by 12, the empty ones included. The largest ends at column 15
// and row 14, so on the 18 by 17 surface used with it there is free space on all four sides where
// a stray pixel would show.
std::vector<IntRect> SmallBoxes() {
    std::vector<IntRect> boxes;
    for (int width = 0; width <= 12; ++width)
        for (int height = 0; height <= 12; ++height)
            boxes.push_back(IntRect{3, 2, 3 + width, 2 + height});
    return boxes;
}

TEST(RasterizeEllipse, EverySmallBoxKeepsTheRules) {
    for (const IntRect& box : SmallBoxes()) {
        SCOPED_TRACE(box);
        ExpectEllipseRules(box, DrawBoth(box, 18, 17));
    }
}

// Flat and narrow boxes, where sampling pixel centres alone would leave the
// middle rows short of the sides or the tips empty.
TEST(RasterizeEllipse, FlatAndNarrowBoxesKeepTheRules) {
    // The last box is only 2 high and ends in the rule that such boxes are all outline; the others
    // go through the complete set of shape checks.
    const std::vector<IntRect> boxes = {{0, 0, 40, 4}, {0, 0, 4, 40}, {0, 0, 41, 3}, {0, 0, 3, 41},
                                      {0, 0, 70, 6}, {0, 0, 6, 70}, {0, 0, 70, 5}, {0, 0, 70, 2}};
    for (const IntRect& box : boxes) {
        SCOPED_TRACE(box);
        ExpectEllipseRules(box, DrawBoth(box, 72, 72));
    }
}

TEST(RasterizeEllipse, LargeBoxesKeepTheRules) {
    // Sizes of 300 by 300, 301 by 260, 257 by 300 and 20 by 299, mixing odd and even sides. Each
    // fits on the 303 by 303 surface, as the shape rules require.
    const std::vector<IntRect> boxes = {{1, 1, 301, 301}, {0, 2, 301, 262}, {3, 0, 260, 300}, {0, 0, 20, 299}};
    for (const IntRect& box : boxes) {
        SCOPED_TRACE(box);
        ExpectEllipseRules(box, DrawBoth(box, 303, 303));
    }
}

TEST(RasterizeEllipse, InvertedBoxIsNormalised) {
    for (const IntRect& box : SmallBoxes()) {
        const Drawing expected = DrawBoth(box, 18, 17);
        // The three ways to turn a box over: left with right, top with bottom, and both at once.
        // Where a side is 0 the swap changes nothing, and the drawing must stay empty just the
        // same.
        const std::vector<IntRect> inverted = {IntRect{box.Right, box.Top, box.Left, box.Bottom},
                                             IntRect{box.Left, box.Bottom, box.Right, box.Top},
                                             IntRect{box.Right, box.Bottom, box.Left, box.Top}};
        for (const IntRect& flipped : inverted) {
            SCOPED_TRACE(flipped);
            const Drawing drawing = DrawBoth(flipped, 18, 17);
            EXPECT_EQ(drawing.outline.Art(), expected.outline.Art());
            EXPECT_EQ(drawing.disc.Art(), expected.disc.Art());
        }
    }
}

// A box crossing any edge of a small surface draws exactly the part of it
// that the surface shows.
TEST(RasterizeEllipse, ClipsAtEverySurfaceEdge) {
    // The reference is drawn with a margin of 14 around it, so that each surface pixel has a
    // counterpart there wherever the box is moved. The counterpart's column runs from 0 - 7 + 14 =
    // 7 up to 5 + 13 + 14 = 32, within the 40 pixels of the reference.
    constexpr int kSurface = 6;
    constexpr int kMargin = 14;
    for (int width = 0; width <= 12; ++width)
        for (int height = 0; height <= 12; ++height) {
            const Drawing whole = DrawBoth(IntRect{kMargin, kMargin, kMargin + width, kMargin + height}, 2 * kMargin + 12,
                                           2 * kMargin + 12);
            // Moves the box from wholly off one side, with a gap of one pixel, to wholly off the
            // other. At left = -width - 1 its right side is at -1; at left = 7 it begins one
            // column past the edge of the 6 pixel surface.
            for (int left = -width - 1; left <= kSurface + 1; ++left)
                for (int top = -height - 1; top <= kSurface + 1; ++top) {
                    const IntRect box{left, top, left + width, top + height};
                    const Drawing clipped = DrawBoth(box, kSurface, kSurface);
                    ASSERT_TRUE(clipped.outline.PaddingIntact() && clipped.disc.PaddingIntact()) << box;
                    for (int y = 0; y < kSurface; ++y)
                        for (int x = 0; x < kSurface; ++x) {
                            // Turns a surface column into the column of the reference showing the
                            // same part of the box. With left = -3, surface column 0 is the box's
                            // column 3 and lies at 0 + 3 + 14 = 17 in the reference.
                            const int wholeX = x - left + kMargin;
                            const int wholeY = y - top + kMargin;
                            ASSERT_EQ(clipped.outline.At(x, y), whole.outline.At(wholeX, wholeY))
                                << box << " at " << x << ", " << y;
                            ASSERT_EQ(clipped.disc.At(x, y), whole.disc.At(wholeX, wholeY))
                                << box << " at " << x << ", " << y;
                        }
                }
        }
}

// Boxes wholly past an edge of the surface, beyond the row cache's size
// too, leave every pixel as it was.
TEST(RasterizeEllipse, BoxesPastTheSurfaceDrawNothing) {
    // Some boxes touch the surface without entering it: the first begins at row 16, one past the
    // last row, and the third ends at column 0, which is exclusive. An error of one in the
    // clipping would draw there.
    constexpr int kSurface = 16;
    for (const IntRect& box : {IntRect{0, kSurface, 300, 300 + kSurface}, IntRect{0, -310, 300, -10},
                             IntRect{-300, 0, 0, 300}, IntRect{kSurface + 10, 0, kSurface + 310, 300},
                             IntRect{0, kSurface + 5, 40, kSurface + 45}}) {
        for (const bool filled : {false, true}) {
            Picture picture(kSurface, kSurface);
            picture.Draw(box, filled);
            EXPECT_TRUE(picture.PaddingIntact()) << box;
            // A freshly made picture serves as the expected one, so any changed pixel shows up as
            // a differing row of text.
            EXPECT_EQ(picture.Art(), Picture(kSurface, kSurface).Art()) << box << (filled ? " filled" : "");
        }
    }
}

// The expected pictures of one box, a string for each row in the characters of Picture::Art. The
// number of strings must equal height and their length width, since the test compares the complete
// pictures.
struct ArtCase {
    const char* name;
    int width;
    int height;
    std::vector<std::string> outline;
    std::vector<std::string> disc;
};

// Lets the test framework print the case by its name when it reports a failure.
std::ostream& operator<<(std::ostream& out, const ArtCase& art) { return out << art.name; }

class EllipseArt : public ::testing::TestWithParam<ArtCase> {};

TEST_P(EllipseArt, DrawsTheExpectedPixels) {
    const ArtCase& art = GetParam();
    // The box fills its surface exactly, so the expected rows need no border of background around
    // them.
    const IntRect box{0, 0, art.width, art.height};
    const Drawing drawing = DrawBoth(box, art.width, art.height);
    EXPECT_EQ(drawing.outline.Art(), art.outline);
    EXPECT_EQ(drawing.disc.Art(), art.disc);
}

// An outline row may hold more than one pixel at each end: in Box7x5 the top row covers columns 2
// to 4, so column 1 of the next row has nothing above it and is outline beside column 0. The names
// end up in the test names, where the framework accepts just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SmallBoxes, EllipseArt,
    ::testing::Values(ArtCase{"Box3x3", 3, 3, {".#.", "#.#", ".#."}, {".#.", "#o#", ".#."}},
                      ArtCase{"Box4x4", 4, 4, {".##.", "#..#", "#..#", ".##."}, {".##.", "#oo#", "#oo#", ".##."}},
                      ArtCase{"Box5x5",
                              5,
                              5,
                              {".###.", "#...#", "#...#", "#...#", ".###."},
                              {".###.", "#ooo#", "#ooo#", "#ooo#", ".###."}},
                      ArtCase{"Box6x6",
                              6,
                              6,
                              {"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."},
                              {"..##..", ".#oo#.", "#oooo#", "#oooo#", ".#oo#.", "..##.."}},
                      ArtCase{"Box7x5",
                              7,
                              5,
                              {"..###..", "##...##", "#.....#", "##...##", "..###.."},
                              {"..###..", "##ooo##", "#ooooo#", "##ooo##", "..###.."}},
                      ArtCase{"Box9x9",
                              9,
                              9,
                              {"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#",
                               ".#.....#.", ".##...##.", "...###..."},
                              {"...###...", ".##ooo##.", ".#ooooo#.", "#ooooooo#", "#ooooooo#", "#ooooooo#",
                               ".#ooooo#.", ".##ooo##.", "...###..."}},
                      // The middle rows reach the sides of a flat box.
                      ArtCase{"Box12x4",
                              12,
                              4,
                              {"..########..", "##........##", "##........##", "..########.."},
                              {"..########..", "##oooooooo##", "##oooooooo##", "..########.."}},
                      ArtCase{"Box40x4",
                              40,
                              4,
                              {".......##########################.......", "#######..........................#######",
                               "#######..........................#######", ".......##########################......."},
                              {".......##########################.......", "#######oooooooooooooooooooooooooo#######",
                               "#######oooooooooooooooooooooooooo#######", ".......##########################......."}},
                      // The tips keep their middle pixels in a narrow box.
                      ArtCase{"Box4x12",
                              4,
                              12,
                              {".##.", ".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.",
                               ".##."},
                              {".##.", ".##.", "#oo#", "#oo#", "#oo#", "#oo#", "#oo#", "#oo#", "#oo#", "#oo#", ".##.",
                               ".##."}},
                      ArtCase{"Box2x5", 2, 5, {"##", "##", "##", "##", "##"}, {"##", "##", "##", "##", "##"}},
                      ArtCase{"Box1x1", 1, 1, {"."}, {"."}}),
    [](const ::testing::TestParamInfo<ArtCase>& info) { return std::string(info.param.name); });

// A box reaching the limits of the 32-bit range around a small surface.
TEST(RasterizeEllipse, WholeRangeDiscCoversTheSurface) {
    // This box is 2^32 - 1 pixels wide, more than a 32-bit signed difference can hold, although
    // each side fits. The surface lies close to its middle, far from the edge, so the outline
    // leaves it empty and the disc covers all of it.
    const IntRect box{kMin, kMin, kMax, kMax};
    const Drawing drawing = DrawBoth(box, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_FALSE(drawing.outline.IsSet(x, y)) << x << ", " << y;
            EXPECT_EQ(drawing.disc.At(x, y), kFill) << x << ", " << y;
        }
}

// Seen near its middle, an ellipse as wide as the whole range is level: its
// top and bottom rows are outline, the rows between are inside.
TEST(RasterizeEllipse, FlatWholeRangeEllipseIsLevelNearItsMiddle) {
    // The box starts at row 2 and its last row is 13 at most, so background rows stay visible
    // above and below. For a height of 5, rows 2 and 6 are outline and rows 3 to 5 are inside;
    // heights 1 and 2 have no inside rows.
    for (int height = 1; height <= 12; ++height) {
        const IntRect box{kMin, 2, kMax, 2 + height};
        SCOPED_TRACE(box);
        const Drawing drawing = DrawBoth(box, 16, 16);
        for (int y = 0; y < 16; ++y) {
            const bool inBox = y >= 2 && y < 2 + height;
            const bool edgeRow = inBox && (height <= 2 || y == 2 || y == 1 + height);
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(drawing.outline.At(x, y), edgeRow ? kOutline : kBackground) << x << ", " << y;
                ASSERT_EQ(drawing.disc.At(x, y), edgeRow ? kOutline : inBox ? kFill : kBackground) << x << ", " << y;
            }
        }
    }
}

// Mirroring a huge box about the surface's middle mirrors its picture.
TEST(RasterizeEllipse, HugeBoxesAreMirrorSymmetric) {
    constexpr int kSize = 24;
    // A left side of kMin + kSize + 1 is the lowest whose mirror image still fits: 24 - (kMin +
    // 25) is exactly kMax. A side any lower would overflow when the mirrored box is formed.
    const std::vector<IntRect> boxes = {
        {kMin + kSize + 1, -5, kMax, 30},      {10, kMin + kSize + 1, 20, kMax},
        {-2000000000, -3, 17, 2000000000},     {kMin + kSize + 1, kMin + kSize + 1, 12, 12},
        {-1000000000, 5, 1000000007, 2000000011 - 1000000000},
    };
    for (const IntRect& box : boxes) {
        SCOPED_TRACE(box);
        // Sides lie between pixels and mirror as 24 - s, and left and right change places to keep
        // the box in order. Pixels mirror as 23 - x: a box from 10 to 20 becomes 4 to 14, and its
        // first column 10 goes to 13, the last one inside.
        const IntRect mirrored{kSize - box.Right, kSize - box.Bottom, kSize - box.Left, kSize - box.Top};
        const Drawing drawing = DrawBoth(box, kSize, kSize);
        const Drawing mirror = DrawBoth(mirrored, kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                ASSERT_EQ(drawing.outline.At(x, y), mirror.outline.At(kSize - 1 - x, kSize - 1 - y)) << x << ", " << y;
                ASSERT_EQ(drawing.disc.At(x, y), mirror.disc.At(kSize - 1 - x, kSize - 1 - y)) << x << ", " << y;
            }
    }
}

// A circle given by how far away its centre lies and in which direction, in radians. Rows are
// counted downwards, so a positive sine puts the centre below the surface.
struct HugeCircle {
    const char* name;
    double radius;
    double angle;  // direction from the surface's middle to the circle's centre
};

std::ostream& operator<<(std::ostream& out, const HugeCircle& circle) { return out << circle.name; }

// Draws just a small piece of an enormous circle and measures it in long double, against the
// circle itself rather than against another rasterizer.
class HugeCircleArc : public ::testing::TestWithParam<HugeCircle> {
protected:
    static constexpr int kWidth = 1008;
    static constexpr int kHeight = 378;

    // The circle whose edge passes near the surface's middle.
    IntRect Box() const {
        // The centre lies one radius away from the surface's middle, so the edge passes through
        // that middle up to rounding. The sums are made in 64 bits and narrowed at the end; with
        // the radii and angles listed below, all four sides fit in 32 bits.
        const HugeCircle& circle = GetParam();
        const auto centreX = std::llround(kWidth / 2.0 + circle.radius * std::cos(circle.angle));
        const auto centreY = std::llround(kHeight / 2.0 + circle.radius * std::sin(circle.angle));
        const auto radius = std::llround(circle.radius);
        return IntRect{std::int32_t(centreX - radius), std::int32_t(centreY - radius), std::int32_t(centreX + radius),
                     std::int32_t(centreY + radius)};
    }
    // The exact circle through the centres of the box's extreme pixels.
    static long double Radius(const IntRect& box) { return (static_cast<long double>(box.Right) - box.Left - 1) / 2; }
    // Signed distance of the point from that circle.
    static long double FromCircle(const IntRect& box, long double x, long double y) {
        // The sides are widened before they are added, so the sum cannot overflow the 32-bit type.
        // The result is negative inside the circle and positive outside.
        const long double centreX = (static_cast<long double>(box.Left) + box.Right) / 2;
        const long double centreY = (static_cast<long double>(box.Top) + box.Bottom) / 2;
        const long double radius = Radius(box);
        return std::hypot(x - centreX, y - centreY) - radius;
    }
    // Where the exact circle crosses the line at `at` of one axis: the other
    // coordinate, both solutions.
    static std::vector<long double> Crossings(long double centre, long double otherCentre, long double radius,
                                              long double at) {
        const long double offset = at - otherCentre;
        // The product equals radius squared minus offset squared, but avoids taking the difference
        // of two huge, nearly equal squares, which would lose the digits that matter. With radius
        // 5 and offset 3 it is 2 * 8 = 16, giving crossings 4 to either side of the centre.
        const long double square = (radius - offset) * (radius + offset);
        // The line passes the circle without meeting it; there is no crossing, and the square root
        // must not be taken.
        if (square < 0)
            return {};
        return {centre - std::sqrt(square), centre + std::sqrt(square)};
    }
    // Searches the pixel holding the point and its eight neighbours for a set one whose centre,
    // half a pixel in from its corner, is at most 1 away. Pixels off the surface count as not set,
    // so a crossing near the border may remain uncovered although its outline pixel lies just
    // outside.
    static bool DrawnNear(const Picture& picture, long double x, long double y) {
        const int px = static_cast<int>(std::floor(x));
        const int py = static_cast<int>(std::floor(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (picture.IsSet(px + dx, py + dy) &&
                    std::hypot(px + dx + 0.5L - x, py + dy + 0.5L - y) <= 1)
                    return true;
        return false;
    }
};

// Checks both directions. First, each pixel drawn must lie close to the exact circle; then the
// places where the circle crosses pixel rows and columns must have a drawn pixel nearby. The first
// check alone would accept an outline with gaps.
TEST_P(HugeCircleArc, OutlineLiesOnTheExactCircle) {
    const IntRect box = Box();
    Picture picture(kWidth, kHeight);
    picture.Draw(box, false);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (picture.IsSet(x, y)) {
                ++drawn;
                ASSERT_LE(std::fabs(FromCircle(box, x + 0.5L, y + 0.5L)), 1.5L) << x << ", " << y;
            }
    // Without this an empty drawing would pass the distance check, as there would be no pixel to
    // measure.
    ASSERT_GT(drawn, 0);

    const long double centreX = (static_cast<long double>(box.Left) + box.Right) / 2;
    const long double centreY = (static_cast<long double>(box.Top) + box.Bottom) / 2;
    const long double radius = Radius(box);
    int crossings = 0;
    int covered = 0;
    // Rows and columns are both needed. An arc that is nearly level crosses few row lines but
    // almost all column lines in view, and a steep one the other way round.
    for (int y = 0; y < kHeight; ++y)
        for (long double x : Crossings(centreX, centreY, radius, y + 0.5L)) {
            if (x >= 0 && x < kWidth) {
                ++crossings;
                covered += DrawnNear(picture, x, y + 0.5L);
            }
        }
    // The centre's coordinates are passed in swapped order here, since the line is now fixed in x
    // and the solutions are values of y.
    for (int x = 0; x < kWidth; ++x)
        for (long double y : Crossings(centreY, centreX, radius, x + 0.5L)) {
            if (y >= 0 && y < kHeight) {
                ++crossings;
                covered += DrawnNear(picture, x + 0.5L, y);
            }
        }
    ASSERT_GT(crossings, 0);
    // One crossing in a hundred may be missed, which leaves room for crossings at the border whose
    // nearest outline pixel is out of view.
    EXPECT_GE(covered, 0.99 * crossings) << covered << " of " << crossings << " crossings covered";
}

TEST_P(HugeCircleArc, DiscFillsTheInsideOfTheExactCircle) {
    const IntRect box = Box();
    Picture picture(kWidth, kHeight);
    picture.Draw(box, true);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Pixels within 1.5 of the circle are left unjudged, as they may be outline, fill or
            // background. Farther in, the colour must be the fill and not the outline; farther
            // out, the background must be untouched.
            const long double distance = FromCircle(box, x + 0.5L, y + 0.5L);
            if (distance < -1.5L) {
                ASSERT_EQ(picture.At(x, y), kFill) << x << ", " << y;
            }
            if (distance > 1.5L) {
                ASSERT_EQ(picture.At(x, y), kBackground) << x << ", " << y;
            }
        }
}

// The radii go from 1e5 to 1.25e9. The largest makes a box 2.5e9 pixels wide, past the 32-bit
// signed maximum, while its centre near -884 million on both axes keeps the left side at about
// -2.134e9, still in range.
INSTANTIATE_TEST_SUITE_P(EdgeCrossingTheSurface, HugeCircleArc,
                         ::testing::Values(HugeCircle{"Radius1E5Below", 1e5, 1.5707963},
                                           HugeCircle{"Radius1E5Diagonal", 1e5, 0.7},
                                           HugeCircle{"Radius1E7Left", 1e7, 3.1},
                                           HugeCircle{"Radius1E7Steep", 1e7, 0.3},
                                           HugeCircle{"Radius1E9Above", 1e9, -1.5},
                                           HugeCircle{"Radius1E9Diagonal", 1e9, 2.4},
                                           HugeCircle{"Radius1E9Right", 1e9, 0.02},
                                           HugeCircle{"Radius1_25E9UpperLeft", 1.25e9, -2.356}),
                         [](const ::testing::TestParamInfo<HugeCircle>& info) { return std::string(info.param.name); });

// Signed integers of 256 bits for the model's products, which reach 2^248
// for boxes 2^62 pixels a side: the unsigned ones, ordered with the sign bit
// turned over.
class Signed256 {
public:
    Signed256(std::int64_t value) : bits_(value) {}

    // Negative values are held in two's complement, for which sums, differences and products
    // modulo 2^256 have the same bits as the unsigned ones. Just the comparison needs to know
    // about the sign.
    friend Signed256 operator+(const Signed256& a, const Signed256& b) { return Signed256(a.bits_ + b.bits_); }
    friend Signed256 operator-(const Signed256& a, const Signed256& b) { return Signed256(a.bits_ - b.bits_); }
    friend Signed256 operator*(const Signed256& a, const Signed256& b) { return Signed256(a.bits_ * b.bits_); }
    // Adding 2^255 modulo 2^256 turns the top bit over and moves the negative values below the
    // others. For example -1, all bits set, becomes 2^255 - 1, while 0 becomes 2^255, so -1 < 0
    // holds.
    friend bool operator<(const Signed256& a, const Signed256& b) { return a.bits_ + SignBit() < b.bits_ + SignBit(); }
    friend bool operator<=(const Signed256& a, const Signed256& b) { return !(b < a); }

private:
    explicit Signed256(const Unsigned256& bits) : bits_(bits) {}
    static Unsigned256 SignBit() {
        // Builds 2^255 from factors that fit in 64 bits: four times 2^62 gives 2^248, and 128 adds
        // the last seven powers.
        const Unsigned256 two62(std::int64_t(1) << 62);
        return two62 * two62 * two62 * two62 * Unsigned256(128);
    }

    Unsigned256 bits_;
};

// The disc rule written out plainly, its products in signed 256-bit integers
// and its integer square roots found by bisection: the rasterizer's rows
// must agree with it.
class DiscRuleModel {
public:
    using Int = std::int64_t;
    using P = Signed256;

    // Works in doubled coordinates measured from the middle, u = 2x - a and v = 2y - b, so pixel
    // centres are whole numbers for odd and even sides alike. A box 6 wide has a = 5 and its
    // columns at u = -5, -3, -1, 1, 3 and 5. Both sides should be at least 3, as thinner boxes
    // follow rules of their own.
    DiscRuleModel(Int width, Int height) : width_(width), a_(width - 1), b_(height - 1) {}

    // The inset of row y, counted from the top of the box.
    Int Inset(Int y) const {
        // Takes the distance from the middle, so a row and its mirror row get the same inset. In a
        // 6 by 6 box, row 0 has v = 5, row 1 has v = 3 and row 2 has v = 1; Outer gives 1, 3 and 5
        // for them, hence insets of 2, 1 and 0.
        const Int v = 2 * y - b_ < 0 ? b_ - 2 * y : 2 * y - b_;
        // Half the difference, since neighbouring columns are 2 apart in doubled units. The cap
        // keeps a row from vanishing: a width of 6 allows an inset of 2 at most and leaves two
        // pixels, a width of 5 leaves one.
        return std::min((a_ - Outer(v)) / 2, (width_ - 1) / 2);
    }

private:
    // The doubled distance from the middle to the outermost pixel of the row. It begins at the
    // side of the box and is only ever brought inwards, by the two limits taken from the
    // neighbouring row nearer the middle and then by the final test.
    Int Outer(Int v) const {
        // These are the middle rows: v = 0 for an odd height, v = 1 for both of them when the
        // height is even. They reach the sides whatever the shape, and the return also ensures
        // that v - 2 below is not negative.
        if (v == b_ % 2)
            return a_;
        Int m = a_;
        if (const Int g = G(v - 2); g >= 0)
            m = std::min(m, g);
        if (const Int t = T(v - 2); t >= 0)
            m = std::min(m, t);
        // Tests the point halfway between column m and the next one inwards, and steps in by one
        // pixel if it fails. For the top row of a 6 by 6 box, m is 3 and the test compares 25 * 4
        // + 25 * 25 = 725 with 625 - 25 = 600; it fails, so the row ends at 1.
        return ColIn(m - 1, v) ? m : m - 2;
    }
    bool ColIn(Int u, Int v) const {
        // The operands are widened before they are multiplied: for the largest boxes a product
        // such as a * a * b * b has four factors near 2^62, far beyond 64 bits. The comparison is
        // strict, so a point exactly on the limit is out.
        const P a(a_), b(b_);
        return b * b * P(u) * P(u) + a * a * P(v) * P(v) < a * a * b * b - b * b;
    }
    Int G(Int v) const {
        const P a(a_), b(b_);
        // Searches among numbers of the other parity than a, so that k + 1 is again the position
        // of a pixel column. For a = b = 5 and v = 3 the condition comes down to k * k < 15; the
        // largest even k is 2 and the result 3.
        const Int k = Largest((a_ + 1) % 2, [&](Int k) {
            return b * b * P(k) * P(k) < a * a * (b * b - P(v) * P(v)) - b * b;
        });
        return k < 0 ? -1 : std::min(a_, k + 1);
    }
    Int T(Int v) const {
        const P a(a_), b(b_);
        // Here k has the parity of a and keeps it when 2 is added. The result is not capped at a,
        // which the minimum taken in Outer makes up for. A result of -1 means that no k meets the
        // condition and Outer ignores this limit.
        const Int k = Largest(a_ % 2, [&](Int k) {
            return b * b * P(k) * P(k) <= a * a * (b * b - P(1) - P(v + 1) * P(v + 1));
        });
        return k < 0 ? -1 : k + 2;
    }
    // The largest K >= 0 of the parity for which the (decreasing) test
    // holds; -1 when none does.
    template <typename Test>
    Int Largest(Int parity, Test holds) const {
        if (!holds(0))
            return -1;
        // The test must fail at high for the bisection to be right. It does so at a + 2, where the
        // left side already exceeds a * a * b * b, the most that the right sides of G and T can
        // reach.
        Int low = 0, high = a_ + 2;  // holds(low); the answer lies below high
        while (high - low > 1) {
            // Written this way because low + high can overflow 64 bits: for a side of 2^62 both
            // may be near 2^62.
            const Int middle = low + (high - low) / 2;
            (holds(middle) ? low : high) = middle;
        }
        // If the largest number that passes has the wrong parity, the one below it passes too, as
        // the test is decreasing: 3 with parity 0 gives 2. From 0 with parity 1 this yields -1,
        // which fits the meaning of none found.
        return low % 2 == parity ? low : low - 1;
    }

    Int width_;
    Int a_;
    Int b_;
};

// A box with sides anywhere in the 64-bit plane.
struct WideBox {
    std::int64_t left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const WideBox& box) {
    return out << "WideBox(" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << ")";
}

// Draws the filled box on a surface, through the 32-bit entry point when its
// sides fit, and compares every visible row of the disc with the model's.
void ExpectRowsOfTheModel(const WideBox& box, int surfaceWidth, int surfaceHeight, bool wide) {
    // The box must not be inverted, because its size is taken as right minus left, and with wide
    // false its sides must fit in 32 bits or the casts would change them. Any pixel that is not
    // background counts as part of the disc, so the split into outline and fill is not judged
    // here.
    std::vector<std::uint32_t> pixels(std::size_t(surfaceWidth) * surfaceHeight, kBackground);
    const PixelSurface surface{pixels.data(), surfaceWidth, surfaceHeight, surfaceWidth};
    if (wide)
        RasterizeEllipseWide(surface, box.left, box.top, box.right, box.bottom, kOutline, true, kFill);
    else
        RasterizeEllipse(surface, std::int32_t(box.left), std::int32_t(box.top), std::int32_t(box.right),
                         std::int32_t(box.bottom), kOutline, true, kFill);
    const DiscRuleModel model(box.right - box.left, box.bottom - box.top);
    for (int y = 0; y < surfaceHeight; ++y) {
        // The model is asked just for rows inside the box. The difference y - box.top is formed in
        // 64 bits, since top may lie far above the surface.
        const bool inBox = y >= box.top && y < box.bottom;
        const std::int64_t inset = inBox ? std::int64_t(model.Inset(y - box.top)) : 0;
        for (int x = 0; x < surfaceWidth; ++x) {
            const bool expected = inBox && x >= box.left + inset && x < box.right - inset;
            ASSERT_EQ(pixels[std::size_t(y) * surfaceWidth + x] != kBackground, expected)
                << box << " at " << x << ", " << y;
        }
    }
}

// Starts at 3 because the model does not cover thinner boxes. The largest box ends at column 41
// and row 42, leaving one free pixel on each side but the top, where there are two.
TEST(RasterizeEllipse, EveryBoxUpToFortyFollowsTheDiscRule) {
    for (int width = 3; width <= 40; ++width)
        for (int height = 3; height <= 40; ++height)
            ExpectRowsOfTheModel(WideBox{1, 2, 1 + width, 2 + height}, 42, 43, false);
}

// The outline, the disc in another colour and the disc in the outline's
// colour of a box on a surface whose rows are `stride` pixels apart, against
// the model: the disc is the model's rows, the outline its pixels with a side
// neighbour outside it (rows and columns off the surface included), and
// nothing is set past the surface's width.
void ExpectPixelsOfTheModel(const IntRect& box, int surfaceWidth, int surfaceHeight, int stride) {
    // Insets are worked out for all rows of the box, those off the surface as well, since the edge
    // test below asks about the rows just above and below the visible ones.
    const DiscRuleModel model(box.Right - box.Left, box.Bottom - box.Top);
    std::vector<int> insets;
    for (int y = box.Top; y < box.Bottom; ++y)
        insets.push_back(int(model.Inset(y - box.Top)));
    // Knows nothing of the surface, unlike Picture::IsSet: where the surface cuts the disc, the
    // neighbour off the surface still belongs to it, so no outline may appear along the cut.
    const auto inDisc = [&](int x, int y) {
        if (y < box.Top || y >= box.Bottom)
            return false;
        const int inset = insets[std::size_t(y - box.Top)];
        return x >= box.Left + inset && x < box.Right - inset;
    };
    // In the third drawing fill and outline have the same colour, and the disc must come out whole
    // in that one colour.
    for (const auto& [filled, fill] : {std::pair{false, kFill}, std::pair{true, kFill}, std::pair{true, kOutline}}) {
        std::vector<std::uint32_t> pixels(std::size_t(stride) * surfaceHeight, kPadding);
        for (int y = 0; y < surfaceHeight; ++y)
            std::fill_n(pixels.begin() + std::ptrdiff_t(y) * stride, surfaceWidth, kBackground);
        RasterizeEllipse(PixelSurface{pixels.data(), surfaceWidth, surfaceHeight, stride}, box.Left, box.Top, box.Right,
                         box.Bottom, kOutline, filled, fill);
        for (int y = 0; y < surfaceHeight; ++y)
            for (int x = 0; x < stride; ++x) {
                // Columns from the surface's width up to the stride are expected to keep their
                // padding value, which is why x runs to stride here.
                std::uint32_t expected = kPadding;
                if (x < surfaceWidth) {
                    const bool edge = !inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1);
                    expected = !inDisc(x, y) ? kBackground : edge ? kOutline : filled ? fill : kBackground;
                }
                ASSERT_EQ(pixels[std::size_t(y) * stride + x], expected)
                    << box << (filled ? " filled" : "") << " at " << x << ", " << y;
            }
    }
}

// Circles' boxes (as high as wide, give or take a pixel) of every size the
// row cache keeps and a little beyond, and some flatter ones: drawn whole,
// cut by each side of the surface, and on two surfaces of different
// strides one after the other, which must not mix up their rows.
TEST(RasterizeEllipse, SmallBoxesWholeAndCutFollowTheModelPixelForPixel) {
    for (int width = 3; width <= 132; ++width)
        for (const int height : {width - 1, width, width + 1, width / 2 + 3}) {
            // Happens for width 3 with a height of 2, a size the model does not describe.
            if (height < 3)
                continue;
            SCOPED_TRACE(::testing::Message() << width << " x " << height);
            const int side = std::max(width, height);
            // The same box is drawn twice in a row with strides of side + 2 and side + 7. If
            // positions from the first surface were used for the second, pixels would land in the
            // wrong columns.
            ExpectPixelsOfTheModel(IntRect{1, 2, 1 + width, 2 + height}, side + 2, side + 4, side + 2);
            ExpectPixelsOfTheModel(IntRect{1, 2, 1 + width, 2 + height}, side + 2, side + 4, side + 7);
            const int cut = std::max(1, width / 3);
            const int cutRows = std::max(1, height / 3);
            // Each box loses about a third on one side: left, right, top and bottom in turn. For a
            // circle 30 across, the surface is 32 wide and the cut is 10, so the first box spans
            // -10 to 20 and the second 12 to 42.
            for (const IntRect& box : {IntRect{-cut, 1, width - cut, 1 + height}, IntRect{side + 2 - width + cut, 1,
                                                                                  side + 2 + cut, 1 + height},
                                     IntRect{1, -cutRows, 1 + width, height - cutRows},
                                     IntRect{1, side + 2 - height + cutRows, 1 + width, side + 2 + cutRows}})
                ExpectPixelsOfTheModel(box, side + 2, side + 2, side + 5);
        }
}

// Boxes beyond the row cache drawn whole, tip to tip, a circle cut by the
// surface's top and bottom, and the lower halves of an ellipse and a circle
// from their middle rows down: every row, those that copy the inset of
// their mirror row and those whose mirror row is out of sight included.
TEST(RasterizeEllipse, WholeLargeDiscsFollowTheDiscRule) {
    struct Case {
        WideBox box;
        int surfaceWidth;
        int surfaceHeight;
    };
    // In the circle with top at -315, rows 315 to 692 of 1008 are visible and mirror onto each
    // other. In the one with top at -504, rows 504 to 881 are visible and their mirror rows 503 to
    // 126 are all above the surface.
    for (const Case& drawn : {Case{{0, 0, 129, 129}, 129, 129}, Case{{1, 2, 301, 133}, 303, 135},
                              Case{{2, 1, 133, 301}, 135, 303}, Case{{0, 0, 1008, 378}, 1008, 378},
                              Case{{0, -315, 1008, 693}, 1008, 378}, Case{{0, -189, 1008, 189}, 1008, 378},
                              Case{{0, -504, 1008, 504}, 1008, 378}}) {
        SCOPED_TRACE(drawn.box);
        ExpectRowsOfTheModel(drawn.box, drawn.surfaceWidth, drawn.surfaceHeight, false);
    }
}

struct LargeBox {
    const char* name;
    std::int64_t width;
    std::int64_t height;
};

std::ostream& operator<<(std::ostream& out, const LargeBox& box) { return out << box.name; }

class LargeDiscRule : public ::testing::TestWithParam<LargeBox> {};

// A 64 by 64 surface looks at the top tip, the left end of the middle rows
// and the edge halfway between them. Boxes within the 32-bit range are drawn
// through both entry points.
TEST_P(LargeDiscRule, VisibleRowsFollowTheDiscRule) {
    constexpr int kSurface = 64;
    const LargeBox& large = GetParam();
    const std::int64_t width = large.width;
    const std::int64_t height = large.height;
    const auto box = [&](std::int64_t left, std::int64_t top) {
        return WideBox{left, top, left + width, top + height};
    };
    // The first box puts its middle column at surface column 32 with its top on row 0; the second
    // puts its middle row at row 32 with its left side on column 0.
    const std::int64_t half = kSurface / 2;
    // The point of the edge at 45 degrees lies a share of 1 - sqrt(0.5), about 0.293, of the half
    // axis in from each side. For 256 pixels that is 37, so the box starts at 32 - 37 = -5.
    // Rounding in double for huge boxes merely shifts the view; the model is compared for the box
    // that results.
    const auto diagonalX = std::int64_t(std::llround((width - 1) / 2.0 * (1 - std::sqrt(0.5))));
    const auto diagonalY = std::int64_t(std::llround((height - 1) / 2.0 * (1 - std::sqrt(0.5))));
    for (const WideBox& drawn : {box(half - (width - 1) / 2, 0), box(0, half - (height - 1) / 2),
                                 box(half - diagonalX, half - diagonalY)}) {
        SCOPED_TRACE(drawn);
        // The side is checked as a 64-bit number before ExpectRowsOfTheModel narrows it. Boxes
        // that pass are drawn through the wide entry point too, so both are held to the same rows.
        const auto fits32 = [](std::int64_t side) { return side >= kMin && side <= kMax; };
        if (fits32(drawn.left) && fits32(drawn.top) && fits32(drawn.right) && fits32(drawn.bottom))
            ExpectRowsOfTheModel(drawn, kSurface, kSurface, false);
        ExpectRowsOfTheModel(drawn, kSurface, kSurface, true);
    }
}

// Squares stand beside boxes one pixel off square, and flat or tall boxes of 1001 pixels beside
// both, so equal and unequal axes are each tried at large sizes. Up to kMax a side, the boxes fit
// in 32 bits in all three positions of the test.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeDiscRule,
    ::testing::Values(LargeBox{"Square256", 256, 256}, LargeBox{"Box3000x3001", 3000, 3001},
                      LargeBox{"Box32767x32768", 32767, 32768}, LargeBox{"Box65536x65535", 65536, 65535},
                      LargeBox{"Square916521", 916521, 916521}, LargeBox{"Box916522x916521", 916522, 916521},
                      LargeBox{"Box1E9", 1000000001, 1000000000}, LargeBox{"Square2E9", 2000000000, 2000000000},
                      LargeBox{"SquareInt32Max", kMax, kMax}, LargeBox{"BoxInt32Max", kMax, kMax - 1},
                      LargeBox{"FlatInt32Max", kMax, 1001},
                      // Only the 64-bit entry point takes these.
                      LargeBox{"SquareWiderThanInt32", 3000000000, 3000000000},
                      LargeBox{"BoxWiderThanInt32", 3000000001, 3000000000},
                      LargeBox{"SquareWiderThanUint32", 4294967297, 4294967297},
                      LargeBox{"BoxWiderThanUint32", 4294967298, 4294967297},
                      LargeBox{"OnlyTallerThanUint32", 4294967295, 4294967296},
                      // A radius-3e6 circle at a zoom of 1e9.
                      LargeBox{"Box6E15", 6000000000000001, 6000000000000000},
                      LargeBox{"Square2Pow62", kWideBoxLimit, kWideBoxLimit},
                      LargeBox{"Box2Pow62", kWideBoxLimit, kWideBoxLimit - 1},
                      LargeBox{"Flat2Pow62", kWideBoxLimit, 1001},
                      LargeBox{"Tall2Pow62", 1001, kWideBoxLimit}),
    [](const ::testing::TestParamInfo<LargeBox>& info) { return std::string(info.param.name); });

TEST(RasterizeEllipseWide, RefusesSidesBeyondItsLimits) {
    // A surface of a single pixel is enough: it shows whether a refused call has drawn anything
    // before it threw.
    std::uint32_t pixel = kBackground;
    const PixelSurface surface{&pixel, 1, 1, 1};
    const std::int64_t side = kWideSideLimit;
    EXPECT_THROW(RasterizeEllipseWide(surface, -side - 1, 0, 0, 10, kOutline, true, kFill), std::out_of_range);
    EXPECT_THROW(RasterizeEllipseWide(surface, 0, 0, 10, side + 1, kOutline, true, kFill), std::out_of_range);
    EXPECT_THROW(RasterizeEllipseWide(surface, 0, 0, kWideBoxLimit + 1, 10, kOutline, true, kFill), std::out_of_range);
    // Top and bottom are inverted here, so the limits have to hold whichever side comes first.
    EXPECT_THROW(RasterizeEllipseWide(surface, 0, kWideBoxLimit + 1, 10, 0, kOutline, true, kFill), std::out_of_range);
    // Sides within reach, a box longer than it: 2^63 across, past a signed
    // difference.
    EXPECT_THROW(RasterizeEllipseWide(surface, -side, 0, side, 10, kOutline, true, kFill), std::out_of_range);
    // The same excessive length as in the line above, but vertical and inverted.
    EXPECT_THROW(RasterizeEllipseWide(surface, 0, side, 10, -side, kOutline, true, kFill), std::out_of_range);
    // One pixel longer than the limit, through a left side of -1.
    EXPECT_THROW(RasterizeEllipseWide(surface, -1, 0, kWideBoxLimit, 10, kOutline, true, kFill), std::out_of_range);
    EXPECT_EQ(pixel, kBackground);
    // Right at the far corner of the allowed range, the box is accepted without an exception;
    // being nowhere near the pixel, it leaves it as it was.
    RasterizeEllipseWide(surface, side - 10, side - 10, side, side, kOutline, true, kFill);
    EXPECT_EQ(pixel, kBackground);
    // The widest box it takes, centred on the pixel.
    const std::int64_t half = kWideBoxLimit / 2;
    // Taking the right side as the limit minus half makes the width exactly kWideBoxLimit, even if
    // halving had rounded. The pixel lies deep inside, so it must get the fill and not the
    // outline.
    RasterizeEllipseWide(surface, -half, -half, kWideBoxLimit - half, kWideBoxLimit - half, kOutline, true, kFill);
    EXPECT_EQ(pixel, kFill);
}

}  // namespace

namespace {

// The cover of a batch drawn back to front: each call draws exactly the
// columns not covered before, as few runs as they make, across the bit
// words' borders and up to a last column that leaves part of a word spare;
// a row counts as covered whole once its last open column is.
TEST(CoveredRows, DrawsOnlyWhatIsStillOpenAndCountsFullRows) {
    using Runs = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // One call and what it should do: the half-open runs it is to draw, from left to right, and
    // the number of full rows once it is done.
    struct Step {
        std::int64_t row, first, end;
        Runs drawn;
        std::int64_t fullRows;
    };
    // 128 columns end on a multiple of 64, while 130 go two past it. The same steps therefore fill
    // row 1 at different moments: 64 to 128 completes it for a width of 128, but columns 128 and
    // 129 stay open for 130.
    for (const int width : {130, 128}) {
        SCOPED_TRACE(width);
        CoveredRows covers(width, 2);
        // The steps share one cover, so their order is part of the test. In row 0, columns 10 to
        // 20 are drawn first, the full width then gives the two runs around them, and 5 to 7 draws
        // nothing and must not count the row again. In row 1, 0 to 64 after 60 to 70 leaves 0 to
        // 60.
        const std::vector<Step> steps = {
            {0, 10, 20, {{10, 20}}, 0},
            {0, 0, width, {{0, 10}, {20, width}}, 1},
            {0, 5, 7, {}, 1},
            {1, 60, 70, {{60, 70}}, 1},
            {1, 0, 64, {{0, 60}}, 1},
            {1, 62, 66, {}, 1},
            {1, 64, 128, {{70, 128}}, width == 128 ? 2 : 1},
            {1, 0, width, width == 128 ? Runs{} : Runs{{128, 130}}, 2},
        };
        for (const Step& step : steps) {
            // A fresh list for each step, filled by the callback in the order of the calls. As
            // vectors compare by order and length, a run split in two would fail even if it
            // covered the right columns.
            Runs drawn;
            covers.Cover(step.row, step.first, step.end,
                         [&](std::int64_t from, std::int64_t to) { drawn.emplace_back(from, to); });
            EXPECT_EQ(drawn, step.drawn) << "row " << step.row << " [" << step.first << ", " << step.end << ")";
            EXPECT_EQ(covers.FullRows(), step.fullRows) << "row " << step.row << " [" << step.first << ", " << step.end << ")";
        }
    }
}

}  // namespace
