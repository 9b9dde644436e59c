// The path-word pass of a path-mode tick.

#include "motion/path_pass.h"
#include "motion_window.h"
#include "support/colour_names.h"
#include "support/near.h"

#include <ostream>

namespace {

constexpr double kTolerance = 1e-9;

// Circles with words are filled in this colour, so the pixel at a centre shows
// whether the pass drew them.
constexpr Colour kWordColour = kRed;

circle Worded(double x, double y, double radius, const std::string& path) {
    return CircleAt(x, y).Radius(radius).Colour(kWordColour).Filled().Path(path);
}

class PathModeWindow : public WindowTest {
protected:
    // Starts the animation in path mode, reading forward or reversed.
    void Start(const std::deque<circle>& scene, bool forward) {
        SetScene(scene);
        window->scene.pathTotal = 4;
        if (!forward)
            window->ToolButton2->Click();
        window->ToolButton1->Click();
    }
};

struct PassRow {
    const char* name;
    std::deque<circle> scene;
    bool forward;
    std::deque<circle> expected;
    point2 probe;  // a pixel inside the moved circle (or where it would be drawn)
    bool drawn;
};

std::ostream& operator<<(std::ostream& out, const PassRow& row) { return out << row.name; }

class PathPass : public PathModeWindow, public ::testing::WithParamInterface<PassRow> {};

TEST_P(PathPass, MovesEachWordedCircleByItsWordInTheSnapshot) {
    const PassRow& row = GetParam();
    Start(row.scene, row.forward);

    ASSERT_TRUE(window->Timer1->DeliverTick());

    EXPECT_TRUE(dialogs.ErrorTexts().empty());
    ASSERT_EQ(window->scene.circles.size(), row.expected.size());
    for (std::size_t i = 0; i < row.expected.size(); ++i)
        EXPECT_ARE_NEAR(window->scene.circles[i], row.expected[i], kTolerance) << "circle " << i;
    EXPECT_EQ(PixelAt(row.probe.x, row.probe.y), row.drawn ? kWordColour : Background());
    EXPECT_EQ(window->scene.snapshot, row.scene);
    EXPECT_TRUE(window->Timer1->Enabled());
}

const circle kLeft = CircleAt(0, 0).Radius(90);
const circle kRight = CircleAt(360, 0).Radius(90);

INSTANTIATE_TEST_SUITE_P(
    Words, PathPass,
    ::testing::Values(
        // The images of the nearest and farthest points (135, 0) and (225, 0)
        // are (60, 0) and (36, 0).
        PassRow{"oneDigit", {kLeft, Worded(180, 0, 45, "0")}, true, {kLeft, Worded(48, 0, 12, "0")}, {48, 5}, true},
        PassRow{"forward", {kLeft, kRight, Worded(180, 0, 45, "01")}, true,
                {kLeft, kRight, Worded(334, 0, 1, "01")}, {334, 0}, true},
        PassRow{"reversed", {kLeft, kRight, Worded(180, 0, 45, "01")}, false,
                {kLeft, kRight, Worded(26, 0, 1, "01")}, {26, 0}, true},
        PassRow{"hiddenForward", {kLeft, kRight, Worded(180, 0, 45, "n01")}, true,
                {kLeft, kRight, Worded(334, 0, 1, "n01")}, {334, 0}, false},
        PassRow{"hiddenReversed", {kLeft, kRight, Worded(180, 0, 45, "n01")}, false,
                {kLeft, kRight, Worded(26, 0, 1, "n01")}, {26, 0}, false},
        PassRow{"hiddenWithNoStep", {kLeft, Worded(300, 100, 20, "n")}, true, {kLeft, Worded(300, 100, 20, "n")},
                {300, 100}, false},
        // Inverted in its own copy: concentric, radius R*R/R.
        PassRow{"ownCircle", {Worded(100, 100, 50, "0"), kRight}, true, {Worded(100, 100, 50, "0"), kRight},
                {100, 100}, true},
        // Each is inverted in the other's place at the start of the pass; the
        // moved circle 0 at (165, 0) is not the mirror of circle 1.
        PassRow{"namingEachOther", {Worded(0, 0, 90, "1"), Worded(180, 0, 45, "0")}, true,
                {Worded(165, 0, 7.5, "1"), Worded(48, 0, 12, "0")}, {165, 3}, true},
        // Two steps in the same mirror undo each other.
        PassRow{"repeatedDigit", {kLeft, Worded(180, 0, 45, "00")}, true, {kLeft, Worded(180, 0, 45, "00")},
                {180, 20}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathModeWindow, TheCircleAlternatesBetweenTwoPlaces) {
    Start({kLeft, Worded(180, 0, 45, "0")}, true);

    ASSERT_TRUE(window->Timer1->DeliverTick());
    ASSERT_ARE_NEAR(window->scene.circles[1], Worded(48, 0, 12, "0"), kTolerance);
    ASSERT_TRUE(window->Timer1->DeliverTick());
    EXPECT_ARE_NEAR(window->scene.circles[1], Worded(180, 0, 45, "0"), kTolerance);
    EXPECT_EQ(window->scene.circles[0], kLeft);
}

TEST_F(PathModeWindow, LeavesCirclesWithoutAWordUndrawnWhileRunning) {
    const circle plain = CircleAt(500, 200).Radius(30).Colour(kGreen).Filled();
    Start({kLeft, plain}, true);

    ASSERT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(window->scene.circles[1], plain);
    EXPECT_EQ(PixelAt(500, 200), Background());
}

// Outside the animation a circle without a word is written back as it is and
// drawn like any visible one.
TEST_F(PathModeWindow, DrawsCirclesWithoutAWordWhenNotRunning) {
    const circle plain = CircleAt(500, 200).Radius(30).Colour(kGreen).Filled();
    SetScene({kLeft, plain});
    ASSERT_FALSE(window->running);

    ApplyPaths(window->scene, *window->canvas, window->running);

    EXPECT_EQ(window->scene.circles[1], plain);
    EXPECT_EQ(PixelAt(500, 200), kGreen);
}

TEST_F(PathModeWindow, AnEmptySceneLeavesAnEmptySnapshot) {
    window->scene.snapshot = {kLeft};
    ApplyPaths(window->scene, *window->canvas, window->running);
    EXPECT_TRUE(window->scene.snapshot.empty());
    EXPECT_TRUE(window->scene.circles.empty());
}

TEST_F(PathModeWindow, KeepsTheStateOfTheLastStep) {
    Start({kLeft, kRight, Worded(180, 0, 45, "01")}, false);
    ASSERT_TRUE(window->Timer1->DeliverTick());
    EXPECT_EQ(window->scene.workText, "01");
    EXPECT_EQ(window->scene.pathPos, 1);
    EXPECT_EQ(window->scene.pathDigit, 0);
}

// A step that cannot be taken ends the pass at circle 2: circle 1 has moved
// and been drawn, circles 2 and 3 are as before, and the animation halts.
struct FaultRow {
    const char* name;
    circle faulty;
    const char* message;
    bool firstStepTaken;  // the failing step comes after a step in circle 0
};

std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

class PathPassFault : public PathModeWindow, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(PathPassFault, KeepsTheCirclesMovedBeforeAndHaltsTheAnimation) {
    const FaultRow& row = GetParam();
    const circle last = Worded(600, 200, 20, "0");
    const std::deque<circle> scene = {kLeft, Worded(180, 0, 45, "0"), row.faulty, last};
    Start(scene, true);

    EXPECT_TRUE(window->Timer1->DeliverTick());

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.message});
    EXPECT_ARE_NEAR(window->scene.circles[1], Worded(48, 0, 12, "0"), kTolerance);
    EXPECT_EQ(PixelAt(48, 5), kWordColour);
    EXPECT_EQ(window->scene.circles[2], row.faulty);
    EXPECT_EQ(window->scene.circles[3], last);
    EXPECT_EQ(PixelAt(600, 200), Background());
    // The working circle holds what it held before the failing step, path and all.
    EXPECT_EQ(window->scene.current, row.firstStepTaken ? InvertCircle(kLeft, row.faulty) : row.faulty);
    for (const circle& c : window->scene.circles)
        EXPECT_TRUE(IsFinite(c)) << c;
    EXPECT_FALSE(window->Timer1->Enabled());
    EXPECT_TRUE(window->running);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PathPassFault,
    ::testing::Values(
        FaultRow{"letter", Worded(300, 200, 20, "0a1"), "'a' is not a valid integer value.", true},
        FaultRow{"upperCaseN", Worded(300, 200, 20, "N01"), "'N' is not a valid integer value.", false},
        FaultRow{"space", Worded(300, 200, 20, "0 1"), "' ' is not a valid integer value.", true},
        FaultRow{"sign", Worded(300, 200, 20, "-1"), "'-' is not a valid integer value.", false},
        FaultRow{"hiddenWordIsReadToo", Worded(300, 200, 20, "n0x"), "'x' is not a valid integer value.", true},
        FaultRow{"digitBeyondTheList", Worded(300, 200, 20, "04"), "List index out of bounds (4).", true},
        FaultRow{"farPointAtMirrorCentre", Worded(90, 0, -90, "0"), "Floating point division by zero.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathPassFault, ReversedReadingMeetsTheLastCharacterFirst) {
    Start({kLeft, Worded(180, 0, 45, "ab")}, false);
    window->Timer1->DeliverTick();
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"'b' is not a valid integer value."});
}

}  // namespace
