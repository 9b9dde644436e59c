/*
 * Drives the table of circles and the controls above it through a live window, then checks the
 * scene, the undo history and the drawing area's selection. The fixture loads three circles and
 * opens the panel with F2, so its tests start with the panel visible. Entries go in through the
 * table's model, and results are read back from both the model and the scene to show that the two
 * agree. The placing of the panel is worked out from plain rectangles in a parameterised test that
 * needs no window.
 */
#include "support/window_fixture.h"

#include "app/circles_panel.h"
#include "editing/circle_edits.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <ostream>
#include <string>
#include <vector>

// The circles panel as a user works it: F2 opens it beside the main window,
// an entry typed into a cell is a step, a wrong one says why, and its
// selection is the drawing area's.
namespace {

class CirclesPanelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Row and circle index are the same number, so the circle at x 300 is row 2 in the tests
        // below.
        SetScene({circle(100, 100, 40), circle(130, 100, 20), circle(300, 120, 10)});
        form().Widget()->activateWindow();
        // The window must be active and focused before the key is sent. A fatal failure here makes
        // googletest skip the test body, which would otherwise use a panel that never opened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
        form().Widget()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form().Widget()->windowHandle(), Qt::Key_F2);
        ASSERT_NE(form().panel, nullptr);
        ASSERT_TRUE(form().panel->Visible());
    }
    QTableView& View() { return form().panel->View(); }
    std::string Cell(int row, int column) {
        return View().model()->data(View().model()->index(row, column)).toString().toStdString();
    }
    // Returns the model's own verdict, so a refused entry comes back as false. The event loop gets
    // a turn before the caller reads cells again.
    bool Enter(int row, int column, const char* text) {
        const bool taken = View().model()->setData(View().model()->index(row, column), QString(text));
        QApplication::processEvents();
        return taken;
    }
};

TEST_F(CirclesPanelTest, OpensBesideTheMainWindowWithARowACircle) {
    EXPECT_GT(View().window()->x(), form().Widget()->x());
    EXPECT_EQ(View().window()->windowTitle().toStdString(), "Circles");
    EXPECT_EQ(View().model()->rowCount(), 3);
    EXPECT_EQ(Cell(2, CircleTable::X), "300");
    // Shown, the panel is the active window; F2 there closes it.
    View().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(View().window()));
    // The key goes to the panel's own window this time, not to the main one.
    QTest::keyClick(View().window()->windowHandle(), Qt::Key_F2);
    EXPECT_FALSE(form().panel->Visible());
}

struct PlaceRow {
    const char* name;
    QRect main;
    QPoint expected;
};

std::ostream& operator<<(std::ostream& out, const PlaceRow& row) { return out << row.name; }

class PanelPlaceTest : public testing::TestWithParam<PlaceRow> {};

// A panel of 300 by 400 on a screen of 1280 by 800 with a bar of 30 at the
// top: it stays on the screen whole wherever the main window stands.
TEST_P(PanelPlaceTest, StaysOnTheScreenBesideTheMainWindow) {
    const QPoint place = PanelPlace(GetParam().main, QSize(300, 400), QRect(0, 30, 1280, 770));
    EXPECT_EQ(place, GetParam().expected);
}

// The screen area ends at x 1280 and y 800. Right of the first window is 100 + 600 = 700, and 700
// + 300 fits; 980 + 300 is exactly 1280 and still fits. From 1400 there is no room, so the left
// side gives 400 - 300 = 100. With neither side free the panel is pushed back to 1280 - 300 = 980.
// Vertically 600 + 400 passes 800, so y becomes 400, and y 0 is lowered to 30.
INSTANTIATE_TEST_SUITE_P(
    Places, PanelPlaceTest,
    testing::Values(PlaceRow{"rightWhenItFits", QRect(100, 100, 600, 400), QPoint(700, 100)},
                    PlaceRow{"rightToTheLastPixel", QRect(0, 100, 980, 400), QPoint(980, 100)},
                    PlaceRow{"leftWhenTheRightIsShort", QRect(400, 100, 1000, 400), QPoint(100, 100)},
                    PlaceRow{"overlappingAtTheRightEdge", QRect(100, 100, 1100, 400), QPoint(980, 100)},
                    PlaceRow{"upWhenTheBottomIsNear", QRect(100, 600, 600, 150), QPoint(700, 400)},
                    PlaceRow{"neverAboveTheTop", QRect(100, 0, 600, 300), QPoint(700, 30)}),
    [](const testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

TEST_F(CirclesPanelTest, AnEntryIsAStepAndTheRowsFollowUndo) {
    EXPECT_TRUE(Enter(1, CircleTable::Radius, "12.5"));
    EXPECT_EQ(form().scene.circles[1].radius, 12.5);
    EXPECT_EQ(form().history.UndoText(), "Set radius of circle 1");
    EXPECT_EQ(Cell(1, CircleTable::Radius), "12.5");
    form().UndoSteps(1);
    QApplication::processEvents();
    EXPECT_EQ(Cell(1, CircleTable::Radius), "20");
}

// A refusal has to show in four places: the model's answer, the unchanged radius, the empty
// history and a single message quoting the text as typed.
TEST_F(CirclesPanelTest, AWrongEntrySaysWhyAndChangesNothing) {
    EXPECT_FALSE(Enter(0, CircleTable::Radius, "-4"));
    EXPECT_EQ(form().scene.circles[0].radius, 40);
    EXPECT_EQ(form().history.StepCount(), 0);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"radius '-4' is not a finite number above 0."});
}

TEST_F(CirclesPanelTest, ItsSelectionIsTheDrawingAreasBothWays) {
    // No events are processed before the rows are read, so the table has to follow within this
    // call.
    form().editor.Select({0, 2});
    std::vector<int> rows;
    for (const QModelIndex& index : View().selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows promises no order, so the rows are sorted before the comparison.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 2}));
    // The Rows flag widens the one cell to its whole row; selectedRows reports a row only when it
    // is selected across its columns.
    View().selectionModel()->select(View().model()->index(1, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(form().editor.Selection(), std::vector<std::size_t>{1});
}

TEST_F(CirclesPanelTest, ADeleteInTheDrawingAreaShowsInTheTable) {
    form().EditCircles(DeleteCircles(form().scene, {0}));
    QApplication::processEvents();
    EXPECT_EQ(View().model()->rowCount(), 2);
    // Later circles move down by one index, so the circle at x 130 is now row 0.
    EXPECT_EQ(Cell(0, CircleTable::X), "130");
}

TEST_F(CirclesPanelTest, TheGlobalsAboveTheTableAreStepsToo) {
    CirclesPanel& panel = *form().panel;
    EXPECT_EQ(panel.Movers().currentText().toStdString(), "2 movers");
    panel.Movers().setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it. The same holds for editingFinished after setValue below.
    emit panel.Movers().activated(1);
    EXPECT_EQ(form().scene.moverCount, 4);
    EXPECT_EQ(form().history.UndoText(), "Set movers");

    panel.Mode().setCurrentIndex(1);
    emit panel.Mode().activated(1);
    EXPECT_EQ(form().scene.pathTotal, 4);
    panel.Mode().setCurrentIndex(0);
    emit panel.Mode().activated(0);
    EXPECT_EQ(form().scene.pathTotal, 0);

    panel.SecondGlobal().setValue(-7);
    emit panel.SecondGlobal().editingFinished();
    EXPECT_EQ(form().scene.secondGlobal, -7);

    dialogs.colourAnswer = clYellow;
    panel.WindowColour().click();
    EXPECT_EQ(form().scene.windowColour, clYellow);
    EXPECT_EQ(form().Color(), clYellow);
    // Five steps were made: movers, mode twice, the second global and the colour. Undoing them
    // must bring back the window's colour and the combo box as well as the scene.
    form().UndoSteps(5);
    QApplication::processEvents();
    EXPECT_EQ(form().scene.moverCount, 2);
    EXPECT_EQ(form().Color(), clWhite);
    EXPECT_EQ(panel.Movers().currentText().toStdString(), "2 movers");
}

TEST_F(CirclesPanelTest, ADoubleClickOnAColourOpensTheColourDialog) {
    dialogs.colourAnswer = clLime;
    emit View().doubleClicked(View().model()->index(2, CircleTable::Colour));
    EXPECT_EQ(form().scene.circles[2].colour, clLime);
    EXPECT_EQ(form().history.UndoText(), "Set colour of circle 2");
    // An empty answer is a cancelled dialog, and the count stays at the one step made above.
    dialogs.colourAnswer = std::nullopt;
    emit View().doubleClicked(View().model()->index(1, CircleTable::Colour));
    EXPECT_EQ(form().history.StepCount(), 1);
}

}  // namespace
