/*
 * Checks which key presses run a command of the window and which stay with the focused control.
 * The table test crosses every key with every focus position; a row brings its own preparation and
 * its own check, and the test body only runs them in order. The other tests follow single controls
 * and the modal about box. Focus has to come before Press, since the focus decides where a key
 * lands. Effects are read from the form's state and from the file requests and error boxes that
 * the fake dialogs record.
 */
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// The keys of the main window and of the about box, pressed as a user does:
// through the window, to whichever control has the focus.
namespace {

// The event is sent to the QWindow and not to a widget, so Qt itself finds the receiver by focus.
// The widget must be a top-level one that already has a native window, or windowHandle() is null.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// The window is activated and waited for first, because a widget reports hasFocus() only inside
// the active window.
void Focus(QWidget* window, TControl* control) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    control->Widget()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->Widget()->hasFocus());
}

struct KeyRow {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Runs after the focus is set and just before the key is pressed.
    std::function<void(TForm1&)> before;
    std::function<void(TForm1&, const FakeDialogs&)> expectEffect;
};

const std::vector<KeyRow> kKeys = {
    {"CtrlOLoads", Qt::Key_O, Qt::ControlModifier, [](TForm1&) {},
     [](TForm1&, const FakeDialogs& d) { EXPECT_EQ(d.FileRequestsForSaving(), std::vector<bool>{false}); }},
    {"CtrlSSaves", Qt::Key_S, Qt::ControlModifier, [](TForm1&) {},
     [](TForm1&, const FakeDialogs& d) { EXPECT_EQ(d.FileRequestsForSaving(), std::vector<bool>{true}); }},
    {"F5Goes", Qt::Key_F5, Qt::NoModifier, [](TForm1&) {},
     [](TForm1& f, const FakeDialogs&) {
         EXPECT_TRUE(f.running);
         EXPECT_TRUE(f.Timer1->Enabled());
     }},
    {"F6Stops", Qt::Key_F6, Qt::NoModifier,
     [](TForm1& f) {
         // A new window is already stopped, so without this state the checks below would pass even
         // if F6 did nothing.
         f.running = true;
         f.Timer1->SetEnabled(true);
     },
     [](TForm1& f, const FakeDialogs&) {
         EXPECT_FALSE(f.running);
         EXPECT_FALSE(f.Timer1->Enabled());
     }},
    {"CtrlRReverses", Qt::Key_R, Qt::ControlModifier, [](TForm1&) {},
     [](TForm1& f, const FakeDialogs&) { EXPECT_FALSE(f.scene.forward); }},
    {"CtrlQQuits", Qt::Key_Q, Qt::ControlModifier, [](TForm1&) {},
     [](TForm1& f, const FakeDialogs&) { EXPECT_FALSE(f.Visible()); }},
};

// Where the focus is when the key is pressed: the keys act from any control
// that does not use them itself.
struct FocusRow {
    std::string name;
    // A function and not a pointer, because the table is built before any form exists; each test
    // looks the control up in its own form.
    std::function<TControl*(TForm1&)> control;
};

const std::vector<FocusRow> kFocus = {
    {"InTheIntervalBox", [](TForm1& f) -> TControl* { return f.Edit1; }},
    {"OnAPushButton", [](TForm1& f) -> TControl* { return f.Button3; }},
};

// GoogleTest finds these overloads through the row types' namespace and uses them for the parts of
// the tuple, so a failure names the key and the focus.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }
void PrintTo(const FocusRow& row, std::ostream* out) { *out << row.name; }

using KeyCase = std::tuple<KeyRow, FocusRow>;

}  // namespace

class KeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // "go" copies the movers from the first circles.
    void SetUp() override {
        WindowTest::SetUp();
        // Two circles are just enough for the two movers; with fewer, F5 would end in an error box
        // and start nothing.
        form().scene.circles = {circle(100, 100, 50), circle(300, 100, 20)};
    }
    // F5 leaves the timer enabled, so it is switched off before the base class takes the window
    // down.
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }
};

TEST_P(KeyTest, RunsItsCommand) {
    const auto& [key, focus] = GetParam();
    Focus(form().Widget(), focus.control(form()));
    const std::string textBefore = form().Edit1->Text();
    key.before(form());
    Press(form().Widget(), key.key, key.modifiers);
    key.expectEffect(form(), dialogs);
    EXPECT_EQ(form().Edit1->Text(), textBefore) << "nothing typed into the interval box";
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(MainWindow, KeyTest, ::testing::Combine(::testing::ValuesIn(kKeys), ::testing::ValuesIn(kFocus)),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // Joins both names, as in CtrlOLoadsInTheIntervalBox, which keeps the
                             // names of the 12 combinations unique.
                             return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

// The keys add to what the controls do; a focused control's own keys are its.
TEST_F(WindowTest, AFocusedButtonStillTakesSpaceAndReturn) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // QTest::toString hands over a string of new[] that the caller frees.
        const std::unique_ptr<char[]> keyName(QTest::toString(key));
        SCOPED_TRACE(keyName.get());
        // Cleared on each pass, so the single request expected below comes from this key and not
        // from an earlier one.
        dialogs.fileRequests.clear();
        Focus(form().Widget(), form().Button5);
        Press(form().Widget(), key);
        EXPECT_EQ(dialogs.FileRequestsForSaving(), std::vector<bool>{true}) << "\"Save\" clicked";
    }
}

TEST_F(WindowTest, TypingInTheIntervalBoxStillTypes) {
    Focus(form().Widget(), form().Edit1);
    // End puts the cursor behind the initial "1", so typing gives "1os 25" and Backspace leaves
    // "1os 2". The plain letters o and s must not act as Ctrl+O and Ctrl+S do.
    Press(form().Widget(), Qt::Key_End);
    QTest::keyClicks(form().Edit1->Widget(), "os 25");
    Press(form().Widget(), Qt::Key_Backspace);
    EXPECT_EQ(form().Edit1->Text(), "1os 2");
    Press(form().Widget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(static_cast<QLineEdit*>(form().Edit1->Widget())->selectedText(), QStringLiteral("1os 2"))
        << "the box's own select-all";
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_FALSE(form().running);
    EXPECT_TRUE(form().scene.forward);
}

// Return in the interval box applies it as a double click does, errors
// included.
TEST_F(WindowTest, ReturnInTheIntervalBoxAppliesIt) {
    struct Case {
        const char* text;
        Qt::Key key;
        std::uint32_t interval;
        std::vector<std::string> errors;
    };
    // The cases share one form and their order matters: "x" is refused, so the interval is still
    // the 7 set by the case before it.
    for (const Case& c : {Case{"40", Qt::Key_Return, 40, {}}, Case{"7", Qt::Key_Enter, 7, {}},
                          Case{"x", Qt::Key_Return, 7, {"'x' is not a valid integer value."}}}) {
        SCOPED_TRACE(c.text);
        dialogs.errorBoxes.clear();
        Focus(form().Widget(), form().Edit1);
        form().Edit1->SetText(c.text);
        Press(form().Widget(), c.key);
        EXPECT_EQ(form().Timer1->Interval(), c.interval);
        EXPECT_EQ(dialogs.ErrorTexts(), c.errors);
        EXPECT_EQ(form().Edit1->Text(), c.text);
    }
}

// F1 shows the about box; Esc closes it, and while it is open the main
// window's keys do nothing.
TEST_F(WindowTest, F1ShowsTheAboutBoxAndEscClosesIt) {
    Focus(form().Widget(), form().Edit1);
    bool shownWhileModal = false;
    bool closedByEsc = false;
    // Pressing F1 does not return until the about box closes, so the checks are queued beforehand
    // and run inside its modal loop. They are queued after Focus, whose waiting handles events and
    // could run them too early.
    QTimer::singleShot(0, [&] {
        shownWhileModal = FormAbout->Visible();
        FormAbout->Widget()->activateWindow();
        if (!QTest::qWaitForWindowActive(FormAbout->Widget()))
            ADD_FAILURE() << "the about box is not the active window";
        Press(FormAbout->Widget(), Qt::Key_F5);
        Press(FormAbout->Widget(), Qt::Key_O, Qt::ControlModifier);
        Press(FormAbout->Widget(), Qt::Key_Escape);
        closedByEsc = !FormAbout->Visible();
        if (!closedByEsc)
            FormAbout->Button1->Click();  // ends the modal loop all the same
    });
    Press(form().Widget(), Qt::Key_F1);
    EXPECT_TRUE(shownWhileModal);
    EXPECT_TRUE(closedByEsc);
    EXPECT_FALSE(form().running) << "F5 went to the about box";
    EXPECT_TRUE(dialogs.fileRequests.empty()) << "Ctrl+O went to the about box";
}
