// "Brush +" and "Path" on a scene: what they leave in it and draw.

#include "scene_canvas.h"
#include "support/colour_names.h"
#include "support/near.h"

#include <ostream>

namespace {

// For images computed by inversion. Circles that a click must leave alone are compared exactly
// instead.
constexpr double kTolerance = 1e-9;
// The numbers in this file follow from this mirror. Inversion scales centre and radius by 90² /
// (d² - r²): for a circle at 180 with radius 45 that is 8100 / (32400 - 2025) = 4/15, which gives
// centre 48 and radius 12.
const circle kMirror = CircleAt(0, 0).Radius(90);

// The circle is filled so that a pixel inside it, not just on its rim, shows its colour. The tests
// probe (48, 5), which lies within the image of radius 12 around (48, 0).
circle Worded(double x, double y, double radius, const std::string& path, Colour colour = kRed) {
    return CircleAt(x, y).Radius(radius).Colour(colour).Filled().Path(path);
}

class Brush : public SceneCanvasTest {
protected:
    // Both helpers return the text of the error raised, and an empty text when the call succeeds.
    std::string Grow() { return ErrorOf([&] { GrowBrush(scene, canvas); }); }
    std::string Exchange() { return ErrorOf([&] { ExchangeFirstTwo(scene); }); }
};

// A click works through the circles present when it starts and not through those it appends, so
// the list goes from 2 to 3 to 5.
TEST_F(Brush, EachClickAppendsOneGenerationOfImages) {
    const circle source = Worded(180, 0, 45, "0", kNavy);
    SetScene({kMirror, source});

    EXPECT_EQ(Grow(), "");

    ASSERT_EQ(scene.circles.size(), 3u);
    EXPECT_EQ(scene.circles[0], kMirror);
    EXPECT_EQ(scene.circles[1], source);
    EXPECT_ARE_NEAR(scene.circles[2], Worded(48, 0, 12, "0", kNavy), kTolerance);
    EXPECT_EQ(PixelAt(48, 5), kNavy);

    EXPECT_EQ(Grow(), "");

    ASSERT_EQ(scene.circles.size(), 5u);
    EXPECT_ARE_NEAR(scene.circles[2], Worded(48, 0, 12, "0", kNavy), kTolerance);
    EXPECT_ARE_NEAR(scene.circles[3], Worded(48, 0, 12, "0", kNavy), kTolerance);
    // The image from the first click has inherited the word "0", so it is inverted too: 8100 /
    // (48² - 12²) = 3.75 takes 48 and 12 back to 180 and 45.
    EXPECT_ARE_NEAR(scene.circles[4], Worded(180, 0, 45, "0", kNavy), kTolerance);
}

TEST_F(Brush, HiddenAndEmptyWordsAddNothing) {
    const std::deque<circle> before = {kMirror, Worded(180, 0, 45, "n0"), Worded(300, 200, 20, "")};
    SetScene(before);

    EXPECT_EQ(Grow(), "");

    EXPECT_EQ(scene.circles, before);
    // The image of the hidden circle would cover this pixel, so the background colour shows that
    // it was not drawn either.
    EXPECT_EQ(PixelAt(48, 5), Background());
}

TEST_F(Brush, ReadsReversedWhenTheDirectionIsFlipped) {
    SetScene({kMirror, CircleAt(360, 0).Radius(90), Worded(180, 0, 45, "01")});
    // Read backwards, "01" inverts in circle 1 first, which gives centre 312 and radius 12. Circle
    // 0 then scales by 8100 / (312² - 12²) = 1/12, hence 26 and 1.
    ReverseMotion(scene);

    EXPECT_EQ(Grow(), "");

    ASSERT_EQ(scene.circles.size(), 4u);
    EXPECT_ARE_NEAR(scene.circles[3], Worded(26, 0, 1, "01"), kTolerance);
}

TEST_F(Brush, OnAnEmptyListDoesNothing) {
    EXPECT_EQ(Grow(), "");
    EXPECT_TRUE(scene.circles.empty());
}

// The list grows only while it holds at most 3000 circles; the last circle
// carries the only word.
struct CapRow {
    const char* name;
    std::size_t before;
    std::size_t after;
};

std::ostream& operator<<(std::ostream& out, const CapRow& row) { return out << row.name; }

class BrushCap : public Brush, public ::testing::WithParamInterface<CapRow> {};

TEST_P(BrushCap, GrowsUpToThreeThousandCircles) {
    const CapRow& row = GetParam();
    // The worded circle makes up the full count, so before must be at least 1: with 0 the unsigned
    // subtraction would wrap to a huge size.
    std::deque<circle> before(row.before - 1, kMirror);
    before.push_back(Worded(180, 0, 45, "0"));
    SetScene(before);

    EXPECT_EQ(Grow(), "");

    EXPECT_EQ(scene.circles.size(), row.after);
}

// The size before the append decides: 3000 still admits one image and ends at 3001, while 3001
// stays as it is without an error.
INSTANTIATE_TEST_SUITE_P(Sizes, BrushCap,
                         ::testing::Values(CapRow{"atTheCap", 3000, 3001}, CapRow{"overTheCap", 3001, 3001}),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that cannot be taken stops the pass at circle 2: the image of
// circle 1 stays appended and drawn, circle 3 adds nothing.
struct BrushFaultRow {
    const char* name;
    std::string word;
    const char* message;
    // Selects the expected working circle: the image in circle 0 when a step succeeded first,
    // otherwise the unchanged source.
    bool firstStepTaken;  // the failing step comes after a step in circle 0
};

std::ostream& operator<<(std::ostream& out, const BrushFaultRow& row) { return out << row.name; }

class BrushFault : public Brush, public ::testing::WithParamInterface<BrushFaultRow> {};

TEST_P(BrushFault, KeepsTheImagesAppendedBefore) {
    const BrushFaultRow& row = GetParam();
    const std::deque<circle> before = {kMirror, Worded(180, 0, 45, "0"), Worded(300, 200, 20, row.word),
                                      Worded(600, 200, 20, "0")};
    SetScene(before);

    EXPECT_EQ(Grow(), row.message);
    // Four circles plus the image of circle 1. A sixth entry would mean that the pass went on to
    // circle 3 after the error.
    ASSERT_EQ(scene.circles.size(), 5u);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(scene.circles[i], before[i]) << i;
    EXPECT_ARE_NEAR(scene.circles[4], Worded(48, 0, 12, "0"), kTolerance);
    EXPECT_EQ(PixelAt(48, 5), kRed);
    // The working circle holds what it held before the failing step, path and all.
    EXPECT_EQ(scene.current, row.firstStepTaken ? InvertCircle(kMirror, before[2]) : before[2]);
}

// In "0q" and "n0q" the digit 0 is carried out before the letter fails. The word "9" fails at its
// first step, as no circle has that index.
INSTANTIATE_TEST_SUITE_P(Words, BrushFault,
                         ::testing::Values(BrushFaultRow{"letter", "0q", "'q' is not a valid integer value.", true},
                                           BrushFaultRow{"hiddenWordIsReadToo", "n0q", "'q' is not a valid integer value.", true},
                                           BrushFaultRow{"digitBeyondTheList", "9", "List index out of bounds (9).", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PathButton : public Brush {};

// Whole circles change places, words and colours included, and the third stays where it is.
TEST_F(PathButton, ExchangesTheFirstTwoCirclesAndBackAgain) {
    const circle a = Worded(0, 0, 90, "1", kRed);
    const circle b = CircleAt(360, 0).Radius(90).Colour(kGreen);
    const circle c = Worded(180, 0, 45, "0", kBlue);
    SetScene({a, b, c});

    EXPECT_EQ(Exchange(), "");
    EXPECT_EQ(scene.circles, (std::deque<circle>{b, a, c}));

    EXPECT_EQ(Exchange(), "");
    EXPECT_EQ(scene.circles, (std::deque<circle>{a, b, c}));
}

// The digit 0 names whatever circle now stands first.
TEST_F(PathButton, ChangesWhatTheDigitsName) {
    const circle a = CircleAt(0, 0).Radius(90);
    const circle b = CircleAt(360, 0).Radius(90);
    SetScene({a, b, Worded(180, 0, 45, "0")});

    EXPECT_EQ(Exchange(), "");
    EXPECT_EQ(Grow(), "");

    ASSERT_EQ(scene.circles.size(), 4u);
    // Circle 0 is now the one at 360, so the image lies 48 to the left of it, at 312. Without the
    // exchange it would be at 48.
    EXPECT_ARE_NEAR(scene.circles[3], Worded(312, 0, 12, "0"), kTolerance);
}

struct ShortListRow {
    const char* name;
    // Both the starting list and the expected result, since a failed exchange must not write
    // anything.
    std::deque<circle> scene;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const ShortListRow& row) { return out << row.name; }

class PathButtonShortList : public Brush, public ::testing::WithParamInterface<ShortListRow> {};

TEST_P(PathButtonShortList, ChangesNothingAndReportsTheMissingCircle) {
    const ShortListRow& row = GetParam();
    SetScene(row.scene);

    EXPECT_EQ(Exchange(), row.message);
    EXPECT_EQ(scene.circles, row.scene);
}

// The message names the first index that is missing: 0 for the empty list, 1 when only circle 0
// exists.
INSTANTIATE_TEST_SUITE_P(Lists, PathButtonShortList,
                         ::testing::Values(ShortListRow{"empty", {}, "List index out of bounds (0)."},
                                           ShortListRow{"one", {Worded(10, 20, 30, "0")}, "List index out of bounds (1)."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
