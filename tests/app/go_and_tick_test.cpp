// "go" and the timer's tick in the window: the trails switch, the timer
// halted by a failing tick, and go's movers copied or refused.

#include "support/mover_scene.h"
#include "support/window_fixture.h"

#include <cmath>
#include <climits>
#include <ostream>

namespace {

// The first "go" sets clearEachTick: every tick then erases the window before
// it draws, and the repaint draws nothing while running.
struct ClearRow {
    const char* name;
    std::int32_t pathTotal;
    int goPresses;
    // Both the clearEachTick expected after the presses and whether a mark on the canvas is gone
    // after one tick.
    bool erased;
};

std::ostream& operator<<(std::ostream& out, const ClearRow& row) { return out << row.name; }

class TickClearing : public WindowTest, public ::testing::WithParamInterface<ClearRow> {};

TEST_P(TickClearing, ErasesTheWindowFirstOnlyWhileClearEachTickIsSet) {
    const ClearRow& row = GetParam();
    SetScene(MoverScene(5));
    window->scene.pathTotal = row.pathTotal;
    // Each press toggles the flag, which starts false: one press leaves it true, two bring it back
    // to false.
    for (int press = 0; press < row.goPresses; ++press)
        window->ToolButton1->Click();
    ASSERT_EQ(window->scene.clearEachTick, row.erased);

    // The stain is painted directly and not put into scene.circles, so no tick draws it again and
    // only an erase can remove it.
    const circle stain = CircleAt(900, 40).Radius(10).Colour(kFuchsia).Filled();
    window->DrawCircle(stain);
    // Proves the stain is visible first; otherwise the erased rows would pass on a window where
    // nothing had been painted.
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
    // With two movers, circles 0 and 1 are the mirrors and the tick moves the circles from index 2
    // on. An ordinary circle stands on each side of the faulty one, to show both what was stored
    // before the fault and that nothing after it was moved.
    const std::deque<circle> scene = {row.firstMirror, CircleAt(320, 190).Radius(100), CircleAt(350, 190).Radius(10),
                                      row.faulty, CircleAt(360, 150).Radius(10)};
    SetScene(scene);
    window->ToolButton1->Click();

    EXPECT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    // The expected circle is computed from the scene as it was before the tick, because the
    // window's own copy has already changed.
    EXPECT_EQ(window->scene.circles[2], MovedByTwo(scene, scene[2]));
    EXPECT_EQ(window->scene.circles[3], scene[3]);
    EXPECT_EQ(window->scene.circles[4], scene[4]);
    for (const circle& c : window->scene.circles)
        EXPECT_TRUE(IsFinite(c)) << c;
    EXPECT_TRUE(IsFinite(window->scene.current)) << window->scene.current;
    // A halt by a fault differs from a stop: the timer is off while running stays true, and a
    // further tick is not delivered.
    EXPECT_FALSE(window->Timer1->Enabled());
    EXPECT_TRUE(window->running);
    EXPECT_FALSE(window->Timer1->DeliverTick());
}

// In the first two rows the source lies 400 - 300 = 100 from the mirror, and 400 + (-100) = 300
// puts its far point on the mirror's centre, at distance 0. With a mirror radius of 0 the quotient
// becomes zero by zero, an invalid operation instead of a division by zero. In the last row the
// square of 1e160 would be 1e320, beyond the largest double of about 1.8e308.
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

// Uses the parameterised fixture through TEST_F, so it has no row and must not call GetParam.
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
    // Slot 2 lies beyond the two movers copied, so it must keep the value it had before the press.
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
    // A count of 3 still fills four slots, so "go" needs four circles here.
    window->scene.moverCount = 3;

    window->ToolButton1->Click();

    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window->scene.movers[i], scene[i]) << i;
}

TEST_F(Go, EachPressTogglesClearingAndCopiesTheMoversAgain) {
    SetScene(MoverScene(4));
    window->ToolButton1->Click();
    // Changes the head of the list between the presses, so that the second copy can be told from
    // the first.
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
    // Taken before the press, to show that the slots "go" did not reach keep their values.
    const circle defaults[4] = {window->scene.movers[0], window->scene.movers[1], window->scene.movers[2], window->scene.movers[3]};

    window->ToolButton1->Click();

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    // Copies made before the failure stay. With three circles and a count of 3, slots 0 to 2 are
    // filled, index 3 is missing and its number appears in the message.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window->scene.movers[i], i < row.circleCount ? scene[i] : defaults[i]) << i;
    // The copying fails before the toggle and the start, so a refused "go" changes none of these
    // three.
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

// "Brush +" while the animation runs changes the list between ticks and
// leaves the timer as it was.
TEST_F(Go, BrushLeavesTheTimerAndTheAnimationAlone) {
    SetScene({CircleAt(0, 0).Radius(90), CircleAt(180, 0).Radius(45).Colour(kRed).Filled().Path("0")});
    window->ToolButton1->Click();

    window->Button4->Click();

    EXPECT_TRUE(window->running);
    EXPECT_TRUE(window->Timer1->Enabled());
    EXPECT_EQ(window->scene.circles.size(), 3u);
}

// "<>" is a step of its own: undoing the step before it ("Brush +" keeps the
// whole scene) does not take the reversal back with it, and pressed during a
// run it splits the run as every other command does.
TEST_F(Go, ReverseIsAStepOfItsOwn) {
    SetScene({CircleAt(0, 0).Radius(90), CircleAt(180, 0).Radius(45).Colour(kRed).Filled().Path("0")});
    window->ToolButton1->Click();
    window->ToolButton3->Click();
    // Taken after "go" has filled the movers, so that the swap of movers[0] and movers[1] can be
    // checked against it.
    const Scene taken = window->scene;
    window->Button4->Click();
    // Marked after the brush, so that only the reversal could make the history count as unsaved.
    window->history.MarkSaved();
    window->ToolButton2->Click();
    EXPECT_EQ(window->history.UndoText(), "Reverse");
    EXPECT_FALSE(window->history.Unsaved()) << "no file keeps the direction";
    EXPECT_EQ(window->scene.movers[0], taken.movers[1]);
    EXPECT_NE(window->scene.forward, taken.forward);

    // Takes back the reversal alone. The second undo removes the brush's third circle, and redoing
    // both steps puts the swapped movers back.
    window->UndoSteps(1);
    EXPECT_EQ(window->scene.circles.size(), 3u) << "Brush + stays";
    EXPECT_EQ(window->scene.movers[0], taken.movers[0]);
    EXPECT_EQ(window->scene.forward, taken.forward);
    window->UndoSteps(1);
    EXPECT_EQ(window->scene.circles.size(), 2u);
    window->RedoSteps(2);
    EXPECT_EQ(window->scene.movers[0], taken.movers[1]);
    EXPECT_NE(window->scene.forward, taken.forward);

    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());
    // Pressed between two ticks, the reversal closes the first part of the run. The history then
    // ends in Animation, Reverse, Animation, and undoing two steps leaves the first Animation on
    // top.
    window->ToolButton2->Click();
    EXPECT_TRUE(window->Timer1->Enabled()) << "the animation goes on";
    EXPECT_EQ(window->history.UndoText(), "Reverse");
    ASSERT_TRUE(window->Timer1->DeliverTick());
    window->ToolButton3->Click();
    EXPECT_EQ(window->history.UndoText(), "Animation");
    window->UndoSteps(2);
    EXPECT_EQ(window->history.UndoText(), "Animation") << "the run before the reversal";
}

}  // namespace
