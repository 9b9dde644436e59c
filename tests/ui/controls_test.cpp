/*
 * Checks the toolbar, buttons, labels and edit boxes against the Qt widgets beneath them:
 * geometry, colours, text encoding, focus, clicks and lifetime. The tests set properties through
 * the control classes, then read both the control's own value and the state of the QWidget from
 * Widget(). A shared fixture supplies a form with a toolbar along its bottom edge, and ClickTest
 * adds a list of senders that its handlers append to. Mouse and key events are simulated with
 * QTest and reach the handlers before the call returns.
 */
#include "threads/worker_pool.h"
#include "ui/controls.h"

#include "ui/application.h"
#include "ui/forms.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QToolButton>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QRect. These macros open and close that namespace when Qt is built with one, and are empty
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " by " << rect.height() << ")";
}
QT_END_NAMESPACE

namespace {

// A form of the main window's client size with its bottom toolbar.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.Initialize();
        // With the bar's height of 29 this puts its top at 378 - 29 = 349.
        form.SetClientSize(1008, 378);
        bar.SetHeight(29);
        bar.SetColor(clBtnShadow);
        bar.SetButtonSize(34, 21);
    }

    TApplication application;
    FakeDialogs seam;
    // The application owns the form and the form owns the bar. Members are destroyed in reverse
    // order, so each goes before its owner.
    TForm form{&application, WorkerPool::Shared()};
    TToolBar bar{&form, form.Widget()};
};

// The top is always the client height less 29: 378 gives 349, 300 gives 271 and 200 gives 171. The
// first two are read while the form is still hidden, so the layout does not wait for the window to
// be shown.
TEST_F(ControlTest, TheToolBarLiesAlongTheBottomEdgeAndFollowsResizes) {
    EXPECT_EQ(bar.Widget()->geometry(), QRect(0, 349, 1008, 29));
    form.SetClientSize(500, 300);
    EXPECT_EQ(bar.Widget()->geometry(), QRect(0, 271, 500, 29));
    form.Show();
    form.SetClientSize(640, 200);
    EXPECT_EQ(bar.Widget()->geometry(), QRect(0, 171, 640, 29));
}

TEST_F(ControlTest, TheToolBarPaintsItsColourAndKeepsTheValueSet) {
    EXPECT_EQ(bar.Color(), clBtnShadow);
    // clBtnShadow is a system colour, 0x80000010 read as a signed 32-bit number. Color() hands
    // back that value unresolved, while the palette below holds the plain grey it is painted with.
    EXPECT_EQ(bar.Color(), -2147483632);
    EXPECT_TRUE(bar.Widget()->autoFillBackground());
    EXPECT_EQ(bar.Widget()->palette().color(QPalette::Window), QColor(0xA0, 0xA0, 0xA0));
}

TEST_F(ControlTest, ToolButtonsTakeTheButtonSizeAndNeverTheFocus) {
    // Passing the bar itself, not its Widget(), makes the button take the bar's button size.
    TToolButton button(&form, &bar);
    button.SetCaption("load");
    EXPECT_EQ(button.Widget()->geometry(), QRect(0, 2, 34, 21));
    EXPECT_EQ(static_cast<QToolButton*>(button.Widget())->text(), QStringLiteral("load"));
    EXPECT_EQ(static_cast<QToolButton*>(button.Widget())->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button.Widget()->focusPolicy(), Qt::NoFocus);
    // A later change of size also reaches buttons already on the bar.
    bar.SetButtonSize(40, 25);
    EXPECT_EQ(button.Widget()->size(), QSize(40, 25));
}

TEST_F(ControlTest, ChildrenOfTheToolBarSitTwoPixelsBelowItsTop) {
    TLabel label(&form, bar.Widget());
    // The top of 7 is not kept: on the bar a control lands at 2, and Top() reports that 2. Left
    // and size stay as given, and a control directly on the form keeps its top of 104.
    label.SetBounds(136, 7, 40, 21);
    EXPECT_EQ(label.Widget()->geometry(), QRect(136, 2, 40, 21));
    EXPECT_EQ(label.Left(), 136);
    EXPECT_EQ(label.Top(), 2);
    TButton outside(&form, form.Widget());
    outside.SetBounds(208, 104, 75, 25);
    EXPECT_EQ(outside.Widget()->geometry(), QRect(208, 104, 75, 25));
}

TEST_F(ControlTest, OnlyAControlWithAHintHasATooltip) {
    TToolButton hinted(&form, &bar);
    hinted.SetHint("press for change direction");
    TToolButton plain(&form, &bar);
    EXPECT_EQ(hinted.Hint(), "press for change direction");
    EXPECT_EQ(hinted.Widget()->toolTip(), QStringLiteral("press for change direction"));
    EXPECT_TRUE(plain.Widget()->toolTip().isEmpty());
}

TEST_F(ControlTest, PushButtonsTakeTheFocusLabelsDoNot) {
    TButton button(&form, bar.Widget());
    TLabel label(&form, bar.Widget());
    TEdit edit(&form, bar.Widget());
    EXPECT_EQ(button.Widget()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(label.Widget()->focusPolicy(), Qt::NoFocus);
    // Tests the Tab bit alone, as an edit box may accept focus in other ways too.
    EXPECT_TRUE(edit.Widget()->focusPolicy() & Qt::TabFocus);
}

TEST_F(ControlTest, CaptionsAndTextsAreLatin1) {
    // 0xE9 is an accented e in Latin-1, which Qt must receive as one character, C3 A9 in UTF-8.
    // The two trailing blanks check that nothing is trimmed.
    const std::string caption = "caf\xE9  ";
    TLabel label(&form, bar.Widget());
    label.SetCaption(caption);
    EXPECT_EQ(label.Caption(), caption);
    EXPECT_EQ(static_cast<QLabel*>(label.Widget())->text(), QString::fromUtf8("caf\xC3\xA9  "));
    TEdit edit(&form, bar.Widget());
    edit.SetText(caption);
    EXPECT_EQ(edit.Text(), caption);
    // The literal is split because a hex escape takes in as many hex digits as follow: written
    // together, the 1 would become part of the escape.
    static_cast<QLineEdit*>(edit.Widget())->setText(QString::fromUtf8("\xC3\xBC" "1"));
    EXPECT_EQ(edit.Text(), "\xFC" "1");
}

TEST_F(ControlTest, ALabelTakesItsParentsColourUntilGivenOne) {
    TLabel swatch(&form, &bar);
    // The label reports the bar's colour but leaves its own background unfilled until a colour is
    // set on it.
    EXPECT_EQ(swatch.Color(), clBtnShadow);
    EXPECT_FALSE(swatch.Widget()->autoFillBackground());
    swatch.SetColor(clRed);
    EXPECT_EQ(swatch.Color(), clRed);
    EXPECT_TRUE(swatch.Widget()->autoFillBackground());
    EXPECT_EQ(swatch.Widget()->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    swatch.SetColor(clBtnShadow);
    EXPECT_EQ(swatch.Color(), -2147483632);
    EXPECT_EQ(swatch.Widget()->palette().color(QPalette::Window), QColor(0xA0, 0xA0, 0xA0));
}

struct AlignmentCase {
    const char* name;
    TAlignment alignment;
    Qt::Alignment qt;
};
// A failing row prints its name.
void PrintTo(const AlignmentCase& row, std::ostream* out) { *out << row.name; }

// Each row also expects Qt::AlignTop, since setting a horizontal alignment must not centre the
// text vertically, as a QLabel does by default.
class LabelAlignmentTest : public ControlTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignmentTest, PlacesTheTextAtTheTop) {
    TLabel label(&form, bar.Widget());
    label.SetAlignment(GetParam().alignment);
    EXPECT_EQ(label.Alignment(), GetParam().alignment);
    EXPECT_EQ(static_cast<QLabel*>(label.Widget())->alignment(), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignmentTest,
                         ::testing::Values(AlignmentCase{"Left", taLeftJustify, Qt::AlignLeft | Qt::AlignTop},
                                           AlignmentCase{"Right", taRightJustify, Qt::AlignRight | Qt::AlignTop},
                                           AlignmentCase{"Centre", taCenter, Qt::AlignHCenter | Qt::AlignTop}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clicking through the mouse and through Click() reaches the handler alike,
// once per click, with the control as the sender.
class ClickTest : public ControlTest {
protected:
    // Returns a handler that appends to senders through this, so the controls using it must not
    // outlive the fixture. Locals of a test body do not.
    TNotifyEvent Recorder() {
        return [this](TObject* sender) { senders.push_back(sender); };
    }

    std::vector<TObject*> senders;
};

TEST_F(ClickTest, AToolButtonClick) {
    TToolButton button(&form, &bar);
    button.SetOnClick(Recorder());
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    button.Click();
    EXPECT_EQ(senders, (std::vector<TObject*>{&button, &button}));
}

TEST_F(ClickTest, APushButtonClick) {
    TButton button(&form, bar.Widget());
    button.SetBounds(301, 2, 32, 21);
    button.SetOnClick(Recorder());
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    button.Click();
    EXPECT_EQ(senders, (std::vector<TObject*>{&button, &button}));
}

TEST_F(ClickTest, AnEditBoxDoubleClick) {
    TEdit edit(&form, bar.Widget());
    edit.SetBounds(176, 2, 45, 21);
    edit.SetOnDblClick(Recorder());
    // A single click must leave the list empty, so the two entries expected at the end come from
    // the mouse's double click and from DblClick().
    QTest::mouseClick(edit.Widget(), Qt::LeftButton);
    EXPECT_TRUE(senders.empty());
    QTest::mouseDClick(edit.Widget(), Qt::LeftButton);
    QTest::mouseRelease(edit.Widget(), Qt::LeftButton);
    edit.DblClick();
    EXPECT_EQ(senders, (std::vector<TObject*>{&edit, &edit}));
}

// Return and the keypad's Enter click a focused button once, as Space does.
TEST_F(ClickTest, EnterOnAFocusedButtonClicksIt) {
    TToolButton toolButton(&form, &bar);
    TButton pushButton(&form, bar.Widget());
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (TButtonControl* button : std::vector<TButtonControl*>{&toolButton, &pushButton}) {
        for (const Key& key : {Key{"Return", Qt::Key_Return, Qt::NoModifier},
                               Key{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                               Key{"Space", Qt::Key_Space, Qt::NoModifier}}) {
            SCOPED_TRACE(std::string(button == &toolButton ? "tool button, " : "push button, ") + key.name);
            // The list starts empty for each button and key, so the check below fails on a second
            // click as well as on a missing one.
            senders.clear();
            button->SetOnClick(Recorder());
            QTest::keyClick(button->Widget(), key.key, key.modifiers);
            EXPECT_EQ(senders, std::vector<TObject*>{button});
        }
    }
}

// Keys that no control takes reach the window, which gives them to its
// default button; a focused button keeps Enter for itself.
TEST_F(ClickTest, EnterAnywhereInTheWindowClicksTheDefaultButton) {
    TButton defaultButton(&form, form.Widget());
    TButton otherButton(&form, form.Widget());
    TLabel label(&form, form.Widget());
    TEdit edit(&form, form.Widget());
    defaultButton.SetOnClick(Recorder());
    // Records a null in place of a sender, to tell this button's click from the default button's.
    otherButton.SetOnClick([this](TObject*) { senders.push_back(nullptr); });
    defaultButton.SetDefault(true);
    EXPECT_TRUE(static_cast<QPushButton*>(defaultButton.Widget())->isDefault()) << "drawn as the default";

    // Return on the form itself, keypad Enter on a label and Return in an edit box: one click of
    // the default button for each.
    QTest::keyClick(form.Widget(), Qt::Key_Return);
    QTest::keyClick(label.Widget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit.Widget(), Qt::Key_Return);
    EXPECT_EQ(senders, (std::vector<TObject*>{&defaultButton, &defaultButton, &defaultButton}));

    senders.clear();
    QTest::keyClick(otherButton.Widget(), Qt::Key_Return);
    EXPECT_EQ(senders, std::vector<TObject*>{nullptr});

    senders.clear();
    defaultButton.SetDefault(false);
    QTest::keyClick(form.Widget(), Qt::Key_Return);
    EXPECT_TRUE(senders.empty());
}

TEST_F(ClickTest, AClickOnTheToolBarIsNotTheFormsMouseDown) {
    int formDowns = 0;
    form.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++formDowns; });
    TLabel label(&form, bar.Widget());
    label.SetBounds(221, 2, 53, 21);
    // A bare spot of the bar, as the label covers x from 221 to 273. Neither this click nor the
    // one on the label may pass through to the form beneath.
    QTest::mouseClick(bar.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(900, 10));
    QTest::mouseClick(label.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(formDowns, 0);
    // The same handler does count a click on the form itself, which shows that the zero above is
    // not due to a handler that was never attached.
    QTest::mouseClick(form.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(formDowns, 1);
}

TEST_F(ControlTest, AControlDestroyedBeforeItsFormTakesItsWidgetAlong) {
    // Allocated by hand so that it can be deleted while its owner, the form, is alive. The
    // QPointer turns null when the QWidget is destroyed, so it can be tested without touching
    // freed memory.
    auto* label = new TLabel(&form, bar.Widget());
    QPointer<QWidget> widget = label->Widget();
    delete label;
    EXPECT_TRUE(widget.isNull());
}

}  // namespace
