// "Record animation..." from the drawing area's menu: a GIF of the next
// ticks, recorded from a copy of the scene, so the window keeps its scene;
// cancelled or failed, it leaves no file behind.

#include "support/window_fixture.h"

#include "support/context_menu.h"
#include "support/gif_reading.h"
#include "support/image_difference.h"
#include "support/test_folder.h"

#include "raster/view_transform.h"

#include <QImage>

#include <deque>
#include <string>
#include <vector>

namespace {

// The window with its dialogs answered in advance and its timer ticked by hand, so that a test
// decides how many ticks pass and what the user chose.
class AnimationRecordingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test records into a
        // folder that isn't there.
        ASSERT_TRUE(folder.IsValid());
        // Two concentric movers: each tick dilates the disc and the ring
        // about (400, 200).
        circle disc(300, 200, 15);
        disc.colour = clBlue;
        disc.fill = true;
        circle ring(350, 150, 8);
        ring.colour = clRed;
        SetScene({circle(400, 200, 100), circle(400, 200, 110), disc, ring});
        // The first two circles are the movers, which leaves the disc and the ring to be moved.
        // Inverting in radius 100 and then 110 multiplies distances from the centre by (110 /
        // 100)^2 = 1.21, the other order divides by it: enough for one tick to change the picture.
        form().scene.moverCount = 2;
        // No tick from real time: the test delivers them.
        form().Edit1->SetText("100000");
        form().Edit1->DblClick();
        form().Refresh();
    }
    void TearDown() override {
        // Stopped first, so that a test that left the animation going doesn't take a live timer
        // into the base class's TearDown.
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }

    std::string InFolder(const std::string& name) const { return folder.Path(name); }
    std::vector<std::string> FolderEntries() const { return folder.Entries(); }
    // Cut off at the top of the tool bar, so its buttons play no part in a comparison. The copy
    // has its own pixels and keeps the picture while later ticks draw on the surface.
    QImage DrawingArea() {
        return form().Canvas()->Surface()->copy(0, 0, form().ClientWidth(), form().ToolBar1->Top());
    }
    void Go(int presses) {
        for (int i = 0; i < presses; ++i)
            form().ToolButton1->Click();
        QApplication::processEvents();  // the repaint "go" asked for
    }
    // The answers are set before the menu is used, because the dialogs ask for them while the
    // choice is being carried out. The recording is over on return, so callers look at the file at
    // once.
    void RecordFromTheMenu(RecordingChoice length, const std::string& name) {
        dialogs.recordingAnswer = length;
        dialogs.fileAnswers = {InFolder(name)};
        QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
        // Returns from this helper only, not from the test that called it.
        ASSERT_NE(menu, nullptr);
        Choose(menu, "Record animation...");
    }

    TestFolder folder;
};

TEST_F(AnimationRecordingTest, TheNextRecordingOffersTheLengthChosenLast) {
    RecordFromTheMenu({3, 7}, "first");
    // Chosen, then the file dialog cancelled: kept all the same.
    dialogs.recordingAnswer = RecordingChoice{5, 2};
    dialogs.fileAnswers = {};
    Choose(RightPress(form().Widget(), QPoint(5, 5)), "Record animation...");
    // Cancelled in the dialog itself: the length before stays.
    dialogs.recordingAnswer = std::nullopt;
    Choose(RightPress(form().Widget(), QPoint(5, 5)), "Record animation...");
    RecordFromTheMenu({2, 4}, "last");

    // What the dialog offered at its four openings: the starting length, then {3, 7} from the
    // first recording, {5, 2} although its file dialog was cancelled, and {5, 2} again because the
    // third dialog gave no answer. The last choice, {2, 4}, is never offered.
    EXPECT_EQ(dialogs.recordingRequests, (std::vector<RecordingChoice>{{100, 4}, {3, 7}, {5, 2}, {5, 2}}));
    // The names were given without an extension, and the two cancelled rounds added nothing.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"first.gif", "last.gif"}));
}

struct RecordingRow {
    std::string name;
    int goPresses;  // the first clears the window at every tick, the second leaves trails
    ViewTransform view;
};

// GoogleTest finds this by the argument's type, and shows the row's name in its messages instead
// of the bytes of the struct.
void PrintTo(const RecordingRow& row, std::ostream* out) { *out << row.name; }

class RecordingTest : public AnimationRecordingTest, public ::testing::WithParamInterface<RecordingRow> {};

TEST_P(RecordingTest, RecordsTheTicksTheWindowShowsNextAndLeavesTheSceneAsItWas) {
    // Set before the first tick, so the picture recorded from is already drawn in this view.
    form().SetView(GetParam().view);
    Go(GetParam().goPresses);
    form().Timer1->DeliverTick();  // a picture with something on it to start from
    const std::deque<circle> before = form().scene.circles;
    const QImage shownBefore = DrawingArea();

    std::vector<bool> sceneKept;
    // Runs during the recording, once for each of the three steps, and notes whether the circles
    // are untouched and the timer is off. It holds references to locals of this test, so it must
    // not be called after the test ends.
    dialogs.whileShown = [&](int) { sceneKept.push_back(form().scene.circles == before && !form().Timer1->Enabled()); };
    RecordFromTheMenu({3, 7}, "moving");

    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
    EXPECT_EQ(dialogs.recordingRequests, (std::vector<RecordingChoice>{{100, 4}}));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, "GIF animation|*.gif|MP4 video|*.mp4|WebM video|*.webm");
    ASSERT_EQ(dialogs.progressShown.size(), 1u);
    EXPECT_EQ(dialogs.progressShown[0].steps, 3);
    EXPECT_EQ(dialogs.progressShown[0].done, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sceneKept, (std::vector<bool>{true, true, true})) << "the window's scene and timer held throughout";
    EXPECT_TRUE(form().scene.circles == before);
    // Has to come before the ticks delivered below, which move the window's circles on.
    EXPECT_EQ(FirstDifference(DrawingArea(), shownBefore), "same");
    EXPECT_TRUE(form().Timer1->Enabled()) << "the animation goes on";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"moving.gif"});

    const GifAnimation gif = ReadGif(InFolder("moving.gif"));
    EXPECT_EQ(gif.width, form().ClientWidth());
    EXPECT_EQ(gif.height, form().ToolBar1->Top());
    EXPECT_TRUE(gif.loopsForever);
    // The choice {3, 7} comes back as three frames, with 7 as the delay of each.
    EXPECT_EQ(gif.delays, (std::vector<int>{7, 7, 7}));
    ASSERT_EQ(gif.frames.size(), 3u);
    // The same ticks in the window itself show the recorded frames.
    for (std::size_t k = 0; k < gif.frames.size(); ++k) {
        // The window still stands where the recording began, so its tick k + 1 must match frame k.
        // A tick that isn't delivered ends the test, as the later frames would no longer line up.
        ASSERT_TRUE(form().Timer1->DeliverTick());
        EXPECT_EQ(FirstDifference(gif.frames[k].convertToFormat(QImage::Format_RGB32), DrawingArea()), "same")
            << "frame " << k + 1;
    }
    // Without this, a recording and a window that both stood still would pass the loop above.
    EXPECT_NE(FirstDifference(gif.frames[0], gif.frames[2]), "same") << "the circles moved";
}

ViewTransform Zoomed() {
    // Scale and both offsets differ from the plain view, so a recording that ignored the view
    // would not match the window.
    ViewTransform view;
    view.scale = 1.6;
    view.offsetX = -280;
    view.offsetY = -120;
    return view;
}

// The function at the end names the tests after their rows. GoogleTest wants such names unique and
// made of letters, digits and underscores, so a row's name can't hold blanks.
INSTANTIATE_TEST_SUITE_P(Modes, RecordingTest,
                         ::testing::Values(RecordingRow{"ClearingEachTick", 1, {}},
                                           RecordingRow{"LeavingTrails", 2, {}},
                                           RecordingRow{"ZoomedWithTrails", 2, Zoomed()}),
                         [](const ::testing::TestParamInfo<RecordingRow>& info) { return info.param.name; });

// Go is not called, so nothing moves: the two frames asked for must both equal the picture from
// before, and recording must not start the timer.
TEST_F(AnimationRecordingTest, AStoppedWindowRecordsItsStillPicture) {
    const QImage shown = DrawingArea();
    RecordFromTheMenu({2, 4}, "still.gif");
    const GifAnimation gif = ReadGif(InFolder("still.gif"));
    ASSERT_EQ(gif.frames.size(), 2u);
    for (const QImage& frame : gif.frames)
        EXPECT_EQ(FirstDifference(frame.convertToFormat(QImage::Format_RGB32), shown), "same");
    EXPECT_FALSE(form().Timer1->Enabled());
}

TEST_F(AnimationRecordingTest, CancelledItLeavesNoFileAndTheSceneAsItWas) {
    Go(1);
    form().Timer1->DeliverTick();
    const std::deque<circle> before = form().scene.circles;
    const QImage shownBefore = DrawingArea();
    // The second of 50 steps: the recording is under way, and its end is too far off to be taken
    // for the cancel.
    dialogs.cancelAt = 2;
    RecordFromTheMenu({50, 4}, "cancelled.gif");
    ASSERT_EQ(dialogs.progressShown.size(), 1u);
    EXPECT_EQ(dialogs.progressShown[0].done, (std::vector<int>{1, 2})) << "no tick after the cancel";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{}) << "neither the file nor a temporary one";
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
    EXPECT_TRUE(form().scene.circles == before);
    EXPECT_EQ(FirstDifference(DrawingArea(), shownBefore), "same");
    // The timer is held during a recording, so a cancel has to start it again as well as leave the
    // running state alone.
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_TRUE(form().running);
}

TEST_F(AnimationRecordingTest, AFileThatCannotBeCreatedShowsTheErrorBeforeAnyTick) {
    const std::string path = InFolder("missing/moving.gif");
    // The folder "missing" is never made, so creating the file fails. Five ticks were asked for,
    // and no progress shown means that the file is tried before the first of them.
    RecordFromTheMenu({5, 4}, "missing/moving.gif");
    EXPECT_EQ(dialogs.errorBoxes,
              (std::vector<ErrorBox>{{"Orbivane", "Cannot create file \"" + path + "\". No such file or directory."}}));
    EXPECT_EQ(dialogs.progressShown.size(), 0u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
}

TEST_F(AnimationRecordingTest, CancelledInItsDialogItAsksForNoFile) {
    // The steps are spelled out here because RecordFromTheMenu would set an answer; without one
    // the dialog counts as cancelled.
    QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Record animation...");
    // Shows that the dialog did open; otherwise the two checks below would also hold for a menu
    // entry that did nothing.
    EXPECT_EQ(dialogs.recordingRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests.size(), 0u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
}

}  // namespace
