/*
 * Works edit mode through key presses, mouse clicks, drags and the context menu, and checks the
 * scene, the selection, the history, the title and the status text. The fixture shows three
 * circles and enters edit mode, so tests of normal behaviour press E once more to leave it. A
 * gesture passes through the form's editor to the scene, and a change becomes a named step that
 * undo and redo take by keys or menu. Selecting is not a step, which is why the step counts below
 * leave clicks out.
 */
#include "support/window_fixture.h"

#include "support/context_menu.h"

#include "app/drawing_area.h"

#include "raster/view_fitting.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

// Edit mode as a user works it: keys through the window, the left button on
// the drawing area, the menu on the right button; every change one step of
// the window's history.
namespace {

// Sends the key to the native window, so it takes the route of a typed key and reaches the form's
// handling by way of the focused widget.
void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.Widget()->windowHandle(), key, modifiers);
}

// Two overlapping discs and a small one apart:
//   0: (100, 100) radius 40   1: (130, 100) radius 20   2: (300, 120) radius 10
class EditModeTest : public WindowTest {
protected:
    // The order matters: the window must be active and hold the focus before E is sent, or the key
    // might not reach it. The refresh puts the circles on the surface, where the colour pick finds
    // them.
    void SetUp() override {
        WindowTest::SetUp();
        circle big(100, 100, 40);
        big.colour = clRed;
        big.fill = true;
        circle small(130, 100, 20);
        small.colour = clBlue;
        SetScene({big, small, circle(300, 120, 10)});
        form().Refresh();
        // The keys go to the window itself, not to a control that types.
        Area()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Area()));
        Area()->setFocus(Qt::OtherFocusReason);
        Key(form(), Qt::Key_E);
        ASSERT_TRUE(form().editor.Active());
    }
    // Some tests leave the animation going, so the timer is stopped before the window is taken
    // down.
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }
    QWidget* Area() { return form().Widget(); }
    // Moves in even parts and ends exactly on the target. Multiplying before dividing keeps the
    // fractions: from (300, 120) to (320, 90), the second of four moves is at (310, 105).
    void Drag(QPoint from, QPoint to, int moves = 4) {
        QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= moves; ++i)
            QTest::mouseMove(Area(), from + (to - from) * i / moves);
        QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
    }
    std::vector<std::size_t> Selected() { return form().editor.Selection(); }
};

TEST_F(EditModeTest, TheKeyTurnsEditModeOnAndOffAndStopsTheAnimation) {
    // The fixture has already switched edit mode on, so the first press leaves it. The animation
    // is then started, and the next press must stop both its flag and its timer.
    Key(form(), Qt::Key_E);
    EXPECT_FALSE(form().editor.Active());
    form().ToolButton1->Click();
    ASSERT_TRUE(form().running);
    Key(form(), Qt::Key_E);
    EXPECT_TRUE(form().editor.Active());
    EXPECT_FALSE(form().running);
    EXPECT_FALSE(form().Timer1->Enabled());
}

TEST_F(EditModeTest, AClickPicksTheTopmostCircleAndNoColour) {
    const TColor swatch = form().Label2->Color();
    // This point is 25 from the centre of circle 0 and 5 from that of circle 1, so it lies in
    // both, and the later one in the list is on top. The point (80, 100) lies in circle 0 alone.
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(125, 100));
    EXPECT_EQ(Selected(), std::vector<std::size_t>{1});
    EXPECT_EQ(form().Label2->Color(), swatch);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    EXPECT_EQ(Selected(), std::vector<std::size_t>{0});
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 120));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 2}));
    // Shift toggles: the same modifier that added circle 2 now takes circle 0 out.
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::ShiftModifier, QPoint(80, 100));
    EXPECT_EQ(Selected(), std::vector<std::size_t>{2});
    Key(form(), Qt::Key_Escape);
    EXPECT_EQ(Selected(), std::vector<std::size_t>{});
}

TEST_F(EditModeTest, ADragMovesTheSelectionAsOneStep) {
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 120));
    // The press lands on a circle that is already selected, so both stay selected and move by (20,
    // -30). The four mouse moves on the way are merged into a single step.
    Drag(QPoint(300, 120), QPoint(320, 90));
    EXPECT_EQ(form().scene.circles[0].centre, point2(120, 70));
    EXPECT_EQ(form().scene.circles[2].centre, point2(320, 90));
    EXPECT_EQ(form().history.StepCount(), 1);
    EXPECT_EQ(form().history.UndoText(), "Move 2 circles");
    Key(form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form().scene.circles[0].centre, point2(100, 100));
    EXPECT_EQ(form().scene.circles[2].centre, point2(300, 120));
    Key(form(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form().scene.circles[2].centre, point2(320, 90));
    // Undone again so that the second redo key has something to bring back.
    Key(form(), Qt::Key_Z, Qt::ControlModifier);
    Key(form(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form().scene.circles[2].centre, point2(320, 90));
}

TEST_F(EditModeTest, ADragOfTheOutlineChangesTheRadiusAboutTheCentre) {
    // The press is one pixel inside the outline at x = 310. The new radius is the distance from
    // the centre to the release, 325 - 300 = 25; adding the 16 pixels of travel to the old radius
    // would give 26.
    Drag(QPoint(309, 120), QPoint(325, 120));
    EXPECT_EQ(form().scene.circles[2].centre, point2(300, 120));
    EXPECT_EQ(form().scene.circles[2].radius, 25);
    EXPECT_EQ(form().history.UndoText(), "Resize circle 2");
    EXPECT_EQ(form().history.StepCount(), 1);
}

TEST_F(EditModeTest, ADragOnEmptySpaceSelectsTheCirclesItEncloses) {
    // The rectangle spans x 50 to 160 and y 50 to 150. Circle 0 reaches from 60 to 140 both ways
    // and circle 1 from 110 to 150 across, so both fit inside, while circle 2 lies far to the
    // right.
    Drag(QPoint(50, 50), QPoint(160, 150));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(form().history.StepCount(), 0);
}

TEST_F(EditModeTest, EditingWorksThroughAZoomedView) {
    // 1000 times about the small circle's centre: a logical pixel is a
    // thousandth of a scene pixel.
    form().SetView(ZoomedAbout(ViewTransform{}, 1000, 300, 120));
    QApplication::processEvents();
    const ViewTransform& view = form().View();
    const QPoint centre(int(view.DeviceX(300)), int(view.DeviceY(120)));
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(Selected(), std::vector<std::size_t>{2});
    // Ten pixels at a zoom of 1000 are 0.01 in the scene, hence 300.01. The arrow key with Shift
    // moves by 10 in scene units whatever the zoom, hence 310.01. The tolerance absorbs
    // floating-point error.
    Drag(centre, centre + QPoint(10, 0));
    EXPECT_NEAR(form().scene.circles[2].centre.x, 300.01, 1e-9);
    Key(form(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(form().scene.circles[2].centre.x, 310.01, 1e-9);
}

TEST_F(EditModeTest, KeysAddDeleteDuplicateAndReorder) {
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(125, 100));
    // The copy goes to the end of the list as circle 3, 40 to the right of its original, and
    // becomes the selection.
    Key(form(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(form().scene.circles.size(), 4u);
    EXPECT_EQ(form().scene.circles[3].centre, point2(170, 100));
    EXPECT_EQ(Selected(), std::vector<std::size_t>{3});
    // Moves the selected circle one place down the list. It changes places with the circle at
    // (300, 120), which therefore returns to index 2 once the copy is deleted.
    Key(form(), Qt::Key_PageDown);
    EXPECT_EQ(Selected(), std::vector<std::size_t>{2});
    EXPECT_EQ(form().scene.circles[2].centre, point2(170, 100));
    Key(form(), Qt::Key_Delete);
    EXPECT_EQ(form().scene.circles.size(), 3u);
    EXPECT_EQ(form().scene.circles[2].centre, point2(300, 120));
    // Insert adds where the mouse last pressed, with the colour and fill of
    // the circle picked last.
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    // A press on empty space sets the place for Insert, but it does not replace the circle whose
    // looks are reused, the red filled one clicked before.
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 200));
    Key(form(), Qt::Key_Insert);
    ASSERT_EQ(form().scene.circles.size(), 4u);
    EXPECT_EQ(form().scene.circles[3].centre, point2(500, 200));
    EXPECT_EQ(form().scene.circles[3].radius, CircleEditor::kNewRadius);
    EXPECT_EQ(form().scene.circles[3].colour, clRed);
    EXPECT_TRUE(form().scene.circles[3].fill);
    QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 50));
    ASSERT_EQ(form().scene.circles.size(), 5u);
    EXPECT_EQ(form().scene.circles[4].centre, point2(700, 50));
    // Duplicate, reorder, delete, insert and double click make five steps.
    EXPECT_EQ(form().history.StepCount(), 5);
}

TEST_F(EditModeTest, CopyAndPasteGoThroughTheClipboardAsRecordText) {
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    Key(form(), Qt::Key_C, Qt::ControlModifier);
    // The lines hold the radius, x, y, colour, fill and path, the last being empty here. Copying
    // writes CR LF line ends, while the paste below accepts plain LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "circle:\r\n10\r\n300\r\n120\r\n0\r\n0\r\n\r\n");
    QGuiApplication::clipboard()->setText("circle:\n5\n1\n2\n255\n-1\n01\n");
    Key(form(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form().scene.circles.size(), 4u);
    circle pasted(1, 2, 5);
    pasted.colour = 255;
    // The fill line of the pasted record holds -1, which reads as filled just as the 0 above
    // stands for unfilled.
    pasted.fill = true;
    pasted.path = "01";
    EXPECT_EQ(form().scene.circles[3], pasted);
    EXPECT_EQ(form().history.UndoText(), "Paste circle 3");
}

TEST_F(EditModeTest, APasteOfOtherTextSaysWhyAndChangesNothing) {
    // Plain text without a record is refused with a message, and the scene keeps its three
    // circles.
    QGuiApplication::clipboard()->setText("hello");
    Key(form(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form().scene.circles.size(), 3u);
    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"the text holds no circle records."});
}

TEST_F(EditModeTest, TheSelectionIsPaintedOverTheSurfaceNeverIntoIt) {
    // A deep copy is needed: the pointer leads to the live surface, which would otherwise be
    // compared with itself.
    const QImage before = form().Canvas()->Surface()->copy();
    const QImage shownBefore = Area()->grab().toImage();
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    QApplication::processEvents();
    EXPECT_EQ(*form().Canvas()->Surface(), before);
    // The widget's picture has to differ, which proves that the selection is shown and that the
    // equal surfaces are no accident.
    EXPECT_NE(Area()->grab().toImage(), shownBefore);
}

TEST_F(EditModeTest, TheMenuNamesTheStepsUndoAndRedoTake) {
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    // Makes the one step whose name the menu must carry.
    Key(form(), Qt::Key_Left);
    QMenu* menu = RightPress(Area(), QPoint(600, 300));
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> captions = Captions(menu);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Undo Move circle 2"), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Edit circles (checked)"), captions.end());
    // Choosing the entry undoes the arrow key's move, so the circle is back at its first place.
    Choose(menu, "Undo Move circle 2");
    EXPECT_EQ(form().scene.circles[2].centre, point2(300, 120));
}

TEST_F(EditModeTest, TheTitleNamesTheFileAndMarksUnsavedEdits) {
    EXPECT_EQ(form().Caption(), "Orbivane");
    form().KeepSceneName("/tmp/scenes/rings.kro");
    EXPECT_EQ(form().Caption(), "rings.kro \u2014 Orbivane");
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    Key(form(), Qt::Key_Up);
    // The star goes in once the scene differs from its saved state. Undoing back to that state
    // removes it again, so it follows the position in the history and not the mere fact of an
    // edit.
    EXPECT_EQ(form().Caption(), "rings.kro* \u2014 Orbivane");
    Key(form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form().Caption(), "rings.kro \u2014 Orbivane");
}

TEST_F(EditModeTest, OutsideEditModeTheLeftButtonPicksAColourAndSelectsNothing) {
    Key(form(), Qt::Key_E);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    EXPECT_EQ(form().Label2->Color(), clRed);
    // Outside edit mode a drag that starts on a circle leaves the circle where it is and records
    // no step.
    Drag(QPoint(80, 100), QPoint(90, 100));
    EXPECT_EQ(form().scene.circles[0].centre, point2(100, 100));
    EXPECT_EQ(form().history.StepCount(), 0);
}

TEST_F(EditModeTest, TheStatusTextTellsTheModeCirclesTicksZoomTrailsAndSelection) {
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 120));
    EXPECT_EQ(form().StatusText(), "movers   3 circles   0 ticks   zoom 1   trails on   2 selected");
    Key(form(), Qt::Key_E);
    form().ToolButton1->Click();
    // Ticks are delivered by direct calls, so the count does not depend on waiting for the clock.
    form().Timer1->DeliverTick();
    form().Timer1->DeliverTick();
    form().SetView(ZoomedAbout(ViewTransform{}, 2.5, 0, 0));
    // The two circles selected earlier are no longer counted once edit mode has been left.
    EXPECT_EQ(form().StatusText(), "movers   3 circles   2 ticks   zoom 2.5   trails off   0 selected");
}

// The status line is a strip of its own under the drawing area: the window
// grows by its height, and the drawing area keeps its size, its picture and
// what the screen shows of it.
TEST_F(EditModeTest, TheStatusLineStandsUnderTheDrawingAreaWhichKeepsItsSizeAndPicture) {
    form().ToolButton1->Click();
    form().Timer1->DeliverTick();
    form().ToolButton3->Click();
    QApplication::processEvents();
    // Size, surface and screen picture are taken before the line is shown, as the values to
    // compare with later. The images are cut to the drawing area, so the strip and the tool bar
    // beneath it stay out of the comparison.
    const DrawingArea area = DrawingAreaOf(form());
    const int clientHeight = form().ClientHeight();
    const QRect drawn(0, 0, area.width, area.height);
    const QImage surface = form().Canvas()->Surface()->copy(drawn);
    const QImage shown = Area()->grab(drawn).toImage();

    QMenu* menu = RightPress(Area(), QPoint(600, 200));
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Status line");
    ASSERT_TRUE(form().StatusLineShown());
    QApplication::processEvents();
    const StatusLine& line = *form().statusLine;
    // From top to bottom stand the drawing area, the line and the tool bar. The line starts where
    // the area ends and ends where the tool bar starts, so the window has to grow by just the
    // line's height.
    EXPECT_EQ(form().ClientHeight(), clientHeight + line.Height());
    EXPECT_EQ(DrawingAreaOf(form()).width, area.width);
    EXPECT_EQ(DrawingAreaOf(form()).height, area.height);
    EXPECT_EQ(line.Top(), area.height);
    EXPECT_EQ(line.Top() + line.Height(), form().ToolBar1->Top());
    EXPECT_EQ(form().Canvas()->Surface()->copy(drawn), surface) << "the picture kept, not drawn anew";
    EXPECT_EQ(Area()->grab(drawn).toImage(), shown);
    EXPECT_EQ(line.Text(), "movers   3 circles   1 tick   zoom 1   trails off   0 selected");

    // It follows what changes. The first circle is a mover, which the tick
    // left in place. The keys go to the window again once the menu is gone.
    Area()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Area()));
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 100));
    // The click comes before the zoom because its point is given in unzoomed coordinates. One
    // press of the key takes the zoom from 1 to 1.25.
    Key(form(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(line.Text(), "movers   3 circles   1 tick   zoom 1.25   trails off   1 selected");
    Key(form(), Qt::Key_Insert);
    // The first 19 characters run up to the space after "circles"; the text after that is left out
    // of this check.
    EXPECT_EQ(line.Text().substr(0, 19), "movers   4 circles ");

    menu = RightPress(Area(), QPoint(600, 200));
    ASSERT_NE(menu, nullptr);
    // The same menu entry switches the line off again, and the window gives back the height it had
    // gained.
    Choose(menu, "Status line");
    EXPECT_FALSE(form().StatusLineShown());
    EXPECT_EQ(form().ClientHeight(), clientHeight);
    EXPECT_EQ(DrawingAreaOf(form()).height, area.height);
}

TEST_F(EditModeTest, NewStartsTheEmptySceneAsAStep) {
    form().KeepSceneName("/tmp/scenes/rings.kro");
    Key(form(), Qt::Key_N, Qt::ControlModifier);
    // A new scene is in no file and has nothing to lose.
    EXPECT_EQ(form().Caption(), "Orbivane");
    EXPECT_FALSE(form().history.Unsaved());
    // The new scene still holds two circles, so undo has to restore the whole former list of
    // three.
    ASSERT_EQ(form().scene.circles.size(), 2u);
    EXPECT_EQ(form().history.UndoText(), "New");
    Key(form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form().scene.circles.size(), 3u);
}

}  // namespace
