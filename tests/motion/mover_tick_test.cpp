// The timer tick in mover mode, the choice of mode, and "go".

#include "motion_window.h"
#include "support/colour_names.h"
#include "support/near.h"

#include <climits>
#include <ostream>

namespace {

// Mirrors close to each other at the head of the list, so every composition
// of their inversions stays bounded; the rest are ordinary small circles.
std::deque<circle> MoverScene(std::size_t count) {
    const std::deque<circle> all = {
        CircleAt(400, 190).Radius(150),
        CircleAt(430, 190).Radius(160),
        CircleAt(380, 170).Radius(140),
        CircleAt(420, 210).Radius(155),
        CircleAt(300, 100).Radius(20).Colour(kRed).Filled(),
        CircleAt(500, 250).Radius(30).Colour(kGreen).Filled(),
        CircleAt(450, 150).Radius(10),
    };
    return std::deque<circle>(all.begin(), all.begin() + count);
}

circle MovedByTwo(const std::deque<circle>& scene, const circle& c) {
    return InvertCircle(scene[1], InvertCircle(scene[0], c));
}

circle MovedByFour(const std::deque<circle>& scene, const circle& c) {
    return InvertCircle(scene[3], InvertCircle(scene[2], MovedByTwo(scene, c)));
}

struct MoverRow {
    const char* name;
    std::int32_t moverCount;
    std::size_t circleCount;
    std::size_t firstMoved;  // circleCount when nothing moves
    bool fourMirrors;
};

std::ostream& operator<<(std::ostream& out, const MoverRow& row) { return out << row.name; }

class MoverTick : public WindowTest, public ::testing::WithParamInterface<MoverRow> {};

TEST_P(MoverTick, MovesEveryCircleFromMoverCountOnAndKeepsTheRest) {
    const MoverRow& row = GetParam();
    const std::deque<circle> scene = MoverScene(row.circleCount);
    SetScene(scene);
    window->scene.moverCount = row.moverCount;

    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());

    ASSERT_EQ(window->scene.circles.size(), scene.size());
    for (std::size_t i = 0; i < scene.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < row.firstMoved)
            EXPECT_EQ(window->scene.circles[i], scene[i]);
        else
            EXPECT_EQ(window->scene.circles[i], row.fourMirrors ? MovedByFour(scene, scene[i]) : MovedByTwo(scene, scene[i]));
    }
    // The movers are copies: moving their sources leaves them as "go" took them.
    EXPECT_EQ(window->scene.movers[0], scene[0]);
    EXPECT_EQ(window->scene.movers[1], scene[1]);
    EXPECT_TRUE(window->Timer1->Enabled());
    EXPECT_TRUE(window->running);
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MoverCounts, MoverTick,
    ::testing::Values(MoverRow{"two", 2, 7, 2, false}, MoverRow{"twoCirclesOnly", 2, 2, 2, false},
                      MoverRow{"threeCopiesFourUsesTwo", 3, 7, 3, false}, MoverRow{"four", 4, 7, 4, true},
                      MoverRow{"fiveCopiesFourUsesTwo", 5, 7, 5, false}, MoverRow{"zeroMovesTheSources", 0, 7, 0, false},
                      MoverRow{"oneMovesTheSecondSource", 1, 7, 1, false}, MoverRow{"negative", -1, 7, 7, false},
                      MoverRow{"mostNegative", INT_MIN, 7, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTick, DrawsEachMovedCircleAtItsNewPlace) {
    const std::deque<circle> scene = MoverScene(6);
    SetScene(scene);
    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());

    for (std::size_t i = 4; i < 6; ++i) {
        SCOPED_TRACE(i);
        const circle& moved = window->scene.circles[i];
        ASSERT_GT(moved.radius, 3);
        EXPECT_EQ(PixelAt(moved.centre.x, moved.centre.y), scene[i].colour);
    }
}

TEST_F(MoverTick, RepeatsTheMotionTickAfterTick) {
    const std::deque<circle> scene = MoverScene(5);
    SetScene(scene);
    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());
    ASSERT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(window->scene.circles[4], MovedByTwo(scene, MovedByTwo(scene, scene[4])));
}

// The first "go" sets clearEachTick: every tick then erases the window before
// it draws, and the repaint draws nothing while running.
struct ClearRow {
    const char* name;
    std::int32_t pathTotal;
    int goPresses;
    bool erased;
};

std::ostream& operator<<(std::ostream& out, const ClearRow& row) { return out << row.name; }

class TickClearing : public WindowTest, public ::testing::WithParamInterface<ClearRow> {};

TEST_P(TickClearing, ErasesTheWindowFirstOnlyWhileClearEachTickIsSet) {
    const ClearRow& row = GetParam();
    SetScene(MoverScene(5));
    window->scene.pathTotal = row.pathTotal;
    for (int press = 0; press < row.goPresses; ++press)
        window->ToolButton1->Click();
    ASSERT_EQ(window->scene.clearEachTick, row.erased);

    const circle stain = CircleAt(900, 40).Radius(10).Colour(kFuchsia).Filled();
    window->DrawCircle(stain);
    ASSERT_EQ(PixelAt(900, 40), kFuchsia);

    ASSERT_TRUE(window->Timer1->DeliverTick());
    EXPECT_EQ(PixelAt(900, 40), row.erased ? Background() : kFuchsia);
}

INSTANTIATE_TEST_SUITE_P(BothModes, TickClearing,
                         ::testing::Values(ClearRow{"moverModeFirstGo", 0, 1, true},
                                           ClearRow{"moverModeSecondGo", 0, 2, false},
                                           ClearRow{"pathModeFirstGo", 4, 1, true},
                                           ClearRow{"pathModeSecondGo", 4, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// pathTotal above 3 chooses the path-word pass: the circle with the word "0"
// is inverted in circle 0 instead of being moved by the movers.
struct ModeRow {
    const char* name;
    std::int32_t pathTotal;
    bool pathMode;
};

std::ostream& operator<<(std::ostream& out, const ModeRow& row) { return out << row.name; }

class TickMode : public WindowTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(TickMode, PathTotalAboveThreeRunsThePathPass) {
    const ModeRow& row = GetParam();
    std::deque<circle> scene = MoverScene(3);
    scene[2].path = "0";
    SetScene(scene);
    window->scene.pathTotal = row.pathTotal;

    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(window->scene.circles[2], row.pathMode ? InvertCircle(scene[0], scene[2]) : MovedByTwo(scene, scene[2]));
    EXPECT_EQ(window->scene.circles[0], scene[0]);
    EXPECT_EQ(window->scene.circles[1], scene[1]);
    EXPECT_TRUE(window->Timer1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(PathTotals, TickMode,
                         ::testing::Values(ModeRow{"three", 3, false}, ModeRow{"four", 4, true},
                                           ModeRow{"zero", 0, false}, ModeRow{"many", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floating-point fault in circle 3 ends the tick there: circle 2 has moved,
// circles 3 and 4 are as before, and the animation is halted.
struct FaultRow {
    const char* name;
    circle firstMirror;
    circle faulty;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

class MoverTickFault : public WindowTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(MoverTickFault, KeepsWhatWasStoredAndHaltsTheAnimation) {
    const FaultRow& row = GetParam();
    const std::deque<circle> scene = {row.firstMirror, CircleAt(320, 190).Radius(100), CircleAt(350, 190).Radius(10),
                                      row.faulty, CircleAt(360, 150).Radius(10)};
    SetScene(scene);
    window->ToolButton1->Click();

    EXPECT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    EXPECT_EQ(window->scene.circles[2], MovedByTwo(scene, scene[2]));
    EXPECT_EQ(window->scene.circles[3], scene[3]);
    EXPECT_EQ(window->scene.circles[4], scene[4]);
    for (const circle& c : window->scene.circles)
        EXPECT_TRUE(IsFinite(c)) << c;
    EXPECT_TRUE(IsFinite(window->scene.current)) << window->scene.current;
    EXPECT_FALSE(window->Timer1->Enabled());
    EXPECT_TRUE(window->running);
    EXPECT_FALSE(window->Timer1->DeliverTick());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MoverTickFault,
    ::testing::Values(
        // The far point of a source of radius -d is the mirror's centre.
        FaultRow{"farPointAtMirrorCentre", CircleAt(300, 190).Radius(100), CircleAt(400, 190).Radius(-100),
                 "Floating point division by zero."},
        FaultRow{"zeroByZeroInAPointMirror", CircleAt(300, 190).Radius(0), CircleAt(400, 190).Radius(-100),
                 "Invalid floating point operation."},
        FaultRow{"hugeSource", CircleAt(300, 190).Radius(100),
                 CircleAt(310, 190).Radius(1e160), "Floating point overflow."}),
    [](const auto& info) { return std::string(info.param.name); });

// A mirror of radius 1e160 overflows in the second step: the working circle
// holds the image in the first mirror, path and all.
TEST_F(MoverTickFault, KeepsTheWorkingCircleAsItStoodBeforeTheFailingStep) {
    const circle faulty = CircleAt(350, 190).Radius(10).Path("07");
    const std::deque<circle> scene = {CircleAt(300, 190).Radius(100), CircleAt(320, 190).Radius(1e160), faulty};
    SetScene(scene);
    window->ToolButton1->Click();

    EXPECT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(window->scene.current, InvertCircle(scene[0], faulty));
    EXPECT_EQ(window->scene.circles[2], faulty);
}

TEST_F(MoverTickFault, GoAfterAFaultResumesTheTimer) {
    SetScene({CircleAt(300, 190).Radius(100), CircleAt(320, 190).Radius(100), CircleAt(400, 190).Radius(-100)});
    window->ToolButton1->Click();
    window->Timer1->DeliverTick();
    ASSERT_FALSE(window->Timer1->Enabled());

    window->ToolButton1->Click();
    EXPECT_TRUE(window->Timer1->Enabled());
}

// "go" copies the movers from the head of the list, toggles clearEachTick,
// sets running and starts the timer.
class Go : public WindowTest {};

TEST_F(Go, CopiesTwoMoversAndStartsTheTimer) {
    const std::deque<circle> scene = MoverScene(4);
    SetScene(scene);
    const circle third = window->scene.movers[2];

    window->ToolButton1->Click();

    EXPECT_EQ(window->scene.movers[0], scene[0]);
    EXPECT_EQ(window->scene.movers[1], scene[1]);
    EXPECT_EQ(window->scene.movers[2], third);
    EXPECT_TRUE(window->scene.clearEachTick);
    EXPECT_TRUE(window->running);
    EXPECT_TRUE(window->Timer1->Enabled());
    EXPECT_EQ(window->scene.circles, scene);
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

TEST_F(Go, CopiesFourMoversForAMoverCountAboveTwo) {
    const std::deque<circle> scene = MoverScene(4);
    SetScene(scene);
    window->scene.moverCount = 3;

    window->ToolButton1->Click();

    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window->scene.movers[i], scene[i]) << i;
}

TEST_F(Go, EachPressTogglesClearingAndCopiesTheMoversAgain) {
    SetScene(MoverScene(4));
    window->ToolButton1->Click();
    window->scene.circles[0] = CircleAt(1, 2).Radius(3);

    window->ToolButton1->Click();

    EXPECT_FALSE(window->scene.clearEachTick);
    EXPECT_EQ(window->scene.movers[0], CircleAt(1, 2).Radius(3));
    EXPECT_TRUE(window->running);
    EXPECT_TRUE(window->Timer1->Enabled());
}

struct TooFewRow {
    const char* name;
    std::size_t circleCount;
    std::int32_t moverCount;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const TooFewRow& row) { return out << row.name; }

class GoTooFew : public WindowTest, public ::testing::WithParamInterface<TooFewRow> {};

TEST_P(GoTooFew, StopsAtTheFirstMissingCircleAndStartsNothing) {
    const TooFewRow& row = GetParam();
    const std::deque<circle> scene = MoverScene(row.circleCount);
    SetScene(scene);
    window->scene.moverCount = row.moverCount;
    const circle defaults[4] = {window->scene.movers[0], window->scene.movers[1], window->scene.movers[2], window->scene.movers[3]};

    window->ToolButton1->Click();

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window->scene.movers[i], i < row.circleCount ? scene[i] : defaults[i]) << i;
    EXPECT_FALSE(window->scene.clearEachTick);
    EXPECT_FALSE(window->running);
    EXPECT_FALSE(window->Timer1->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoTooFew,
    ::testing::Values(TooFewRow{"empty", 0, 2, "List index out of bounds (0)."},
                      TooFewRow{"one", 1, 2, "List index out of bounds (1)."},
                      TooFewRow{"threeForMoverCountThree", 3, 3, "List index out of bounds (3)."},
                      TooFewRow{"oneForMoverCountFour", 1, 4, "List index out of bounds (1)."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
