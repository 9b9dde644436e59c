// The undo history: every kind of step done, undone and redone, with the
// scene and the bytes a save writes compared to the states before and after
// it; drags merged into one step; the bounds on steps and bytes; the unsaved
// mark; and what undo and redo refuse.

#include "edit_scenes.h"
#include "editing/circle_edits.h"
#include "editing/edit_error.h"
#include "editing/edit_history.h"
#include "editing/record_text.h"
#include "motion/mover_tick.h"
#include "scene/saved_records.h"
#include "text/conversions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The bytes a save writes for the scene: the header, the three globals and
// the records.
std::string SavedBytes(const Scene& scene) {
    // Undo is checked against these bytes as well as the scene's fields, so a step that came back
    // differently in the saved form would be noticed.
    std::string bytes = "KIRO C++v.1\r\nglobal\r\n" + IntToStr(PlainColour(scene.windowColour)) + "\r\nglobal\r\n" +
                        IntToStr(scene.secondGlobal) + "\r\nglobal\r\n" + IntToStr(scene.moverCount) + "\r\n";
    // The records arrive in pieces through the callback, which appends each one as it comes; the
    // order of the calls is thus the order of the bytes.
    WriteRecords(scene.circles, '.', [&](const char* data, std::size_t size) { bytes.append(data, size); },
                 WorkerPool::Shared());
    return bytes;
}

// A step gets both the history and the scene the history holds. Circle edits read the scene to
// work out their change; whole-scene steps go through the history alone.
struct StepRow {
    const char* name;
    // Does the step through the history on the scene it holds.
    std::function<void(EditHistory&, Scene&)> step;
    // The same text is expected from UndoText once the step is done and from RedoText once it is
    // undone.
    const char* text;
};

// The change is complete before Do runs, since it is built as an argument from the scene as it
// stands.
void Edit(EditHistory& history, CircleChange change) { history.Do(std::move(change)); }

// The scene changes stand for the passes they are named after by the fields
// each writes: the whole list and the working state.
std::vector<StepRow> StepRows() {
    // Each step must really alter the scene of four circles, or the test stops before its first
    // undo: "Fill --" needs a filled circle and "To" needs one of kBlue. The rows cover three
    // routes into the history: Do for a described change, DoSceneChange for a function it runs on
    // the scene, and RecordSceneChange for a change already made.
    return {
        {"AddCircle", [](EditHistory& h, Scene& s) { Edit(h, AddCircle(s, CircleAt(5, 6).Radius(7))); },
         "Add circle 4"},
        {"SetRadius",
         [](EditHistory& h, Scene& s) { Edit(h, SetCircleField(s, 1, CircleField::Radius, "3.25")); },
         "Set radius of circle 1"},
        {"SetPath", [](EditHistory& h, Scene& s) { Edit(h, SetCircleField(s, 3, CircleField::Path, "n20")); },
         "Set path of circle 3"},
        {"Resize", [](EditHistory& h, Scene& s) { Edit(h, ResizeCircle(s, 2, 90)); }, "Resize circle 2"},
        {"DeleteTwo", [](EditHistory& h, Scene& s) { Edit(h, DeleteCircles(s, {0, 2})); },
         "Delete 2 circles"},
        {"MoveThree", [](EditHistory& h, Scene& s) { Edit(h, MoveCircles(s, {0, 1, 3}, 4, -2.5)); },
         "Move 3 circles"},
        {"Raise", [](EditHistory& h, Scene& s) { Edit(h, RaiseCircle(s, 0)); }, "Raise circle 0"},
        {"Lower", [](EditHistory& h, Scene& s) { Edit(h, LowerCircle(s, 2)); }, "Lower circle 2"},
        {"Duplicate", [](EditHistory& h, Scene& s) { Edit(h, DuplicateCircles(s, {1, 2})); },
         "Duplicate 2 circles"},
        {"Paste",
         [](EditHistory& h, Scene& s) {
             // The circles go out as record text and are read back from it, so the step covers the
             // same way a copy and paste would take.
             Edit(h, AppendCircles(s, CirclesOfRecordText(RecordText(s, {3, 0}, WorkerPool::Shared())), "Paste"));
         },
         "Paste 2 circles"},
        {"BrushGrowth",
         [](EditHistory& h, Scene&) {
             // The inner function is handed the scene by the history, which is why the outer
             // lambda leaves its own scene parameter unnamed.
             h.DoSceneChange("Brush +", [](Scene& s) {
                 // Copies of the first two circles, so the loop works with the values from before
                 // the list grew.
                 s.snapshot.assign(s.circles.begin(), s.circles.begin() + 2);
                 // The bound is a fixed 4 and not the list's size, which grows with each pass.
                 // Places 0 to 3 are paired with snapshots 0, 1, 0, 1, taking the list from four
                 // circles to eight.
                 for (std::size_t i = 0; i < 4; ++i)
                     s.circles.push_back(InvertCircle(s.snapshot[i % 2], s.circles[i]));
                 // The working fields change along with the list, so an undo that restored the
                 // circles alone would fail this row.
                 s.current = s.circles.back();
                 s.workText = s.current.path;
             });
         },
         "Brush +"},
        {"PathExchange",
         [](EditHistory& h, Scene&) {
             h.DoSceneChange("Path", [](Scene& s) {
                 // The list keeps its length and its circles; the order and the working circle are
                 // all that differ.
                 std::swap(s.circles[0], s.circles[1]);
                 s.current = s.circles[0];
             });
         },
         "Path"},
        {"FillCleared",
         [](EditHistory& h, Scene&) {
             h.DoSceneChange("Fill --", [](Scene& s) {
                 for (circle& c : s.circles)
                     c.fill = false;
             });
         },
         "Fill --"},
        {"ColourReplaced",
         [](EditHistory& h, Scene&) {
             // Other colours are left alone, so the step changes just part of the list.
             h.DoSceneChange("To", [](Scene& s) {
                 for (circle& c : s.circles)
                     if (c.colour == kBlue)
                         c.colour = kPurple;
             });
         },
         "To"},
        // The real pass: it swaps the movers through the working circle and
        // flips the direction, no circle of the list.
        {"Reverse", [](EditHistory& h, Scene&) { h.DoSceneChange("Reverse", ReverseMotion, false); }, "Reverse"},
        {"Load",
         [](EditHistory& h, Scene&) {
             // Replaces the list and also writes globals, counts and text buffers, so undo has to
             // bring back far more than circles.
             h.DoSceneChange("Load", [](Scene& s) {
                 s.circles = {Circle3(), Circle2()};
                 s.globals[0] = "255";
                 s.globals[2] = "4";
                 s.windowColour = kRed;
                 s.moverCount = 4;
                 s.pathTotal = 10;
                 s.current = Circle2();
                 s.workText = "";
                 s.lineBuffer[0] = '\0';
             });
         },
         "Load"},
        {"New", [](EditHistory& h, Scene&) { h.DoSceneChange("New", [](Scene& s) { s = StartingScene(); }); },
         "New"},
        {"AnimationRun",
         [](EditHistory& h, Scene& s) {
             // The copy must be taken before the first write below: the history sees the scene
             // only after the run, and this is its sole record of the state to go back to.
             Scene before = s;
             s.movers[0] = s.circles[0];
             s.movers[1] = s.circles[1];
             // Starts at 2 because the first two circles serve as the movers; each of the others
             // is inverted with mover 0 and then with mover 1.
             for (std::size_t i = 2; i < s.circles.size(); ++i)
                 s.circles[i] = InvertCircle(s.movers[1], InvertCircle(s.movers[0], s.circles[i]));
             s.clearEachTick = !s.clearEachTick;
             // The scene already holds the result, so the step is recorded and not run. The copy
             // is moved in, as it is not needed again, and false says the run is no edit for the
             // unsaved mark.
             h.RecordSceneChange("Animation", std::move(before), false);
         },
         "Animation"},
    };
}

class StepTest : public ::testing::TestWithParam<StepRow> {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }

    // Declared before the history, which works on this very object and so must be built after it
    // and destroyed before it.
    Scene scene_ = FourCircles();
    EditHistory history_{scene_};
};

TEST_P(StepTest, UndoGivesBackTheSceneBeforeAndRedoTheSceneAfter) {
    // The row goes back, forward and back again. The last undo shows that a redone step can be
    // undone like a freshly done one.
    const StepRow& row = GetParam();
    const Scene before = scene_;
    row.step(history_, scene_);
    // Taken as the step left it, so redo is compared with the real outcome and no row has to spell
    // it out.
    const Scene after = scene_;
    // Without this check a step that did nothing would pass every comparison below.
    ASSERT_NE(FirstDifferentField(after, before), "") << "the step changed nothing";
    ASSERT_TRUE(history_.CanUndo());
    EXPECT_EQ(history_.UndoText(), row.text);

    history_.Undo();
    EXPECT_EQ(FirstDifferentField(scene_, before), "");
    EXPECT_EQ(SavedBytes(scene_), SavedBytes(before));
    // One row makes exactly one step, so a single undo must empty the history.
    EXPECT_FALSE(history_.CanUndo());
    EXPECT_EQ(history_.RedoText(), row.text);

    history_.Redo();
    EXPECT_EQ(FirstDifferentField(scene_, after), "");
    EXPECT_EQ(SavedBytes(scene_), SavedBytes(after));
    EXPECT_FALSE(history_.CanRedo());

    history_.Undo();
    EXPECT_EQ(FirstDifferentField(scene_, before), "");
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTest, ::testing::ValuesIn(StepRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class HistoryTest : public ::testing::Test {
protected:
    Scene scene_ = FourCircles();
    EditHistory history_{scene_};
};

TEST_F(HistoryTest, StepsUndoInTheReverseOrder) {
    const Scene start = scene_;
    // Each change is worked out from the scene the step before left, so the order of these calls
    // matters.
    history_.Do(MoveCircles(scene_, {1}, 10, 0));
    const Scene moved = scene_;
    history_.Do(DeleteCircles(scene_, {0}));
    history_.DoSceneChange("Fill --", [](Scene& s) { s.circles[0].fill = false; });
    // Takes back the two newest steps, the fill and the deletion, and leaves the move in place.
    history_.Undo(2);
    EXPECT_EQ(FirstDifferentField(scene_, moved), "");
    history_.Undo();
    EXPECT_EQ(FirstDifferentField(scene_, start), "");
    history_.Redo(3);
    // With circle 0 deleted, place 0 holds the former circle 1, which began filled; finding it
    // clear shows the third step was redone, and the count of 3 shows the deletion was.
    EXPECT_FALSE(scene_.circles[0].fill);
    EXPECT_EQ(scene_.circles.size(), 3u);
}

TEST_F(HistoryTest, ADragIsOneStep) {
    const Scene start = scene_;
    // The five moves share the key 7 and the same circles, so they merge. Each is built from the
    // scene the last one left, so the shifts add up to (15, 5).
    for (int move = 0; move < 5; ++move)
        history_.Do(MoveCircles(scene_, {0, 2}, 3, 1), 7);
    EXPECT_EQ(history_.StepCount(), 1);
    EXPECT_EQ(history_.UndoText(), "Move 2 circles");
    // Circle 2 began at (300, 150).
    EXPECT_EQ(scene_.circles[2].centre, point2(315, 155));
    history_.Undo();
    EXPECT_EQ(FirstDifferentField(scene_, start), "");
    history_.Redo();
    // One redo replays the whole drag, taking circle 0 from (100, 100) to (115, 105).
    EXPECT_EQ(scene_.circles[0].centre, point2(115, 105));
}

TEST_F(HistoryTest, TwoDragsAreTwoSteps) {
    // The circle and the shift are the same in both calls; the different keys alone keep the steps
    // apart.
    history_.Do(MoveCircles(scene_, {0}, 3, 1), 1);
    history_.Do(MoveCircles(scene_, {0}, 3, 1), 2);
    // Without a key nothing merges.
    history_.Do(MoveCircles(scene_, {0}, 3, 1));
    history_.Do(MoveCircles(scene_, {0}, 3, 1));
    EXPECT_EQ(history_.StepCount(), 4);
}

TEST_F(HistoryTest, ADragOfOtherCirclesUnderTheSameKeyIsAnotherStep) {
    history_.Do(MoveCircles(scene_, {0}, 3, 1), 1);
    history_.Do(MoveCircles(scene_, {1}, 3, 1), 1);
    // The key and the circle match the move before, but a resize does not merge into a move. The
    // second resize does merge into the first, which leaves three steps: two moves and a resize.
    history_.Do(ResizeCircle(scene_, 1, 9), 1);
    history_.Do(ResizeCircle(scene_, 1, 8), 1);
    EXPECT_EQ(history_.StepCount(), 3);
    history_.Undo();
    // One undo skips the radius of 9 in between and gives the radius from before the first resize.
    EXPECT_EQ(scene_.circles[1].radius, Circle1().radius);
}

TEST_F(HistoryTest, ADragBackToWhereItBeganIsNoStep) {
    const Scene start = scene_;
    history_.Do(MoveCircles(scene_, {1}, 5, 5), 3);
    // Merging leaves a step whose two ends are equal, and such a step is taken out of the history.
    history_.Do(MoveCircles(scene_, {1}, -5, -5), 3);
    EXPECT_EQ(history_.StepCount(), 0);
    EXPECT_FALSE(history_.CanUndo());
    EXPECT_EQ(FirstDifferentField(scene_, start), "");
}

TEST_F(HistoryTest, AChangeThatChangesNothingIsNoStep) {
    // Circle 0 already has radius 50 and no fill, so neither call makes a difference and neither
    // is kept, whichever route it takes.
    history_.Do(SetCircleField(scene_, 0, CircleField::Radius, "50"));
    history_.DoSceneChange("Fill --", [](Scene& s) { s.circles[0].fill = false; });
    EXPECT_EQ(history_.StepCount(), 0);
}

TEST_F(HistoryTest, APassThatFailsKeepsWhatItChangedAsAStep) {
    const Scene start = scene_;
    // The exception must still reach the caller, yet what the pass did before it is recorded, so
    // the half-finished result can be undone.
    EXPECT_THROW(history_.DoSceneChange("Brush +",
                                        [](Scene& s) {
                                            s.circles.push_back(Circle0());
                                            throw std::runtime_error("Floating point overflow");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(scene_.circles.size(), 5u);
    EXPECT_EQ(history_.UndoText(), "Brush +");
    history_.Undo();
    EXPECT_EQ(FirstDifferentField(scene_, start), "");
}

// The numbers first bring a fresh history into position, done steps and then undone ones, and then
// ask for more steps than it has in the chosen direction.
struct RefusalRow {
    const char* name;
    int done;
    int undone;
    bool redo;
    int steps;
    const char* error;
};

class UndoRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(UndoRefusalTest, ChangesNothingAndSaysHowManyStepsThereAre) {
    const RefusalRow& row = GetParam();
    Scene scene = FourCircles();
    EditHistory history(scene);
    for (int i = 0; i < row.done; ++i)
        history.Do(MoveCircles(scene, {0}, 1, 0));
    // Outside the try, so this call must succeed. In most rows it asks for 0 steps, even on an
    // empty history, and that must be accepted without a refusal.
    history.Undo(row.undone);
    const Scene before = scene;
    try {
        row.redo ? history.Redo(row.steps) : history.Undo(row.steps);
        FAIL() << "not refused";
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), row.error);
    }
    // A refusal is all or nothing: asking for two steps when there is one does not undo that one.
    EXPECT_EQ(FirstDifferentField(scene, before), "");
}

// Three done and two undone leave two to redo, so asking for three is refused. The messages have
// separate wordings for no step, for one and for several.
const RefusalRow kRefusals[] = {
    {"UndoOnAFreshHistory", 0, 0, false, 1, "there is nothing to undo"},
    {"UndoTwoOfOne", 1, 0, false, 2, "there is only 1 step to undo"},
    {"UndoFiveOfThree", 3, 0, false, 5, "there are only 3 steps to undo"},
    {"RedoOnAFreshHistory", 0, 0, true, 1, "there is nothing to redo"},
    {"RedoAfterEveryStepIsDone", 2, 0, true, 1, "there is nothing to redo"},
    {"RedoThreeOfTwo", 3, 2, true, 3, "there are only 2 steps to redo"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, UndoRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, AtMostAHundredStepsTheOldestDroppedFirst) {
    // states[n] is the scene after n steps, with the starting scene at 0.
    std::vector<Scene> states = {scene_};
    for (int i = 0; i < EditHistory::kStepLimit + 5; ++i) {
        history_.Do(MoveCircles(scene_, {1}, 1, 0));
        states.push_back(scene_);
    }
    EXPECT_EQ(history_.StepCount(), EditHistory::kStepLimit);
    // The refused call leaves the scene alone, so the next one can still undo the full limit.
    EXPECT_THROW(history_.Undo(EditHistory::kStepLimit + 1), EEditError);
    history_.Undo(EditHistory::kStepLimit);
    // Five steps more than the limit were made, so the five oldest are gone and the way back ends
    // at the scene after the fifth.
    EXPECT_EQ(FirstDifferentField(scene_, states[5]), "");
    EXPECT_FALSE(history_.CanUndo());
}

// Scenes of 1000 circles: each whole-scene step keeps two of them.
TEST(HistoryBudgetTest, TheOldestStepsAreDroppedWhenTheBytesExceedTheBudget) {
    Scene scene = FourCircles();
    for (int i = 0; i < 1000; ++i)
        scene.circles.push_back(Circle2());
    // A whole-scene step keeps the scene before and the scene after, hence twice the size of one.
    const std::size_t stepBytes = 2 * KeptBytes(scene);
    EditHistory history(scene, 3 * stepBytes);
    std::vector<Scene> states = {scene};
    for (int i = 0; i < 5; ++i) {
        // The fill is flipped and not cleared, because some of the circles have none and clearing
        // it would then change nothing and make no step.
        history.DoSceneChange("Fill --", [&](Scene& s) { s.circles[i].fill = !s.circles[i].fill; });
        states.push_back(scene);
    }
    // The count still says 5 although the oldest steps have given up their bytes; how far undo can
    // go is checked below.
    EXPECT_EQ(history.StepCount(), 5);
    EXPECT_LE(history.KeptBytes(), 3 * stepBytes);
    // The bytes kept lie above the scenes of two steps and within the budget of three.
    EXPECT_GT(history.KeptBytes(), 2 * stepBytes);
    history.Undo(2);
    // Two undos lead from states[5] to states[3], and there the way back ends.
    EXPECT_EQ(FirstDifferentField(scene, states[3]), "");
    EXPECT_EQ(history.UndoText(), "");
    EXPECT_THROW(history.Undo(), EEditError);
    // What was undone can be redone.
    history.Redo(2);
    EXPECT_EQ(FirstDifferentField(scene, states[5]), "");
}

TEST(HistoryBudgetTest, TheNewestStepIsKeptHoweverLarge) {
    Scene scene = FourCircles();
    // Ten bytes are too few for even one step, so dropping has to stop at the newest.
    EditHistory history(scene, 10);
    history.Do(MoveCircles(scene, {0}, 1, 1));
    history.Do(MoveCircles(scene, {0}, 1, 1));
    history.Undo();
    EXPECT_THROW(history.Undo(), EEditError);
    // Two moves took the circle from (100, 100) to (102, 102); one undo brings it to (101, 101),
    // and the older step is no longer there to go further.
    EXPECT_EQ(scene.circles[0].centre, point2(101, 101));
}

TEST(KeptBytesTest, ACircleChangeKeepsItsCirclesAloneAndASceneStepTwoScenes) {
    Scene scene = FourCircles();
    for (int i = 0; i < 10000; ++i)
        scene.circles.push_back(Circle1());
    EditHistory history(scene);
    history.Do(MoveCircles(scene, {5000}, 1, 1));
    const std::size_t oneCircle = history.KeptBytes();
    // The scene has 10004 circles, so staying under 1000 bytes shows the step kept the moved
    // circle and not the list.
    EXPECT_LT(oneCircle, 1000u);
    history.DoSceneChange("Fill --", [](Scene& s) { s.circles[1].fill = false; });
    // The difference is the second step's share, at least the full list of 10000 + 4 circles,
    // before and after.
    EXPECT_GE(history.KeptBytes() - oneCircle, 2 * 10004 * sizeof(circle));
}

TEST_F(HistoryTest, TheUnsavedMarkFollowsTheEditsSinceTheSave) {
    std::vector<bool> marks;
    // The callback hears changes of the mark, not every step.
    history_.OnUnsavedChanged([&](bool unsaved) { marks.push_back(unsaved); });
    EXPECT_FALSE(history_.Unsaved());
    history_.Do(MoveCircles(scene_, {0}, 1, 0));
    EXPECT_TRUE(history_.Unsaved());
    history_.Undo();
    EXPECT_FALSE(history_.Unsaved());
    history_.Redo();
    history_.MarkSaved();
    EXPECT_FALSE(history_.Unsaved());
    // Going back behind the save counts as unsaved too, since the scene no longer equals what was
    // saved.
    history_.Undo();
    EXPECT_TRUE(history_.Unsaved());
    // One entry for each flip: do, undo, redo, save, and the undo past the save.
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(HistoryTest, AnAnimationRunAloneIsNoUnsavedEdit) {
    Scene before = scene_;
    // Changed directly, behind the history's back; the recording that follows is what makes it a
    // step.
    scene_.circles[3].centre.x += 1;
    history_.RecordSceneChange("Animation", before, false);
    EXPECT_FALSE(history_.Unsaved());
    history_.Undo();
    EXPECT_FALSE(history_.Unsaved());
    history_.Redo();
    // A real edit on top of the run does set the mark, so the run exempts itself alone.
    history_.Do(MoveCircles(scene_, {0}, 1, 0));
    EXPECT_TRUE(history_.Unsaved());
}

TEST_F(HistoryTest, AChangeThatIsNoEditSetsNoMark) {
    // The last argument says the step is no edit: it can be undone like the others, but the mark
    // stays off.
    history_.DoSceneChange("Trails", [](Scene& s) { s.clearEachTick = !s.clearEachTick; }, false);
    EXPECT_EQ(history_.UndoText(), "Trails");
    EXPECT_FALSE(history_.Unsaved());
    history_.DoSceneChange("Fill --", [](Scene& s) { s.circles[1].fill = false; });
    EXPECT_TRUE(history_.Unsaved());
}

TEST_F(HistoryTest, ASavedStateThatNoLongerExistsLeavesTheMarkOn) {
    history_.Do(MoveCircles(scene_, {0}, 1, 0));
    // The saved state is the scene after the first move. Once that step is undone and another done
    // in its place, no undo or redo leads back to it, so the mark must stay on even at the start
    // of the history.
    history_.MarkSaved();
    history_.Undo();
    // The step the save followed is gone.
    history_.Do(MoveCircles(scene_, {1}, 1, 0));
    history_.Undo();
    EXPECT_TRUE(history_.Unsaved());
}

TEST_F(HistoryTest, EveryStepDoneUndoneOrRedoneTellsTheWindow) {
    int changes = 0;
    // One call for each operation, whichever direction it goes.
    history_.OnSceneChanged([&] { ++changes; });
    history_.Do(MoveCircles(scene_, {0}, 1, 0));
    history_.Undo();
    history_.Redo();
    EXPECT_EQ(changes, 3);
}

}  // namespace

namespace {

// The stack's end empties it; the window that owned the history is being
// taken down by then and must hear nothing.
TEST(HistoryEndTest, TheEndOfTheHistoryTellsNoOne) {
    Scene scene = FourCircles();
    int told = 0;
    {
        // The inner block ends the history's life while the counter still exists, so a call made
        // during its destruction would be counted.
        EditHistory history(scene);
        history.Do(MoveCircles(scene, {0}, 1, 0));
        history.Undo();
        history.OnSceneChanged([&] { ++told; });
        history.OnUnsavedChanged([&](bool) { ++told; });
        // Leaves a step done and unsaved, so emptying the history would have something to report
        // to both callbacks.
        history.Redo();
        // Drops the calls the redo itself made, so only those from the end of the history remain
        // to be counted.
        told = 0;
    }
    EXPECT_EQ(told, 0);
}

}  // namespace
