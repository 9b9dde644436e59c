/*
 * Checks how a canvas turns its pen, brush and ellipse calls into the pixels of a QImage. Ellipses
 * are recorded first and reach the image when Pixel or Surface is called, so a test that reads the
 * image directly must make such a call beforehand. Drawing also gathers a damage rectangle, which
 * TakeDamage hands over and clears. The band tests draw the same ellipses directly with the
 * rasterizer, one by one, and through a canvas at several thread counts, and compare the two
 * pictures. They change the thread count of the shared worker pool, so they put it back
 * afterwards.
 */
#include "raster/canvas.h"
#include "support/colour_names.h"
#include "raster/ellipse_raster.h"
#include "threads/worker_pool.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh 12 by 10 surface, opaque black, so a pixel that was never drawn reads as
// kBlack.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image_(12, 10, QImage::Format_RGB32), canvas_(&image_, WorkerPool::Shared()) { image_.fill(0xFF000000u); }

    // Reads the image behind the canvas's back and does not trigger drawing: what is still only
    // recorded does not show here.
    QRgb SurfaceAt(int x, int y) const { return image_.pixel(x, y); }

    // Declared before canvas_, which is given its address: members are built in this order and
    // destroyed in reverse, so the image outlives the canvas.
    QImage image_;
    Canvas canvas_;
};

// Drawing code depends on this rule: a brush that is to stay clear must get its style after its
// colour.
TEST(Brush, GivingAClearBrushAColourMakesItSolid) {
    CanvasBrush brush;
    brush.SetStyle(BrushStyle::Clear);
    brush.SetColor(kRed);
    EXPECT_EQ(brush.Style(), BrushStyle::Solid);
    EXPECT_EQ(brush.Color(), kRed);
}

TEST(Brush, StyleCanBeClearedAgainKeepingTheColour) {
    CanvasBrush brush;
    brush.SetColor(kBlue);
    brush.SetStyle(BrushStyle::Clear);
    EXPECT_EQ(brush.Style(), BrushStyle::Clear);
    EXPECT_EQ(brush.Color(), kBlue);
}

TEST(SurfacePixel, PlainAndSystemColoursConvert) {
    struct Row {
        const char* name;
        Colour color;
        std::uint32_t pixel;
    };
    // A Colour has red in its lowest byte, a surface pixel has blue there and 0xFF on top, so
    // 0x00123456 becomes 0xFF563412. Black, white and the equal-byte button face cannot reveal
    // swapped channels; the mixed row can.
    const std::vector<Row> rows = {
        {"black", kBlack, 0xFF000000u},      {"red", kRed, 0xFFFF0000u},
        {"lime", kLime, 0xFF00FF00u},        {"blue", kBlue, 0xFF0000FFu},
        {"mixed", 0x00123456, 0xFF563412u},   {"white", kWhite, 0xFFFFFFFFu},
        {"button face", kButtonFace, 0xFFF0F0F0u}, {"highlight", kHighlight, 0xFF0078D7u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ToSurfacePixel(row.color), row.pixel);
        // A system colour does not survive the round trip as such: the pixel holds only the
        // resolved colour, hence the comparison with PlainColour.
        EXPECT_EQ(FromSurfacePixel(row.pixel), PlainColour(row.color));
    }
}

TEST_F(CanvasTest, EllipseUsesPenAndSolidBrush) {
    canvas_.Pen()->SetColor(kRed);
    canvas_.Brush()->SetColor(kBlue);
    // The right and bottom sides are exclusive: the box covers pixels 0 to 4, with the outline at
    // (0, 2), the middle at (2, 2) and the corner (0, 0) outside the ellipse. The Pixel calls
    // below come before SurfaceAt because they bring the drawing into the image.
    canvas_.Ellipse(0, 0, 5, 5);
    EXPECT_EQ(canvas_.Pixel(0, 2), kRed);
    EXPECT_EQ(canvas_.Pixel(2, 2), kBlue);
    EXPECT_EQ(canvas_.Pixel(0, 0), kBlack);
    EXPECT_EQ(SurfaceAt(0, 2), 0xFFFF0000u);
    EXPECT_EQ(SurfaceAt(2, 2), 0xFF0000FFu);
}

TEST_F(CanvasTest, ClearBrushLeavesTheInside) {
    canvas_.FillSurface(kYellow);
    canvas_.Pen()->SetColor(kGreen);
    canvas_.Brush()->SetStyle(BrushStyle::Clear);
    // The corners are given in reverse; the ellipse still covers pixels 0 to 4, so its right edge
    // is at x = 4.
    canvas_.Ellipse(5, 5, 0, 0);
    EXPECT_EQ(canvas_.Pixel(4, 2), kGreen);
    EXPECT_EQ(canvas_.Pixel(2, 2), kYellow);
}

TEST_F(CanvasTest, SystemColoursAreDrawnResolved) {
    canvas_.Pen()->SetColor(kHighlight);
    canvas_.Brush()->SetColor(kButtonFace);
    canvas_.Ellipse(2, 2, 9, 9);
    EXPECT_EQ(canvas_.Pixel(2, 5), PlainColour(kHighlight));
    EXPECT_EQ(canvas_.Pixel(5, 5), PlainColour(kButtonFace));
}

TEST_F(CanvasTest, PixelOutsideTheSurfaceIsMinusOne) {
    canvas_.FillSurface(kWhite);
    // One point past each side of the 12 by 10 surface, and one past two sides at once; (11, 9)
    // below is the last valid pixel.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {12, 0}, {0, 10}, {-5, 40}})
        EXPECT_EQ(canvas_.Pixel(x, y), -1) << x << ", " << y;
    EXPECT_EQ(canvas_.Pixel(11, 9), kWhite);
    EXPECT_EQ(canvas_.Pixel(0, 0), kWhite);
}

TEST_F(CanvasTest, FillSurfaceCoversEveryPixel) {
    canvas_.FillSurface(kTeal);
    // Called for its effect: it carries out the pending fill, which SurfaceAt would not do.
    canvas_.Surface();
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x)
            ASSERT_EQ(SurfaceAt(x, y), 0xFF008080u) << x << ", " << y;
    canvas_.FillSurface(kWindowColour);
    EXPECT_EQ(canvas_.Pixel(6, 6), PlainColour(kWindowColour));
}

TEST_F(CanvasTest, SetSurfaceRedirectsDrawing) {
    QImage resized(30, 20, QImage::Format_RGB32);
    resized.fill(0xFF000000u);
    canvas_.SetSurface(&resized);
    EXPECT_EQ(canvas_.Surface(), &resized);
    canvas_.Pen()->SetColor(kRed);
    // This box lies wholly beyond the old 12 by 10 image, so the red pixel can only come from the
    // new surface.
    canvas_.Ellipse(20, 10, 30, 20);
    EXPECT_EQ(canvas_.Pixel(29, 15), kRed);
    EXPECT_EQ(image_.pixel(11, 9), 0xFF000000u);
}

TEST(Canvas, WithoutASurfaceDrawsNothing) {
    QImage empty;
    // A null pointer and an image of size zero must behave alike: drawing is ignored and reading
    // gives -1.
    for (QImage* surface : {static_cast<QImage*>(nullptr), &empty}) {
        Canvas canvas(surface, WorkerPool::Shared());
        canvas.FillSurface(kRed);
        canvas.Ellipse(0, 0, 10, 10);
        EXPECT_EQ(canvas.Pixel(0, 0), -1);
    }
}

TEST(Canvas, StartsWithBlackPenAndWhiteSolidBrush) {
    Canvas canvas(nullptr, WorkerPool::Shared());
    EXPECT_EQ(canvas.Pen()->Color(), kBlack);
    EXPECT_EQ(canvas.Brush()->Color(), kWhite);
    EXPECT_EQ(canvas.Brush()->Style(), BrushStyle::Solid);
}

}  // namespace

namespace {

// The canvas reports where it drew, so the window puts only that part on the
// screen again.
class CanvasDamageTest : public CanvasTest {};

TEST_F(CanvasDamageTest, AnEllipseDamagesItsBoxClippedToTheSurface) {
    struct Row {
        const char* name;
        IntRect box;
        IntRect damage;
    };
    // Damage is the box with its sides put in order and then cut to the surface: {8, 7, 40, 30}
    // ends at (12, 10). A box with nothing left, also one of zero width but five rows high, must
    // give all zeros and not an empty rectangle at some other place.
    const std::vector<Row> rows = {
        {"inside", {2, 3, 6, 8}, {2, 3, 6, 8}},
        {"inverted sides", {6, 8, 2, 3}, {2, 3, 6, 8}},
        {"over the right and bottom edges", {8, 7, 40, 30}, {8, 7, 12, 10}},
        {"over the top-left corner", {-50, -60, 3, 2}, {0, 0, 3, 2}},
        {"outside", {20, 20, 30, 30}, {0, 0, 0, 0}},
        {"zero width", {4, 4, 4, 9}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        canvas_.Ellipse(row.box.Left, row.box.Top, row.box.Right, row.box.Bottom);
        EXPECT_EQ(canvas_.TakeDamage(), row.damage);
        EXPECT_EQ(canvas_.TakeDamage(), IntRect{}) << "taking the damage clears it";
    }
}

TEST_F(CanvasDamageTest, DamageGathersUntilTakenAndAFillDamagesEverything) {
    canvas_.Ellipse(1, 1, 3, 3);
    canvas_.Ellipse(7, 5, 9, 9);
    // The damage is one rectangle around both boxes, including the untouched pixels between them.
    EXPECT_EQ(canvas_.TakeDamage(), (IntRect{1, 1, 9, 9}));
    canvas_.FillSurface(kWhite);
    EXPECT_EQ(canvas_.TakeDamage(), (IntRect{0, 0, 12, 10}));
}

}  // namespace

namespace {

// Enough ellipses to share the drawing out in bands, many of them crossing
// band borders and the surface's edges: outlines and discs mixed, only discs
// (with outlines of another colour), which overlap so often that they are
// drawn back to front, or outlines mixed with discs large enough to be drawn
// back to front too, where every outline must stay over what lies behind it.
struct RecordedDrawing {
    // Right and bottom are exclusive; the box may be empty or reach past the surface.
    IntRect box;
    Colour colour;
    bool filled;
    // Matters only when filled is set.
    Colour fill;
};

enum class Batch { Mixed, OnlyDiscs, MixedLargeDiscs };

std::vector<RecordedDrawing> ManyEllipses(Batch batch) {
    // The fixed seed gives the reference and the canvas the same list at every thread count.
    std::mt19937 random(20261222u);
    // Positions from -40 to 240 on a surface of 203 by 177 put some boxes across its edges or
    // outside it, and sizes from 0 include empty boxes.
    std::uniform_int_distribution<int> place(-40, 240), size(0, 90), large(100, 400);
    std::uniform_int_distribution<Colour> colour(0, 0xFFFFFF);
    std::vector<RecordedDrawing> drawings;
    for (int i = 0; i < 600; ++i) {
        const int left = place(random), top = place(random);
        const Colour outline = colour(random);
        const bool filled = batch == Batch::OnlyDiscs || i % 3 == 0;
        const int width = batch == Batch::MixedLargeDiscs && filled ? large(random) : size(random);
        const int height = batch == Batch::MixedLargeDiscs && filled ? large(random) : size(random);
        // Outside the Mixed batch every second entry draws a fill colour of its own, so a disc's
        // outline can be told from its inside.
        drawings.push_back({{left, top, left + width, top + height}, outline, filled,
                            batch != Batch::Mixed && i % 2 == 0 ? colour(random) : outline});
    }
    // A disc over everything drawn before, then more on top of it.
    drawings.insert(drawings.begin() + 300, RecordedDrawing{{-500, -400, 700, 800}, kTeal, true, kTeal});
    return drawings;
}

struct BandsCase {
    int threads;
    Batch batch;
};

class CanvasInBands : public ::testing::TestWithParam<BandsCase> {
protected:
    // The pool is shared by the whole process, so the count set here would otherwise carry over to
    // later tests.
    void TearDown() override { WorkerPool::Shared().SetThreads(DefaultThreadCount()); }
};

TEST_P(CanvasInBands, LeavesEveryPixelAsDrawingOneAfterAnotherDoes) {
    const std::vector<RecordedDrawing> drawings = ManyEllipses(GetParam().batch);
    QImage expected(203, 177, QImage::Format_RGB32);
    expected.fill(0xFF000000u);
    // The stride is counted in pixels, not bytes, hence the division by 4.
    const PixelSurface plain{reinterpret_cast<std::uint32_t*>(expected.bits()), expected.width(), expected.height(),
                             int(expected.bytesPerLine() / 4)};
    for (const RecordedDrawing& d : drawings)
        RasterizeEllipse(plain, d.box.Left, d.box.Top, d.box.Right, d.box.Bottom, ToSurfacePixel(d.colour), d.filled,
                         ToSurfacePixel(d.fill));

    WorkerPool::Shared().SetThreads(GetParam().threads);
    QImage image(203, 177, QImage::Format_RGB32);
    // Neither the erase colour nor that of the reference's background, so a pixel the erase misses
    // shows up as a difference.
    image.fill(0xFF123456u);
    Canvas canvas(&image, WorkerPool::Shared());
    // The erase is done band by band with the ellipses, before them.
    canvas.FillSurface(kBlack);
    for (const RecordedDrawing& d : drawings) {
        canvas.Pen()->SetColor(d.colour);
        // Cleared first, since setting a colour makes the brush solid: a filled entry becomes
        // solid again below, the others stay outlines.
        canvas.Brush()->SetStyle(BrushStyle::Clear);
        if (d.filled)
            canvas.Brush()->SetColor(d.fill);
        canvas.Ellipse(d.box.Left, d.box.Top, d.box.Right, d.box.Bottom);
    }
    // Surface draws everything still recorded before the images are compared.
    EXPECT_EQ(*canvas.Surface(), expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, CanvasInBands,
                         ::testing::Values(BandsCase{1, Batch::Mixed}, BandsCase{2, Batch::Mixed},
                                           BandsCase{3, Batch::Mixed}, BandsCase{8, Batch::Mixed},
                                           BandsCase{1, Batch::OnlyDiscs}, BandsCase{3, Batch::OnlyDiscs},
                                           BandsCase{8, Batch::OnlyDiscs}, BandsCase{1, Batch::MixedLargeDiscs},
                                           BandsCase{3, Batch::MixedLargeDiscs}, BandsCase{8, Batch::MixedLargeDiscs}),
                         [](const auto& info) {
                             // Test names must be unique, so the thread count follows the batch,
                             // as in "mixed_threads1".
                             const Batch batch = info.param.batch;
                             return std::string(batch == Batch::Mixed       ? "mixed"
                                                : batch == Batch::OnlyDiscs ? "discsBackToFront"
                                                                            : "mixedBackToFront") +
                                    "_threads" + std::to_string(info.param.threads);
                         });

TEST_F(CanvasTest, RecordedEllipsesAreDrawnBeforeAnyRead) {
    canvas_.Pen()->SetColor(kRed);
    canvas_.Ellipse(0, 0, 12, 10);
    EXPECT_EQ(image_.pixel(0, 5), 0xFF000000u) << "recorded, not yet drawn";
    EXPECT_EQ(canvas_.Pixel(0, 5), kRed);
    // Both small boxes lie inside the first ellipse, whose damage has not been taken yet, so the
    // union stays at the full 12 by 10.
    canvas_.Ellipse(0, 0, 2, 2);
    canvas_.Ellipse(3, 3, 5, 5);
    EXPECT_EQ(canvas_.TakeDamage(), (IntRect{0, 0, 12, 10})) << "recorded ellipses are damage before they are drawn";
    // Pixel (3, 4) is still white from the first ellipse's default brush; it turns red once the 2
    // by 2 ellipse at (3, 3) is drawn.
    EXPECT_NE(image_.pixel(3, 4), 0xFFFF0000u) << "taking the damage draws nothing";
    EXPECT_EQ(canvas_.TakeDamage(), IntRect{}) << "what was taken is not taken again";
    canvas_.Surface();
    EXPECT_EQ(image_.pixel(3, 4), 0xFFFF0000u) << "drawn when the surface is read";
    EXPECT_EQ(canvas_.TakeDamage(), IntRect{}) << "drawing adds no damage already taken";
    // An erase replaces every pixel: what was recorded before it does not show.
    canvas_.Ellipse(0, 0, 12, 10);
    canvas_.FillSurface(kWhite);
    EXPECT_EQ(canvas_.Pixel(0, 5), kWhite);
}

}  // namespace
