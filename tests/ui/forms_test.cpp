/*
 * Checks forms as windows: size and frame, when they erase and repaint, mouse, key and file drop
 * input, modal showing, menus and ownership. The FormTest fixture gives its form a paint handler
 * that first records the background it finds and then draws a red ellipse, so the length of that
 * list counts the paints and its values show the erase colour. Painting may be immediate or left
 * to the message loop, so many tests drain pending events, clear the list, act, and then count.
 * The last test builds its own application, because it needs a main window with a box over it.
 */
#include "threads/worker_pool.h"
#include "ui/forms.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "text/exceptions.h"
#include "support/fake_dialogs.h"
#include "support/file_drop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <ostream>
#include <string>
#include <vector>

namespace {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        application.Initialize();
        form.SetClientSize(60, 40);
        // Reads (5, 5) before drawing. That point lies outside the ellipse, so it still has the
        // erase colour. The ellipse spans x 20 to 30 and y 10 to 20, so its outline passes through
        // (20, 15), where tests look for red as proof that the handler drew.
        form.SetOnPaint([this](TObject* sender) {
            EXPECT_EQ(sender, &form);
            erasedSeen.push_back(form.Canvas()->Pixel(5, 5));
            form.Canvas()->Pen()->SetColor(clRed);
            form.Canvas()->Ellipse(20, 10, 30, 20);
        });
    }

    // Counts the paints since erasedSeen was last cleared.
    int Paints() const { return static_cast<int>(erasedSeen.size()); }

    TApplication application;
    FakeDialogs seam;
    TForm form{&application, WorkerPool::Shared()};
    std::vector<TColor> erasedSeen;  // the erase colour each paint found
};

struct BoundsCase {
    const char* name;
    int outerWidth, outerHeight;
    int clientWidth, clientHeight;
};
// A failing row prints its name.
void PrintTo(const BoundsCase& row, std::ostream* out) { *out << row.name; }

class FormBoundsTest : public FormTest, public ::testing::WithParamInterface<BoundsCase> {};

// The frame takes 16 from the width and 39 from the height: 1024 by 417 leaves 1008 by 378. An
// outer size of 10 by 10 would give negative numbers, so the client size stops at 0. The canvas
// surface must follow the client size in each case.
TEST_P(FormBoundsTest, TheClientAreaIsTheOuterSizeLessTheFrame) {
    form.SetBounds(332, 118, GetParam().outerWidth, GetParam().outerHeight);
    EXPECT_EQ(form.Left(), 332);
    EXPECT_EQ(form.Top(), 118);
    EXPECT_EQ(form.ClientWidth(), GetParam().clientWidth);
    EXPECT_EQ(form.ClientHeight(), GetParam().clientHeight);
    EXPECT_EQ(form.Canvas()->Surface()->size(), QSize(GetParam().clientWidth, GetParam().clientHeight));
}

INSTANTIATE_TEST_SUITE_P(Frames, FormBoundsTest,
                         ::testing::Values(BoundsCase{"MainWindow", 1024, 417, 1008, 378},
                                           BoundsCase{"AboutBox", 303, 174, 287, 135},
                                           BoundsCase{"FrameOnly", 16, 39, 0, 0},
                                           BoundsCase{"SmallerThanTheFrame", 10, 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, StartsInTheButtonFaceColour) {
    TForm fresh(&application, WorkerPool::Shared());
    EXPECT_EQ(fresh.Color(), clBtnFace);
}

TEST_F(FormTest, RefreshErasesToTheColourAndPaintsBeforeReturning) {
    form.SetColor(clWhite);
    // Drops whatever the set-up and the colour change have painted, so that the one entry expected
    // below can only come from Refresh.
    erasedSeen.clear();
    form.Refresh();
    EXPECT_EQ(erasedSeen, std::vector<TColor>{clWhite});
    EXPECT_EQ(form.Canvas()->Pixel(20, 15), clRed);
}

TEST_F(FormTest, ASystemColourErasesAsThePlainColourItStandsFor) {
    form.SetColor(clBtnShadow);
    erasedSeen.clear();
    form.Refresh();
    // The surface holds plain colours, so the pixel read back is the resolved one, while Color()
    // still returns the system value that was set.
    EXPECT_EQ(erasedSeen, std::vector<TColor>{ColorToRGB(clBtnShadow)});
    EXPECT_EQ(form.Color(), clBtnShadow);
}

TEST_F(FormTest, InvalidateRepaintsOnceAfterTheHandlerReturns) {
    // Runs the repaint that set-up may have left pending, which would otherwise be counted below.
    QApplication::processEvents();
    erasedSeen.clear();
    application.HandleEvent([this] {
        form.Invalidate();
        form.Invalidate();
        EXPECT_EQ(Paints(), 0);
    });
    // Leaving the handler does not paint by itself. The two requests wait for the message loop and
    // are then served by one paint.
    EXPECT_EQ(Paints(), 0);
    QApplication::processEvents();
    EXPECT_EQ(Paints(), 1);
}

// What start-up opens over the main window (an error box) waits until the
// window is on the screen and painted, and runs once.
TEST_F(FormTest, AnActionAfterTheFirstExposeRunsOnceTheWindowIsPainted) {
    // Holds the number of paints at the moment the action ran, so its size tells how often it ran
    // and its first value whether a paint came before.
    std::vector<int> paintsWhenRun;
    form.WhenFirstExposed([&] { paintsWhenRun.push_back(Paints()); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(paintsWhenRun.empty()) << "not before the window is shown";

    form.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paintsWhenRun.empty(); }, 5000));
    EXPECT_GE(paintsWhenRun.front(), 1) << "the window had been painted";
    EXPECT_EQ(form.Canvas()->Pixel(20, 15), clRed);

    // Hiding and showing exposes the window again. The short wait gives an action wrongly kept for
    // reuse time to run.
    form.Hide();
    form.Show();
    QTest::qWait(20);
    EXPECT_EQ(paintsWhenRun.size(), 1u) << "a later expose runs nothing";

    // The window has been exposed already, so the action is queued at once but still not called
    // from inside WhenFirstExposed. The -1 is just a marker; the checks look at the size.
    form.WhenFirstExposed([&] { paintsWhenRun.push_back(-1); });
    EXPECT_EQ(paintsWhenRun.size(), 1u) << "from the message loop, not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsWhenRun.size() == 2; }, 5000));
}

struct DropCase {
    const char* name;
    QList<QUrl> urls;
    // Empty when the drop is to be refused.
    std::vector<std::string> dropped;  // what the handler got
};
void PrintTo(const DropCase& row, std::ostream* out) { *out << row.name; }

class FormDropTest : public FormTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FormDropTest, TakesOneFileWithTheExtension) {
    std::vector<std::string> dropped;
    // The extension is given in lower case, yet "RINGS.Kro" matches it; the path is handed over
    // with its letters unchanged.
    form.SetOnFileDrop({".kro"}, [&](TObject* sender, const std::string& path) {
        EXPECT_EQ(sender, &form);
        dropped.push_back(path);
    });
    // The answer to the drag source must agree with the handler: accepted when a path was
    // delivered, refused when none was.
    EXPECT_EQ(DropUrls(form.Widget(), GetParam().urls), !GetParam().dropped.empty());
    EXPECT_EQ(dropped, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, FormDropTest,
    ::testing::Values(
        DropCase{"OneScene", {QUrl::fromLocalFile("/tmp/rings.kro")}, {"/tmp/rings.kro"}},
        DropCase{"AnyLetterCase", {QUrl::fromLocalFile("/tmp/RINGS.Kro")}, {"/tmp/RINGS.Kro"}},
        DropCase{"NameNotEndingSo", {QUrl::fromLocalFile("/tmp/rings.kro.txt")}, {}},
        DropCase{"OfTwoScenesTheFirst", {QUrl::fromLocalFile("/tmp/a.kro"), QUrl::fromLocalFile("/tmp/b.kro")},
                 {"/tmp/a.kro"}},
        DropCase{"TheFirstSceneAmongOtherFiles",
                 {QUrl("https://example.org/c.kro"), QUrl::fromLocalFile("/tmp/notes.txt"),
                  QUrl::fromLocalFile("/tmp/b.kro"), QUrl::fromLocalFile("/tmp/a.kro")},
                 {"/tmp/b.kro"}},
        DropCase{"SeveralFilesNoScene", {QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.png")}, {}},
        DropCase{"NotALocalFile", {QUrl("https://example.org/rings.kro")}, {}},
        DropCase{"TextOnly", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropActionCase {
    const char* name;
    Qt::DropActions offered;
    Qt::KeyboardModifiers held;
    // Expected for the drag and the drop alike: the source must not be told yes while hovering and
    // no on release.
    bool taken;
};
void PrintTo(const DropActionCase& row, std::ostream* out) { *out << row.name; }

class FormDropActionTest : public FormTest, public ::testing::WithParamInterface<DropActionCase> {};

// A file manager that is answered "moved" may delete the file dropped: the
// window copies, whatever the source proposes, and refuses a source that
// can only move.
TEST_P(FormDropActionTest, ADropIsACopy) {
    int drops = 0;
    form.SetOnFileDrop({".kro"}, [&](TObject*, const std::string&) { ++drops; });
    // The path is only passed along as a URL; the handler here counts drops and opens nothing.
    const DropAnswer answer =
        DragAndDrop(form.Widget(), {QUrl::fromLocalFile("/tmp/rings.kro")}, GetParam().offered, GetParam().held);
    EXPECT_EQ(answer.dragTaken, GetParam().taken);
    EXPECT_EQ(answer.dropTaken, GetParam().taken);
    EXPECT_EQ(drops, GetParam().taken ? 1 : 0);
    // A refused drop has no action worth comparing.
    if (GetParam().taken) {
        EXPECT_EQ(answer.dragAction, Qt::CopyAction);
        EXPECT_EQ(answer.dropAction, Qt::CopyAction);
    }
}

// The source's offer decides: any set with copy in it is taken as a copy, even with Shift held to
// ask for a move. Move alone or link alone is refused.
INSTANTIATE_TEST_SUITE_P(
    Actions, FormDropActionTest,
    ::testing::Values(DropActionCase{"CopyOnly", Qt::CopyAction, Qt::NoModifier, true},
                      DropActionCase{"CopyOrMove", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier, true},
                      DropActionCase{"MoveProposedByShift", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, true},
                      DropActionCase{"AnyAction", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::NoModifier,
                                     true},
                      DropActionCase{"MoveOnly", Qt::MoveAction, Qt::NoModifier, false},
                      DropActionCase{"LinkOnly", Qt::LinkAction, Qt::NoModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A key of the form runs its handler as an event handler while the form is
// the active window: an error goes to the error box.
TEST_F(FormTest, AKeyRunsItsHandlerAndItsErrorShowsInTheErrorBox) {
    std::vector<TObject*> senders;
    form.AddShortCut("Ctrl+K", [&](TObject* sender) {
        // Recorded before the throw, so the list shows that the handler ran even though it ends in
        // an error.
        senders.push_back(sender);
        throw Exception("no key");
    });
    form.Show();
    // The form's keys work while it is the active window, so the test stops here if activation
    // fails instead of going on to a misleading result.
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_K);
    EXPECT_EQ(senders, std::vector<TObject*>{&form}) << "Ctrl+K once, K alone nothing";
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", "no key."}}));
}

TEST_F(FormTest, WithoutAHandlerNoDropIsTaken) {
    EXPECT_FALSE(DropUrls(form.Widget(), {QUrl::fromLocalFile("/tmp/rings.kro")}));
}

TEST_F(FormTest, AnErrorInTheDropHandlerShowsInTheErrorBox) {
    form.SetOnFileDrop({".kro"}, [](TObject*, const std::string&) { throw Exception("no scene"); });
    // The drop counts as taken although its handler throws: the error ends in the error box and
    // does not reach the drag source.
    EXPECT_TRUE(DropUrls(form.Widget(), {QUrl::fromLocalFile("/tmp/rings.kro")}));
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", "no scene."}}));
}

TEST_F(FormTest, ARefreshSatisfiesAPendingInvalidate) {
    QApplication::processEvents();
    erasedSeen.clear();
    form.Invalidate();
    // Paints at once and uses up the request made before it, so the message loop below has nothing
    // left to paint and the count stays at 1.
    form.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(Paints(), 1);
}

struct ColorChangeCase {
    const char* name;
    TColor before;
    TColor after;
    // Paints expected after the second colour is set.
    int repaints;
};
void PrintTo(const ColorChangeCase& row, std::ostream* out) { *out << row.name; }

class FormColorTest : public FormTest, public ::testing::WithParamInterface<ColorChangeCase> {};

TEST_P(FormColorTest, ADifferentColourRepaintsOnceTheHandlerReturns) {
    form.SetColor(GetParam().before);
    // The first colour may itself cause a repaint; it is run and forgotten here so that the second
    // change is counted alone.
    QApplication::processEvents();
    erasedSeen.clear();
    form.SetColor(GetParam().after);
    EXPECT_EQ(Paints(), 0);
    QApplication::processEvents();
    EXPECT_EQ(Paints(), GetParam().repaints);
    EXPECT_EQ(form.Color(), GetParam().after);
}

// The values as set are compared, not the colours they resolve to. clBtnShadow and 0xA0A0A0 look
// the same on the screen but differ as values, so that row still expects a repaint, while white to
// white expects none.
INSTANTIATE_TEST_SUITE_P(Changes, FormColorTest,
                         ::testing::Values(ColorChangeCase{"Different", clWhite, clBlue, 1},
                                           ColorChangeCase{"Same", clWhite, clWhite, 0},
                                           ColorChangeCase{"SystemToItsPlainValue", clBtnShadow, 0xA0A0A0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ADrawingStaysOnTheSurfaceUntilARepaint) {
    form.SetColor(clWhite);
    QApplication::processEvents();
    form.Canvas()->Pen()->SetColor(clGreen);
    // The outline passes through (0, 5), the pixel read below. It is still green after the pending
    // events have run, because nothing asked for a repaint, and Refresh then erases it.
    form.Canvas()->Ellipse(0, 0, 10, 10);
    QApplication::processEvents();
    EXPECT_EQ(form.Canvas()->Pixel(0, 5), clGreen);
    form.Refresh();
    EXPECT_EQ(form.Canvas()->Pixel(0, 5), clWhite);
}

TEST_F(FormTest, AResizeReplacesTheSurfaceAndRepaints) {
    form.SetColor(clWhite);
    QApplication::processEvents();
    erasedSeen.clear();
    form.SetClientSize(80, 50);
    // Unlike a change of colour, a resize paints before SetClientSize returns: no events are
    // processed in between.
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(form.Canvas()->Surface()->size(), QSize(80, 50));
    // The last pixel of the new surface lies outside the old 60 by 40, so its colour shows that
    // the whole new area was erased.
    EXPECT_EQ(form.Canvas()->Pixel(79, 49), clWhite);
}

TEST_F(FormTest, ARepaintRequestOfTheWindowSystemErasesAndPaints) {
    form.SetColor(clYellow);
    QApplication::processEvents();
    form.Canvas()->Pen()->SetColor(clGreen);
    form.Canvas()->Ellipse(0, 0, 10, 10);
    erasedSeen.clear();
    // Paints before returning and starts from the erase colour, so the green ellipse drawn outside
    // the paint handler is lost. A drawing that has to last belongs in the paint handler.
    form.RepaintFromWindowSystem();
    EXPECT_EQ(erasedSeen, std::vector<TColor>{clYellow});
    EXPECT_EQ(form.Canvas()->Pixel(0, 5), clYellow);
}

struct MouseDown {
    TMouseButton button;
    TShiftState shift;
    int x, y;
    // Lets whole lists of presses be compared with EXPECT_EQ, and the stream operator below makes
    // a mismatch readable.
    bool operator==(const MouseDown& other) const {
        return button == other.button && shift == other.shift && x == other.x && y == other.y;
    }
};

std::ostream& operator<<(std::ostream& out, const MouseDown& down) {
    return out << "MouseDown{button " << down.button << ", shift " << down.shift << ", " << down.x << ", " << down.y
               << "}";
}

struct MouseCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    MouseDown expected;
};
void PrintTo(const MouseCase& row, std::ostream* out) { *out << row.name; }

class FormMouseTest : public FormTest, public ::testing::WithParamInterface<MouseCase> {
protected:
    void SetUp() override {
        // The base set-up has to be called by hand, since this override replaces it: it
        // initialises the application and sizes the form.
        FormTest::SetUp();
        form.SetOnMouseDown([this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            EXPECT_EQ(sender, &form);
            downs.push_back({button, shift, x, y});
        });
    }

    std::vector<MouseDown> downs;
};

TEST_P(FormMouseTest, ReportsTheButtonTheShiftStateAndClientCoordinates) {
    QTest::mousePress(form.Widget(), GetParam().button, GetParam().modifiers, QPoint(30, 17));
    // The release must add nothing to the list, which holds presses only.
    QTest::mouseRelease(form.Widget(), GetParam().button, GetParam().modifiers, QPoint(30, 17));
    EXPECT_EQ(downs, std::vector<MouseDown>{GetParam().expected});
}

// The shift state contains the pressed button as well as the modifier keys, so a right press with
// Shift gives ssShift | ssRight, and a plain left press gives ssLeft rather than an empty state.
INSTANTIATE_TEST_SUITE_P(
    Buttons, FormMouseTest,
    ::testing::Values(MouseCase{"Left", Qt::LeftButton, Qt::NoModifier, {mbLeft, ssLeft, 30, 17}},
                      MouseCase{"RightWithShift", Qt::RightButton, Qt::ShiftModifier, {mbRight, ssShift | ssRight, 30, 17}},
                      MouseCase{"MiddleWithCtrlAlt", Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier,
                                {mbMiddle, ssCtrl | ssAlt | ssMiddle, 30, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormMouseTest, ADoubleClickIsTwoPresses) {
    // The events of a double click as Qt delivers them from the window system.
    const QPoint at(3, 4);
    QTest::mousePress(form.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(form.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(form.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    // Qt sends this event in addition to the second press. Reporting it too would make three
    // presses out of a double click.
    QTest::mouseDClick(form.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(form.Widget(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(downs, (std::vector<MouseDown>{{mbLeft, ssLeft, 3, 4}, {mbLeft, ssLeft, 3, 4}}));
}

TEST_F(FormMouseTest, AnErrorInTheHandlerGoesToTheErrorBox) {
    // Replaces the recording handler of the fixture, so downs stays empty in this test.
    form.SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("no pick"); });
    QTest::mouseClick(form.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(seam.errorBoxes, (std::vector<ErrorBox>{{"Orbivane", "no pick."}}));
}

TEST_F(FormTest, ShowModalRunsANestedLoopUntilCloseAndCanBeShownAgain) {
    std::vector<std::string> events;
    for (int showing = 1; showing <= 2; ++showing) {
        // Queued before ShowModal, which blocks, so it runs inside the nested loop and closes the
        // form from there. The counter is captured by value because the loop changes it between
        // showings.
        QTimer::singleShot(0, [&, showing] {
            events.push_back("showing " + std::to_string(showing) + (form.Visible() ? " visible" : " hidden"));
            form.Close();
        });
        form.ShowModal();
        events.push_back(std::string("returned") + (form.Visible() ? " visible" : " hidden"));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"showing 1 visible", "returned hidden", "showing 2 visible",
                                                "returned hidden"}));
}

// A command that opens a dialog runs the dialog's loop; chosen from the
// menu, it runs once the menu has handled the key that chose it, not inside
// that key's event while the menu closes and is deleted.
TEST_F(FormTest, AMenuCommandRunsOnceTheMenuHasHandledTheKeyThatChoseIt) {
    form.SetClientSize(200, 150);
    form.Show();
    std::vector<std::string> events;
    // The handler runs an event loop of its own for 20 ms, as a dialog would. Called straight from
    // the key event, it would keep the menu waiting in the middle of handling that key.
    form.AddContextMenuItem("Open a box", [&](TObject*) {
        events.push_back("command");
        QEventLoop dialogLoop;
        QTimer::singleShot(20, &dialogLoop, &QEventLoop::quit);
        dialogLoop.exec();
    });
    // The press alone opens the menu and returns with it still open, so the keys below can be sent
    // to it.
    QTest::mousePress(form.Widget(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    // Logged before events are processed. Had the command run inside the Return key's event,
    // "command" would come first in the list.
    events.push_back("key handled");
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"key handled", "command"}));
}

TEST_F(FormTest, ShowModalIsApplicationModal) {
    Qt::WindowModality during = Qt::NonModal;
    QTimer::singleShot(0, [&] {
        // Read while the form is showing, as the modality is of interest only during the nested
        // loop.
        during = form.Widget()->windowModality();
        form.Close();
    });
    form.ShowModal();
    EXPECT_EQ(during, Qt::ApplicationModal);
}

// Measured on the screen of the test, whatever its size or scale factor.
TEST_F(FormTest, KeepInsideTheScreenMovesOnlyAWindowThatDoesNotFit) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // This window fits, so position and size must stay as they are. An outer size of 200 by 100
    // less the frame is a client area of 184 by 61.
    form.SetBounds(available.left() + 20, available.top() + 10, 200, 100);
    form.KeepInsideScreen();
    EXPECT_EQ(QRect(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()),
              QRect(available.left() + 20, available.top() + 10, 184, 61));

    // Starts near the right edge and is 50 wider than the screen. It has to move to the left edge
    // and shrink to the available width, while top and height, which fit, stay unchanged. Adding
    // 16 and 39 to the client size gives the outer size back.
    form.SetBounds(available.right() - 100, available.top() + 10, available.width() + 50, 100);
    form.KeepInsideScreen();
    EXPECT_EQ(QRect(form.Left(), form.Top(), form.ClientWidth() + 16, form.ClientHeight() + 39),
              QRect(available.left(), available.top() + 10, available.width(), 100));
}

TEST_F(FormTest, ShowAndHide) {
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Hide();
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormTest, TheCaptionIsTheWindowTitle) {
    form.SetCaption("About programm");
    EXPECT_EQ(form.Caption(), "About programm");
    EXPECT_EQ(form.Widget()->windowTitle(), QStringLiteral("About programm"));
}

TEST_F(FormTest, TheFontHasTheFamilyAndPixelHeightAndTheControlsTakeIt) {
    // Created before the font is set, so the label must pick up a later change of its form's font.
    TLabel label(&form, form.Widget());
    form.SetFont("MS Sans Serif", 11);
    EXPECT_EQ(form.Widget()->font().pixelSize(), 11);
    // QFont returns the family that was asked for, so this holds on a machine without that font.
    EXPECT_EQ(form.Widget()->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(label.Widget()->font().pixelSize(), 11);
}

TEST_F(FormTest, AFixedFormKeepsItsSize) {
    form.SetClientSize(70, 30);
    // Fixes the form by making the minimum and maximum equal to its current size, 70 by 30. Making
    // it resizable again lowers the minimum back to zero.
    form.SetResizable(false);
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(70, 30));
    EXPECT_EQ(form.Widget()->maximumSize(), QSize(70, 30));
    form.SetResizable(true);
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(0, 0));
}

// Where the Tab key goes from a widget: the next one in the focus chain that
// takes the focus by Tab.
QWidget* NextTabStop(QWidget* from) {
    // The focus chain is a ring that also holds widgets Tab skips, such as labels. The loop stops
    // on coming back to the start, so a widget that is the only stop is returned itself.
    QWidget* next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

TEST_F(FormTest, TheTabOrderFollowsTheList) {
    TButton first(&form, form.Widget());
    TButton second(&form, form.Widget());
    TEdit edit(&form, form.Widget());
    // The reverse of the order of creation, so the order Qt would give by default cannot pass. The
    // last entry leads back to the first.
    form.SetTabOrder({&edit, &second, &first});
    EXPECT_EQ(NextTabStop(edit.Widget()), second.Widget());
    EXPECT_EQ(NextTabStop(second.Widget()), first.Widget());
    EXPECT_EQ(NextTabStop(first.Widget()), edit.Widget());
}

class CountedComponent : public TComponent {
public:
    // Keeps a pointer to the caller's counter, which therefore has to outlive the component.
    CountedComponent(TComponent* owner, int* alive) : TComponent(owner), alive_(alive) { ++*alive_; }
    ~CountedComponent() override { --*alive_; }

private:
    int* alive_;
};

TEST_F(FormTest, AComponentAddedToAFormLivesAsLongAsTheForm) {
    // Declared outside the block because the component's destructor still writes to it when the
    // form goes out of scope.
    int alive = 0;
    {
        TForm owner(&application, WorkerPool::Shared());
        // Only the counter is passed: AddComponent itself supplies the form as the owner, the
        // first constructor argument.
        CountedComponent* component = owner.AddComponent<CountedComponent>(&alive);
        EXPECT_EQ(component->Owner(), &owner);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace

namespace {

// A form as the application creates its forms.
class CreatedForm : public TForm {
public:
    explicit CreatedForm(TComponent* owner) : TForm(owner, WorkerPool::Shared()) {}
};

// A box shown modally while the main window is up belongs to it: the window
// manager keeps it over that window (transient), it opens centred over it,
// and its frame has no minimise or maximise button.
TEST(ModalBoxTest, BelongsToTheMainWindowCentredOverIt) {
    TApplication application;
    application.Initialize();
    FakeDialogs seam;
    CreatedForm* main = nullptr;
    CreatedForm* box = nullptr;
    // Created first, which makes it the main window; the box is then shown over it.
    application.CreateForm(main);
    application.CreateForm(box);
    main->SetBounds(100, 80, 700, 500);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->Widget()));
    // Placed well away from the main window's centre, so that the box can pass the check below
    // only if ShowModal moves it.
    box->SetBounds(10, 10, 303, 174);
    box->SetDialogFrame();
    QWindow* transientParent = nullptr;
    QPoint boxCentre;
    Qt::WindowFlags flags;
    // Runs inside the modal loop, while the box is on the screen and its window handle exists. The
    // values are copied out and checked after ShowModal returns; the Close is what lets it return.
    QTimer::singleShot(0, [&] {
        transientParent = box->Widget()->windowHandle()->transientParent();
        boxCentre = box->Widget()->geometry().center();
        flags = box->Widget()->windowFlags();
        box->Close();
    });
    box->ShowModal();
    EXPECT_EQ(transientParent, main->Widget()->windowHandle());
    const QPoint offset = boxCentre - main->Widget()->geometry().center();
    // Centres are whole pixels, so halving odd sizes can put them slightly apart. The sum of the
    // horizontal and vertical distance may be up to 2.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
}

}  // namespace
