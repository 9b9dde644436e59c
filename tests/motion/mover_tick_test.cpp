// The mover tick on a scene: which circles the movers move, how they are
// drawn, the choice between movers and path words, and a failing step.

#include "scene_canvas.h"
#include "support/mover_scene.h"

#include <climits>
#include <ostream>

namespace {


class MoverTickOnAScene : public SceneCanvasTest {};

struct MoverRow {
    const char* name;
    std::int32_t moverCount;
    std::size_t circleCount;
    std::size_t firstMoved;  // circleCount when nothing moves
    // True only for a moverCount of exactly 4; with 3 or 5, "go" copies four movers but the tick
    // inverts in two.
    bool fourMirrors;
};

std::ostream& operator<<(std::ostream& out, const MoverRow& row) { return out << row.name; }

class MoverTick : public SceneCanvasTest, public ::testing::WithParamInterface<MoverRow> {};

TEST_P(MoverTick, MovesEveryCircleFromMoverCountOnAndKeepsTheRest) {
    const MoverRow& row = GetParam();
    const std::deque<circle> before = MoverScene(row.circleCount);
    SetScene(before);
    scene.moverCount = row.moverCount;

    TakeMovers(scene);
    MoveByTheMovers(scene, canvas);

    ASSERT_EQ(scene.circles.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < row.firstMoved)
            EXPECT_EQ(scene.circles[i], before[i]);
        else
            EXPECT_EQ(scene.circles[i], row.fourMirrors ? MovedByFour(before, before[i]) : MovedByTwo(before, before[i]));
    }
    // The movers are copies: moving their sources leaves them as "go" took them.
    EXPECT_EQ(scene.movers[0], before[0]);
    EXPECT_EQ(scene.movers[1], before[1]);
}

// Nothing moves in the twoCirclesOnly row, where the list ends at moverCount, nor for a negative
// moverCount, tried down to the lowest value.
INSTANTIATE_TEST_SUITE_P(
    MoverCounts, MoverTick,
    ::testing::Values(MoverRow{"two", 2, 7, 2, false}, MoverRow{"twoCirclesOnly", 2, 2, 2, false},
                      MoverRow{"threeCopiesFourUsesTwo", 3, 7, 3, false}, MoverRow{"four", 4, 7, 4, true},
                      MoverRow{"fiveCopiesFourUsesTwo", 5, 7, 5, false}, MoverRow{"zeroMovesTheSources", 0, 7, 0, false},
                      MoverRow{"oneMovesTheSecondSource", 1, 7, 1, false}, MoverRow{"negative", -1, 7, 7, false},
                      MoverRow{"mostNegative", INT_MIN, 7, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTickOnAScene, DrawsEachMovedCircleAtItsNewPlace) {
    const std::deque<circle> before = MoverScene(6);
    SetScene(before);
    TakeMovers(scene);
    MoveByTheMovers(scene, canvas);

    for (std::size_t i = 4; i < 6; ++i) {
        SCOPED_TRACE(i);
        const circle& moved = scene.circles[i];
        ASSERT_GT(moved.radius, 3);
        EXPECT_EQ(PixelAt(moved.centre.x, moved.centre.y), before[i].colour);
    }
}

TEST_F(MoverTickOnAScene, RepeatsTheMotionTickAfterTick) {
    const std::deque<circle> before = MoverScene(5);
    SetScene(before);
    TakeMovers(scene);
    MoveByTheMovers(scene, canvas);
    MoveByTheMovers(scene, canvas);

    EXPECT_EQ(scene.circles[4], MovedByTwo(before, MovedByTwo(before, before[4])));
}

// pathTotal above 3 chooses the path-word pass: the circle with the word "0"
// is inverted in circle 0 instead of being moved by the movers.
struct ModeRow {
    const char* name;
    std::int32_t pathTotal;
    bool pathMode;
};

std::ostream& operator<<(std::ostream& out, const ModeRow& row) { return out << row.name; }

class TickMode : public SceneCanvasTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(TickMode, PathTotalAboveThreeRunsThePathPass) {
    const ModeRow& row = GetParam();
    std::deque<circle> before = MoverScene(3);
    before[2].path = "0";
    SetScene(before);
    scene.pathTotal = row.pathTotal;

    TakeMovers(scene);
    MoveOneTick(scene, canvas, true);

    EXPECT_EQ(scene.circles[2], row.pathMode ? InvertCircle(before[0], before[2]) : MovedByTwo(before, before[2]));
    EXPECT_EQ(scene.circles[0], before[0]);
    EXPECT_EQ(scene.circles[1], before[1]);
}

INSTANTIATE_TEST_SUITE_P(PathTotals, TickMode,
                         ::testing::Values(ModeRow{"three", 3, false}, ModeRow{"four", 4, true},
                                           ModeRow{"zero", 0, false}, ModeRow{"many", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mirror of radius 1e160 overflows in the second step: the working circle
// holds the image in the first mirror, path and all.
TEST_F(MoverTickOnAScene, KeepsTheWorkingCircleAsItStoodBeforeTheFailingStep) {
    const circle faulty = CircleAt(350, 190).Radius(10).Path("07");
    const std::deque<circle> before = {CircleAt(300, 190).Radius(100), CircleAt(320, 190).Radius(1e160), faulty};
    SetScene(before);
    TakeMovers(scene);

    EXPECT_EQ(ErrorOf([&] { MoveByTheMovers(scene, canvas); }), "Floating point overflow.");
    EXPECT_EQ(scene.current, InvertCircle(before[0], faulty));
    EXPECT_EQ(scene.circles[2], faulty);
}

}  // namespace
