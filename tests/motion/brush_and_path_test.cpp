// "Brush +" and "Path".

#include "motion_window.h"
#include "support/colour_names.h"
#include "support/near.h"

#include <ostream>

namespace {

constexpr double kTolerance = 1e-9;
const circle kMirror = CircleAt(0, 0).Radius(90);

circle Worded(double x, double y, double radius, const std::string& path, Colour colour = kRed) {
    return CircleAt(x, y).Radius(radius).Colour(colour).Filled().Path(path);
}

class Brush : public WindowTest {};

TEST_F(Brush, EachClickAppendsOneGenerationOfImages) {
    const circle source = Worded(180, 0, 45, "0", kNavy);
    SetScene({kMirror, source});

    window->Button4->Click();

    ASSERT_EQ(window->scene.circles.size(), 3u);
    EXPECT_EQ(window->scene.circles[0], kMirror);
    EXPECT_EQ(window->scene.circles[1], source);
    EXPECT_ARE_NEAR(window->scene.circles[2], Worded(48, 0, 12, "0", kNavy), kTolerance);
    EXPECT_EQ(PixelAt(48, 5), kNavy);

    window->Button4->Click();

    ASSERT_EQ(window->scene.circles.size(), 5u);
    EXPECT_ARE_NEAR(window->scene.circles[2], Worded(48, 0, 12, "0", kNavy), kTolerance);
    EXPECT_ARE_NEAR(window->scene.circles[3], Worded(48, 0, 12, "0", kNavy), kTolerance);
    EXPECT_ARE_NEAR(window->scene.circles[4], Worded(180, 0, 45, "0", kNavy), kTolerance);
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

TEST_F(Brush, HiddenAndEmptyWordsAddNothing) {
    const std::deque<circle> scene = {kMirror, Worded(180, 0, 45, "n0"), Worded(300, 200, 20, "")};
    SetScene(scene);

    window->Button4->Click();

    EXPECT_EQ(window->scene.circles, scene);
    EXPECT_EQ(PixelAt(48, 5), Background());
}

TEST_F(Brush, ReadsReversedWhenTheDirectionIsFlipped) {
    SetScene({kMirror, CircleAt(360, 0).Radius(90), Worded(180, 0, 45, "01")});
    window->ToolButton2->Click();

    window->Button4->Click();

    ASSERT_EQ(window->scene.circles.size(), 4u);
    EXPECT_ARE_NEAR(window->scene.circles[3], Worded(26, 0, 1, "01"), kTolerance);
}

TEST_F(Brush, OnAnEmptyListDoesNothing) {
    window->Button4->Click();
    EXPECT_TRUE(window->scene.circles.empty());
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

TEST_F(Brush, LeavesTheTimerAndTheAnimationAlone) {
    SetScene({kMirror, Worded(180, 0, 45, "0")});
    window->ToolButton1->Click();

    window->Button4->Click();

    EXPECT_TRUE(window->running);
    EXPECT_TRUE(window->Timer1->Enabled());
    EXPECT_EQ(window->scene.circles.size(), 3u);
}

// The list grows only while it holds at most 3000 circles; the last circle
// carries the only word.
struct CapRow {
    const char* name;
    std::size_t before;
    std::size_t after;
};

std::ostream& operator<<(std::ostream& out, const CapRow& row) { return out << row.name; }

class BrushCap : public WindowTest, public ::testing::WithParamInterface<CapRow> {};

TEST_P(BrushCap, GrowsUpToThreeThousandCircles) {
    const CapRow& row = GetParam();
    std::deque<circle> scene(row.before - 1, kMirror);
    scene.push_back(Worded(180, 0, 45, "0"));
    SetScene(scene);

    window->Button4->Click();

    EXPECT_EQ(window->scene.circles.size(), row.after);
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrushCap,
                         ::testing::Values(CapRow{"atTheCap", 3000, 3001}, CapRow{"overTheCap", 3001, 3001}),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that cannot be taken stops the pass at circle 2: the image of
// circle 1 stays appended and drawn, circle 3 adds nothing.
struct BrushFaultRow {
    const char* name;
    std::string word;
    const char* message;
    bool firstStepTaken;  // the failing step comes after a step in circle 0
};

std::ostream& operator<<(std::ostream& out, const BrushFaultRow& row) { return out << row.name; }

class BrushFault : public WindowTest, public ::testing::WithParamInterface<BrushFaultRow> {};

TEST_P(BrushFault, KeepsTheImagesAppendedBefore) {
    const BrushFaultRow& row = GetParam();
    const std::deque<circle> scene = {kMirror, Worded(180, 0, 45, "0"), Worded(300, 200, 20, row.word),
                                      Worded(600, 200, 20, "0")};
    SetScene(scene);

    window->Button4->Click();

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    ASSERT_EQ(window->scene.circles.size(), 5u);
    for (std::size_t i = 0; i < scene.size(); ++i)
        EXPECT_EQ(window->scene.circles[i], scene[i]) << i;
    EXPECT_ARE_NEAR(window->scene.circles[4], Worded(48, 0, 12, "0"), kTolerance);
    EXPECT_EQ(PixelAt(48, 5), kRed);
    EXPECT_FALSE(window->Timer1->Enabled());
    // The working circle holds what it held before the failing step, path and all.
    EXPECT_EQ(window->scene.current, row.firstStepTaken ? InvertCircle(kMirror, scene[2]) : scene[2]);
}

INSTANTIATE_TEST_SUITE_P(Words, BrushFault,
                         ::testing::Values(BrushFaultRow{"letter", "0q", "'q' is not a valid integer value.", true},
                                           BrushFaultRow{"hiddenWordIsReadToo", "n0q", "'q' is not a valid integer value.", true},
                                           BrushFaultRow{"digitBeyondTheList", "9", "List index out of bounds (9).", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PathButton : public WindowTest {};

TEST_F(PathButton, ExchangesTheFirstTwoCirclesAndBackAgain) {
    const circle a = Worded(0, 0, 90, "1", kRed);
    const circle b = CircleAt(360, 0).Radius(90).Colour(kGreen);
    const circle c = Worded(180, 0, 45, "0", kBlue);
    SetScene({a, b, c});

    window->Button3->Click();
    EXPECT_EQ(window->scene.circles, (std::deque<circle>{b, a, c}));

    window->Button3->Click();
    EXPECT_EQ(window->scene.circles, (std::deque<circle>{a, b, c}));
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

// The digit 0 names whatever circle now stands first.
TEST_F(PathButton, ChangesWhatTheDigitsName) {
    const circle a = CircleAt(0, 0).Radius(90);
    const circle b = CircleAt(360, 0).Radius(90);
    SetScene({a, b, Worded(180, 0, 45, "0")});

    window->Button3->Click();
    window->Button4->Click();

    ASSERT_EQ(window->scene.circles.size(), 4u);
    EXPECT_ARE_NEAR(window->scene.circles[3], Worded(312, 0, 12, "0"), kTolerance);
}

struct ShortListRow {
    const char* name;
    std::deque<circle> scene;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const ShortListRow& row) { return out << row.name; }

class PathButtonShortList : public WindowTest, public ::testing::WithParamInterface<ShortListRow> {};

TEST_P(PathButtonShortList, ChangesNothingAndReportsTheMissingCircle) {
    const ShortListRow& row = GetParam();
    SetScene(row.scene);

    window->Button3->Click();

    EXPECT_EQ(window->scene.circles, row.scene);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
}

INSTANTIATE_TEST_SUITE_P(Lists, PathButtonShortList,
                         ::testing::Values(ShortListRow{"empty", {}, "List index out of bounds (0)."},
                                           ShortListRow{"one", {Worded(10, 20, 30, "0")}, "List index out of bounds (1)."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
