// "<>", "stop" and the interval box.

#include "motion_window.h"
#include "support/colour_names.h"

#include <ostream>
#include <vector>

namespace {

// Four overlapping mirrors that serve as movers, then one small circle at index 4 that a tick can
// move. The mirrors differ in centre and radius, so a slot's value tells which of them it holds.
std::deque<circle> FourMirrors() {
    return {CircleAt(400, 190).Radius(150), CircleAt(430, 190).Radius(160), CircleAt(380, 170).Radius(140),
            CircleAt(420, 210).Radius(155), CircleAt(300, 100).Radius(20)};
}

struct ReverseRow {
    const char* name;
    std::int32_t moverCount;
    // The entry at index i names the copied mover expected in slot i: {1, 0, 2, 3} wants old mover
    // 1 in slot 0 and leaves slots 2 and 3 alone. A list shorter than four leaves the remaining
    // slots unchecked.
    std::vector<std::size_t> order;  // which copied mover each slot holds after "<>"
};

// GoogleTest prints a failing parameter through this operator, so the report shows the row's name.
std::ostream& operator<<(std::ostream& out, const ReverseRow& row) { return out << row.name; }

class Reverse : public WindowTest, public ::testing::WithParamInterface<ReverseRow> {
protected:
    // The array reference fixes the length at four, so the indices in order must stay within 0 to
    // 3.
    void ExpectMovers(const circle (&before)[4], const std::vector<std::size_t>& order) {
        for (std::size_t slot = 0; slot < order.size(); ++slot)
            EXPECT_EQ(window->scene.movers[slot], before[order[slot]]) << "slot " << slot;
    }
    // Copies the circles out, because "<>" rearranges scene.movers in place and a reference would
    // show the new order on both sides of the comparison.
    void TakeMovers(circle (&into)[4]) {
        for (std::size_t i = 0; i < 4; ++i)
            into[i] = window->scene.movers[i];
    }
};

TEST_P(Reverse, ReordersTheMoversAfterGo) {
    const ReverseRow& row = GetParam();
    SetScene(FourMirrors());
    // The count must be in place before the clicks, since it decides which slots "<>" exchanges.
    window->scene.moverCount = row.moverCount;
    window->ToolButton1->Click();
    circle copied[4];
    TakeMovers(copied);

    window->ToolButton2->Click();

    EXPECT_FALSE(window->scene.forward);
    ExpectMovers(copied, row.order);
    EXPECT_TRUE(window->running);
    EXPECT_TRUE(window->Timer1->Enabled());
}

TEST_P(Reverse, ReordersTheMoversBeforeGo) {
    const ReverseRow& row = GetParam();
    window->scene.moverCount = row.moverCount;
    // "go" has not been pressed, so these are the movers the window starts with. "<>" reorders
    // them all the same, but does not start the timer.
    circle defaults[4];
    TakeMovers(defaults);

    window->ToolButton2->Click();

    EXPECT_FALSE(window->scene.forward);
    ExpectMovers(defaults, row.order);
    EXPECT_FALSE(window->running);
    EXPECT_FALSE(window->Timer1->Enabled());
}

TEST_P(Reverse, TwicePutsEverythingBack) {
    const ReverseRow& row = GetParam();
    SetScene(FourMirrors());
    window->scene.moverCount = row.moverCount;
    window->ToolButton1->Click();
    circle copied[4];
    TakeMovers(copied);

    window->ToolButton2->Click();
    window->ToolButton2->Click();

    EXPECT_TRUE(window->scene.forward);
    // Each order in the table undoes itself: {3, 2, 1, 0} applied twice gives {0, 1, 2, 3}. One
    // expected order therefore serves every row.
    ExpectMovers(copied, {0, 1, 2, 3});
}

// "go" copies the movers again in list order, but the direction stays flipped.
TEST_P(Reverse, ThenGoRestoresListOrderButNotTheDirection) {
    const ReverseRow& row = GetParam();
    const std::deque<circle> scene = FourMirrors();
    SetScene(scene);
    window->scene.moverCount = row.moverCount;

    window->ToolButton2->Click();
    window->ToolButton1->Click();

    EXPECT_FALSE(window->scene.forward);
    EXPECT_EQ(window->scene.movers[0], scene[0]);
    EXPECT_EQ(window->scene.movers[1], scene[1]);
}

// Only the counts 2 and 4 exchange slots; 3 and 0 change nothing but the flag. The lambda turns
// row names into test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(MoverCounts, Reverse,
                         ::testing::Values(ReverseRow{"two", 2, {1, 0, 2, 3}}, ReverseRow{"four", 4, {3, 2, 1, 0}},
                                           ReverseRow{"threeOnlyFlipsTheDirection", 3, {0, 1, 2, 3}},
                                           ReverseRow{"zeroOnlyFlipsTheDirection", 0, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the movers exchanged each tick applies the inverse motion, so a tick
// forward and a tick reversed bring a circle back.
TEST_F(Reverse, UndoesTheMotionOfATick) {
    const std::deque<circle> scene = FourMirrors();
    SetScene(scene);
    window->ToolButton1->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());
    // Without this guard a tick that moved nothing would also pass the comparison at the end.
    ASSERT_FALSE(window->scene.circles[4] == scene[4]);

    // The first tick ended with the inversion in mover 1. After the exchange that mover comes
    // first, so each inversion is cancelled by its own repeat.
    window->ToolButton2->Click();
    ASSERT_TRUE(window->Timer1->DeliverTick());

    const circle& back = window->scene.circles[4];
    // The way there and back goes through several rounded inversions, so the circle returns only
    // to within a tolerance.
    EXPECT_NEAR(back.centre.x, scene[4].centre.x, 1e-9);
    EXPECT_NEAR(back.centre.y, scene[4].centre.y, 1e-9);
    EXPECT_NEAR(back.radius, scene[4].radius, 1e-9);
}

class Stop : public WindowTest {};

TEST_F(Stop, ClearsRunningAndStopsTheTimerWithoutRepainting) {
    SetScene(FourMirrors());
    window->ToolButton1->Click();
    // The mirrors reach no further right than 430 + 160 = 590, so nothing in the scene covers x =
    // 900. A repaint from the scene would show as a change in that pixel.
    const circle stain = CircleAt(900, 40).Radius(10).Colour(kFuchsia).Filled();
    window->DrawCircle(stain);

    window->ToolButton3->Click();

    EXPECT_FALSE(window->running);
    EXPECT_FALSE(window->Timer1->Enabled());
    // A disabled timer refuses the tick, which shows that the motion has really ended.
    EXPECT_FALSE(window->Timer1->DeliverTick());
    EXPECT_EQ(PixelAt(900, 40), kFuchsia);
    EXPECT_TRUE(window->scene.clearEachTick);
}

// The interval box reads the text as a 32-bit signed number and hands it to
// the timer as an unsigned one.
struct IntervalRow {
    const char* name;
    std::optional<std::string> text;  // nothing: the box as it starts
    std::uint32_t interval;
    std::vector<std::string> errors;
};

std::ostream& operator<<(std::ostream& out, const IntervalRow& row) { return out << row.name; }

class Interval : public WindowTest, public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(Interval, DoubleClickSetsTheTimerInterval) {
    const IntervalRow& row = GetParam();
    // The rows with invalid text expect 5 again, so this starting value is what proves that a
    // failed read leaves the interval alone.
    ASSERT_EQ(window->Timer1->Interval(), 5u);
    if (row.text)
        window->Edit1->SetText(*row.text);

    window->Edit1->DblClick();

    EXPECT_EQ(window->Timer1->Interval(), row.interval);
    EXPECT_EQ(dialogs.ErrorTexts(), row.errors);
}

// The negative rows follow from adding 2^32: -1 becomes 4294967296 - 1 = 4294967295, and
// -2147483648 becomes 2147483648. Neither reports an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, Interval,
    ::testing::Values(IntervalRow{"uneditedIsOne", std::nullopt, 1, {}}, IntervalRow{"zero", "0", 0, {}},
                      IntervalRow{"quarterSecond", "250", 250, {}},
                      IntervalRow{"minusOneWrapsAround", "-1", 4294967295u, {}},
                      IntervalRow{"mostNegative", "-2147483648", 2147483648u, {}},
                      IntervalRow{"notANumber", "abc", 5, {"'abc' is not a valid integer value."}},
                      IntervalRow{"empty", "", 5, {"'' is not a valid integer value."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interval, ZeroKeepsTheTimerEnabledButDeliversNoTick) {
    SetScene(FourMirrors());
    window->ToolButton1->Click();
    window->Edit1->SetText("0");
    window->Edit1->DblClick();

    // Enabled() alone does not tell whether ticks arrive: with interval 0 it stays true while
    // DeliverTick() returns false.
    EXPECT_TRUE(window->Timer1->Enabled());
    EXPECT_FALSE(window->Timer1->DeliverTick());
}

}  // namespace
