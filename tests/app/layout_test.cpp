/*
 * Compares the main window and the about box, as created, with written-out tables of places,
 * captions, hints and colours. The helpers read most values from the Qt widget behind a control,
 * so the tests see what Qt holds and not just what the control reports. Toolbar controls are
 * checked as a chain, each starting where the one before it ended, while the about box has
 * explicit rectangles. Tests that open the about box queue the closing action first, because the
 * click that opens it returns only when the box has closed.
 */
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>
#include <ostream>

namespace {

enum class Kind { ToolButton, PushButton, Label, Edit };

// Lets a failure message name the expected kind in words.
std::ostream& operator<<(std::ostream& out, Kind kind) {
    switch (kind) {
    case Kind::ToolButton: return out << "tool button";
    case Kind::PushButton: return out << "push button";
    case Kind::Label: return out << "label";
    case Kind::Edit: return out << "edit box";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return out;
}

struct ControlRow {
    std::string name;
    TControl* control;
    Kind kind;
    QRect geometry;
    std::string caption;
    std::string hint;
};

// The cast also accepts derived classes and yields null for a null widget. Tool buttons and push
// buttons are separate branches below QAbstractButton, so neither passes for the other.
bool IsKind(const QWidget* widget, Kind kind) {
    switch (kind) {
    case Kind::ToolButton: return qobject_cast<const QToolButton*>(widget) != nullptr;
    case Kind::PushButton: return qobject_cast<const QPushButton*>(widget) != nullptr;
    case Kind::Label: return qobject_cast<const QLabel*>(widget) != nullptr;
    case Kind::Edit: return qobject_cast<const QLineEdit*>(widget) != nullptr;
    }
    return false;
}

// What the user reads on the control.
std::string ShownText(const QWidget* widget) {
    // This base class covers tool buttons and push buttons alike.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().toStdString();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text().toStdString();
    // Differs from each caption in the tables, so an unexpected widget fails the comparison and
    // does not pass for an empty text.
    return "<no text>";
}

// Call it once the parent is shown, since a child of a hidden window is not visible. Geometry is
// relative to the parent, and a missing control ends the check of the rows after it.
void ExpectControls(const std::vector<ControlRow>& rows, const QWidget* parent) {
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        const QWidget* widget = row.control->Widget();
        EXPECT_TRUE(IsKind(widget, row.kind)) << "expected a " << row.kind;
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), row.geometry);
        EXPECT_EQ(ShownText(widget), row.caption);
        EXPECT_EQ(widget->toolTip().toStdString(), row.hint);
        EXPECT_TRUE(widget->isVisible());
    }
}

void ExpectFormFont(const TForm& form) {
    const QFont font = form.Widget()->font();
    // QFont::family() gives the name asked for, even where the system substitutes another font, so
    // this holds on machines without it.
    EXPECT_EQ(font.family().toStdString(), "MS Sans Serif");
    // Would be -1 if the size had been set in points.
    EXPECT_EQ(font.pixelSize(), 11);
}

}  // namespace

using MainWindowLayoutTest = WindowTest;

TEST_F(MainWindowLayoutTest, WindowHasItsCaptionColourSizeAndFont) {
    EXPECT_EQ(form().Caption(), "Orbivane");
    EXPECT_EQ(form().Widget()->windowTitle().toStdString(), "Orbivane");
    EXPECT_EQ(form().Color(), clWhite);
    EXPECT_EQ(form().ClientWidth(), 1008);
    EXPECT_EQ(form().ClientHeight(), 378);
    // For a window pos() is the corner of the outer frame, not of the client area.
    EXPECT_EQ(form().Widget()->pos(), QPoint(332, 118));
    ExpectFormFont(form());
    // QWIDGETSIZE_MAX is Qt's value for no limit, so a fixed-size window would fail here.
    EXPECT_EQ(form().Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "resizable";
}

TEST_F(MainWindowLayoutTest, ToolBarSpansTheBottomEdge) {
    const QWidget* bar = form().ToolBar1->Widget();
    EXPECT_EQ(bar->parentWidget(), form().Widget());
    EXPECT_EQ(bar->geometry(), QRect(0, 378 - 29, 1008, 29));
    EXPECT_EQ(form().ToolBar1->Color(), clBtnShadow);
}

TEST_F(MainWindowLayoutTest, ToolBarStaysAtTheBottomWhenResized) {
    form().SetClientSize(700, 500);
    // The bar keeps its height of 29, takes the new width of 700 and moves to 500 - 29 = 471.
    EXPECT_EQ(form().ToolBar1->Widget()->geometry(), QRect(0, 500 - 29, 700, 29));
}

namespace {

// The controls in their order along the toolbar, each with the text it shows
// and its hint. Places and kinds follow from the order and the names.
struct ToolBarControl {
    std::string name;
    TControl* control;
    std::string caption;
    std::string hint;
};

// Built anew from the given form, because the pointers belong to the form of the running test. The
// order of the rows is itself an expectation: the tiling test walks them from left to right.
std::vector<ToolBarControl> ToolBarControls(TForm1& f) {
    return {
        {"ToolButton4", f.ToolButton4, "load", "press and load file in format *.kro"},
        {"ToolButton1", f.ToolButton1, "go", "press for start, new press show all"},
        {"ToolButton2", f.ToolButton2, "<>", "press for change direction"},
        {"ToolButton3", f.ToolButton3, "stop", ""},
        {"Label1", f.Label1, " interval ", ""},
        {"Edit1", f.Edit1, "1", "type data and double click to change velocity"},
        {"Label5", f.Label5, " Color from ", ""},
        {"Label2", f.Label2, std::string(9, ' '), ""},
        {"Button2", f.Button2, "To", ""},
        {"Label3", f.Label3, "        Mutate   ", ""},
        {"Button3", f.Button3, "Path", ""},
        {"Button4", f.Button4, "Brush +", ""},
        {"Button1", f.Button1, "Fill --", ""},
        {"Label4", f.Label4, std::string(22, ' '), ""},
        {"Button5", f.Button5, "Save", ""},
        {"ToolButton6", f.ToolButton6, "about", ""},
    };
}

// A control's kind is in its name: ToolButtonN, ButtonN, LabelN, EditN.
Kind KindByName(const std::string& name) {
    // Cuts the name at its first digit, so "ToolButton4" gives "ToolButton". The whole stem is
    // compared, which keeps it apart from "Button".
    const std::string stem = name.substr(0, name.find_first_of("0123456789"));
    if (stem == "ToolButton")
        return Kind::ToolButton;
    if (stem == "Button")
        return Kind::PushButton;
    if (stem == "Edit")
        return Kind::Edit;
    // Every other stem counts as a label, so a control with a new kind of name needs a branch
    // above.
    return Kind::Label;
}

}  // namespace

// Side by side from the left edge, without gaps or overlaps, all on one row
// 2 pixels below the toolbar's top and 21 high; the last ends at 675.
TEST_F(MainWindowLayoutTest, ToolBarControlsTileOneRowFromTheLeft) {
    // Carries the right edge of the control before; the first must start at 0.
    int left = 0;
    for (const ToolBarControl& row : ToolBarControls(form())) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        const QWidget* widget = row.control->Widget();
        EXPECT_TRUE(IsKind(widget, KindByName(row.name))) << "expected a " << KindByName(row.name);
        EXPECT_EQ(widget->parentWidget(), form().ToolBar1->Widget());
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->x(), left);
        EXPECT_EQ(widget->y(), 2);
        EXPECT_EQ(widget->height(), 21);
        // Without this a control of no width would fit the chain unnoticed.
        EXPECT_GT(widget->width(), 0);
        left = widget->x() + widget->width();
    }
    // As the chain starts at 0 without gaps, this is also the sum of the widths.
    EXPECT_EQ(left, 675);
}

TEST_F(MainWindowLayoutTest, ToolBarControlsShowTheirCaptionsAndHints) {
    for (const ToolBarControl& row : ToolBarControls(form())) {
        SCOPED_TRACE(row.name);
        // An exact comparison: the spaces that pad the label captions count.
        EXPECT_EQ(ShownText(row.control->Widget()), row.caption);
        EXPECT_EQ(row.control->Widget()->toolTip().toStdString(), row.hint);
    }
}

TEST_F(MainWindowLayoutTest, ToolButtonsCarryImageIndicesThatShowNothing) {
    // Index 3 appears twice, for "load" and for "about".
    const std::vector<std::pair<TToolButton*, int>> buttons = {
        {form().ToolButton4, 3}, {form().ToolButton1, 0}, {form().ToolButton2, 1},
        {form().ToolButton3, 2}, {form().ToolButton6, 3},
    };
    for (const auto& [button, index] : buttons) {
        SCOPED_TRACE(button->Caption());
        EXPECT_EQ(button->ImageIndex(), index);
        // The index is stored, yet the button has no icon to draw.
        EXPECT_TRUE(static_cast<QToolButton*>(button->Widget())->icon().isNull());
    }
}

TEST_F(MainWindowLayoutTest, IntervalLabelIsCentredAndSwatchShowsTheToolBarColour) {
    auto* interval = qobject_cast<QLabel*>(form().Label1->Widget());
    ASSERT_NE(interval, nullptr);
    // The alignment is a set of flags, so only the horizontal one is tested and the vertical one
    // is left open.
    EXPECT_TRUE(interval->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(form().Label2->Color(), static_cast<TColor>(0x80000010u));
}

TEST_F(MainWindowLayoutTest, FocusMovesThroughTheEditAndThePushButtons) {
    const QWidget* bar = form().ToolBar1->Widget();
    QWidget* start = form().Edit1->Widget();
    std::vector<QWidget*> order;
    // Qt's focus chain is a ring through the widgets of the window. The loop takes the edit box
    // first and ends when it comes round to it again.
    QWidget* widget = start;
    do {
        // The ring also holds widgets that Tab skips, such as labels, and those outside the
        // toolbar; they are passed over.
        if (bar->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled())
            order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != start);
    // This is not the order along the toolbar: Button1 stands left of Button5 but takes the focus
    // after it.
    const std::vector<QWidget*> expected = {form().Edit1->Widget(),   form().Button2->Widget(),
                                            form().Button3->Widget(), form().Button4->Widget(),
                                            form().Button5->Widget(), form().Button1->Widget()};
    EXPECT_EQ(order, expected);
}

TEST_F(MainWindowLayoutTest, NonVisualPartsStartAsDescribed) {
    EXPECT_FALSE(form().Timer1->Enabled());
    // The timer starts at 5 although the interval box shows "1": the box's text is not applied at
    // creation.
    EXPECT_EQ(form().Timer1->Interval(), 5u);
    ASSERT_NE(form().OpenDialog1, nullptr);
    ASSERT_NE(form().SaveDialog1, nullptr);
    ASSERT_NE(form().ColorDialog1, nullptr);
    EXPECT_EQ(form().ColorDialog1->Color(), clBlack);
    // Measured against a freshly made dialog, so the default set is not spelled out here.
    EXPECT_EQ(form().OpenDialog1->Options(), TOpenDialog(nullptr).Options()) << "library defaults";
    EXPECT_EQ(form().SaveDialog1->FileName(), "");
}

using AboutBoxTest = WindowTest;

TEST_F(AboutBoxTest, HasItsCaptionPlaceAndControls) {
    TFormAbout& box = *FormAbout;
    EXPECT_EQ(box.Caption(), "About programm");
    EXPECT_EQ(box.Color(), clBtnFace);
    // The described size is the outer one. Less a frame of 16 by 39 it leaves a client area of 287
    // by 135.
    EXPECT_EQ(box.ClientWidth(), 303 - 16);
    EXPECT_EQ(box.ClientHeight(), 174 - 39);
    ExpectFormFont(box);
    // Has to come before Show, which the place and visibility checks below need.
    EXPECT_FALSE(box.Visible()) << "created hidden";

    box.Show();
    EXPECT_EQ(box.Widget()->pos(), QPoint(310, 298));
    // The lines are at least as wide as described, wider where this font
    // needs it to show the whole caption.
    const std::vector<ControlRow> lines = {
        {"Label1", box.Label1, Kind::Label, {24, 16, 182, 13}, "Orbivane  /KIRO/  Version 2.C++", ""},
        {"Label4", box.Label4, Kind::Label, {24, 40, 186, 13}, "It is part from complex programm KIRO", ""},
        {"Label2", box.Label2, Kind::Label, {24, 64, 176, 13}, "Written by the Orbivane authors", ""},
        {"Label3", box.Label3, Kind::Label, {24, 88, 139, 13}, "See the README for contact and licence", ""},
    };
    // ExpectControls would demand exact rectangles, so the labels are checked here with their
    // width as a lower bound only.
    for (const ControlRow& line : lines) {
        SCOPED_TRACE(line.name);
        const QWidget* widget = line.control->Widget();
        EXPECT_TRUE(IsKind(widget, line.kind));
        EXPECT_EQ(widget->parentWidget(), box.Widget());
        EXPECT_EQ(widget->pos(), line.geometry.topLeft());
        EXPECT_EQ(widget->height(), line.geometry.height());
        EXPECT_GE(widget->width(), line.geometry.width());
        // sizeHint is the width Qt wants for the text in the font really used.
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << "the caption shows whole";
        // The widest described line ends at 24 + 186 = 210, so it can grow by 77 before it leaves
        // the 287 wide box.
        EXPECT_LE(widget->x() + widget->width(), box.ClientWidth());
        EXPECT_EQ(ShownText(widget), line.caption);
        EXPECT_TRUE(widget->toolTip().isEmpty());
    }
    // A button has a fixed rectangle, ending at 208 + 75 = 283 and 104 + 25 = 129, just inside the
    // box.
    ExpectControls({{"Button1", box.Button1, Kind::PushButton, {208, 104, 75, 25}, "OK", ""}}, box.Widget());
}

TEST_F(AboutBoxTest, AboutShowsTheBoxModallyAndOkClosesIt) {
    // Two rounds, because the same box object is used again and must open after it has been
    // closed.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        bool shownWhileModal = false;
        // Runs in the modal loop started by the click below. The flag stays false if the box was
        // not visible at that moment.
        QTimer::singleShot(0, [&] {
            shownWhileModal = FormAbout->Visible();
            QTest::mouseClick(FormAbout->Button1->Widget(), Qt::LeftButton);
        });
        QTest::mouseClick(form().ToolButton6->Widget(), Qt::LeftButton);
        EXPECT_TRUE(shownWhileModal);
        EXPECT_FALSE(FormAbout->Visible());
    }
}

// OK is the default button: Enter closes the box wherever the focus is.
TEST_F(AboutBoxTest, EnterClosesTheBox) {
    EXPECT_TRUE(FormAbout->Button1->Default());
    // The widget comes from a function, so it is looked up when the key is sent, with the box
    // open.
    struct Target {
        const char* name;
        std::function<QWidget*()> widget;
    };
    for (const Target& target : {Target{"OK", [] { return FormAbout->Button1->Widget(); }},
                                 Target{"a label", [] { return FormAbout->Label1->Widget(); }},
                                 Target{"the box", [] { return FormAbout->Widget(); }}}) {
        SCOPED_TRACE(target.name);
        bool shownWhileModal = false;
        bool closedByTheKey = false;
        QTimer::singleShot(0, [&] {
            shownWhileModal = FormAbout->Visible();
            // Sent to the widget itself, whatever has the focus. A label does not use Return, and
            // Qt hands an ignored key on to the parent, which brings it to the box.
            QTest::keyClick(target.widget(), Qt::Key_Return);
            closedByTheKey = !FormAbout->Visible();
            if (!closedByTheKey)
                FormAbout->Button1->Click();  // ends the modal loop all the same
        });
        QTest::mouseClick(form().ToolButton6->Widget(), Qt::LeftButton);
        EXPECT_TRUE(shownWhileModal);
        EXPECT_TRUE(closedByTheKey);
    }
}

TEST_F(AboutBoxTest, AboutLeavesTheTimerAsItWas) {
    // Both states are needed: with one alone, a box that always stopped or always started the
    // timer could pass.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "timer running" : "timer stopped");
        form().Timer1->SetEnabled(enabled);
        QTimer::singleShot(0, [] { QTest::mouseClick(FormAbout->Button1->Widget(), Qt::LeftButton); });
        QTest::mouseClick(form().ToolButton6->Widget(), Qt::LeftButton);
        EXPECT_EQ(form().Timer1->Enabled(), enabled);
    }
}
