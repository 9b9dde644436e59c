/*
 * Runs a table of user actions on the tool bar's controls, each paired with a check of the effect
 * its handler should have. One parameterized test performs a row's action on a fresh two-circle
 * scene, then its check, and expects no error box. The file dialogs are fakes that record what was
 * asked, which is how the load and save rows are judged. A separate test drops several files on
 * the window at once.
 */
#include "support/file_drop.h"
#include "support/window_fixture.h"

#include <QtTest/QTest>

#include <functional>
#include <ostream>

// Each control reaches its handler: a user's click (or double click) on the
// widget has that handler's visible effect.
namespace {

struct WiringRow {
    std::string name;
    std::function<void(TForm1&)> userAction;
    std::function<void(TForm1&, const FakeDialogs&)> expectEffect;
};

std::ostream& operator<<(std::ostream& out, const WiringRow& row) { return out << row.name; }

// Clicks the widget rather than calling the control's own Click(), so the link from widget to
// handler is part of what is tested.
void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

const std::vector<WiringRow> kRows = {
    {"LoadAsksForAFileToOpen", [](TForm1& f) { Click(f.ToolButton4); },
     [](TForm1&, const FakeDialogs& d) { EXPECT_EQ(d.FileRequestsForSaving(), std::vector<bool>{false}); }},
    {"GoStartsTheAnimation", [](TForm1& f) { Click(f.ToolButton1); },
     [](TForm1& f, const FakeDialogs&) {
         EXPECT_TRUE(f.running);
         EXPECT_TRUE(f.Timer1->Enabled());
     }},
    {"ReverseFlipsTheDirection", [](TForm1& f) { Click(f.ToolButton2); },
     [](TForm1& f, const FakeDialogs&) { EXPECT_FALSE(f.scene.forward); }},
    {"StopHaltsTheAnimation",
     [](TForm1& f) {
         // The running state is set by hand, so this row depends on the stop button alone and not
         // on "go" working.
         f.running = true;
         f.Timer1->SetEnabled(true);
         Click(f.ToolButton3);
     },
     [](TForm1& f, const FakeDialogs&) {
         EXPECT_FALSE(f.running);
         EXPECT_FALSE(f.Timer1->Enabled());
     }},
    {"DoubleClickOnTheIntervalBoxSetsTheInterval",
     [](TForm1& f) {
         f.Edit1->SetText("40");
         QTest::mouseDClick(f.Edit1->Widget(), Qt::LeftButton);
     },
     [](TForm1& f, const FakeDialogs&) { EXPECT_EQ(f.Timer1->Interval(), 40u); }},
    {"PathExchangesTheFirstTwoCircles", [](TForm1& f) { Click(f.Button3); },
     [](TForm1& f, const FakeDialogs&) { EXPECT_EQ(f.scene.circles[0].centre, point2(300, 100)); }},
    {"BrushAppendsTheImages", [](TForm1& f) { Click(f.Button4); },
     [](TForm1& f, const FakeDialogs&) { EXPECT_EQ(f.scene.circles.size(), 3u); }},
    {"SaveAsksForAFileToSaveTo", [](TForm1& f) { Click(f.Button5); },
     [](TForm1&, const FakeDialogs& d) { EXPECT_EQ(d.FileRequestsForSaving(), std::vector<bool>{true}); }},
};

}  // namespace

class WiringTest : public WindowTest, public ::testing::WithParamInterface<WiringRow> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        circle mirror(100, 100, 50);
        circle moved(300, 100, 20);
        // "0" is the mirror's place in the circles, so the order of the list below matters. The
        // path row relies on it too: after the exchange, place 0 holds the centre (300, 100).
        moved.path = "0";  // "Brush +" adds its image in the mirror
        form().scene.circles = {mirror, moved};
    }
    void TearDown() override {
        // The "go" row leaves the animation running, so the timer is stopped before the window
        // fixture is torn down.
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }
};

TEST_P(WiringTest, ControlRunsItsHandler) {
    GetParam().userAction(form());
    GetParam().expectEffect(form(), dialogs);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ToolBar, WiringTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<WiringRow>& info) { return info.param.name; });

// Several files dropped from a file manager: the first scene among them
// loads, as after "load", and the drop is a copy.
TEST_F(WindowTest, OfSeveralDroppedFilesTheFirstSceneLoads) {
    const QString examples = QStringLiteral(ORBIVANE_EXAMPLES);
    // The source offers copy and move, and Shift normally asks for a move. The window must still
    // answer copy, since after a move the source may delete the user's files. The README comes
    // first to show that a file that is no scene is passed over.
    const DropAnswer answer =
        DragAndDrop(form().Widget(),
                    {QUrl::fromLocalFile(examples + "/README.md"), QUrl::fromLocalFile(examples + "/rings.kro"),
                     QUrl::fromLocalFile(examples + "/path-words.kro")},
                    Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
    EXPECT_TRUE(answer.dropTaken);
    EXPECT_EQ(answer.dropAction, Qt::CopyAction);
    EXPECT_EQ(form().scene.circles.size(), 32u) << "rings.kro";
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}
