/*
 * Drives the main window's zoom and pan with synthetic wheel, mouse and key events and checks both
 * the view's numbers and the pixels drawn through it. A ViewTransform maps scene points to device
 * pixels by a scale and an offset, and the tests convert both ways. Input changes the view at once
 * but the picture only with the repaint that follows, so LetRepaint comes before a pixel check or
 * a colour pick that depends on a new view.
 */
#include "support/window_fixture.h"

#include "support/context_menu.h"

#include "raster/view_fitting.h"
#include "raster/view_transform.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <string>
#include <vector>

// The view of the main window under the mouse and the keys, as a user works
// it: wheel events and middle-button drags on the window, keys through it.
namespace {

// The delta is in Qt's unit of an eighth of a degree, 120 to a notch. sendEvent delivers before it
// returns, so the caller can read the new view on its next line.
void Wheel(QWidget* widget, int angleDelta, QPoint at) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

class ViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        circle disc(100, 100, 20);
        disc.colour = clRed;
        disc.fill = true;
        SetScene({disc, circle(300, 120, 10)});
        form().Refresh();
    }
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }
    // The window's repaint asked for by a new view.
    void LetRepaint() { QApplication::processEvents(); }
    // The scene point the window shows at the device point.
    double SceneX(double x) { return form().View().SceneX(x); }
    double SceneY(double y) { return form().View().SceneY(y); }
};

// The deltas are sent in turn, and the scale is the one expected after the last. A delta d
// multiplies the scale by 1.25^(d/120): -120 gives 1/1.25 = 0.8, and 60 gives the root of 1.25,
// about 1.118.
struct WheelRow {
    std::string name;
    std::vector<int> deltas;
    double scale;
};

class WheelTest : public ViewTest, public ::testing::WithParamInterface<WheelRow> {};

TEST_P(WheelTest, ZoomsAboutThePointUnderTheMouse) {
    const QPoint at(90, 110);
    // Taken before the first event, to be compared afterwards. A zoom about the corner instead
    // would, after one notch, put scene x 72 under the mouse where 90 was.
    const double x = SceneX(at.x()), y = SceneY(at.y());
    for (const int delta : GetParam().deltas)
        Wheel(form().Widget(), delta, at);
    EXPECT_NEAR(form().View().scale, GetParam().scale, 1e-12);
    EXPECT_NEAR(SceneX(at.x()), x, 1e-9);
    EXPECT_NEAR(SceneY(at.y()), y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelTest,
                         ::testing::Values(WheelRow{"OneForward", {120}, 1.25}, WheelRow{"OneBack", {-120}, 0.8},
                                           WheelRow{"TwoForward", {120, 120}, 1.5625},
                                           WheelRow{"ForwardAndBack", {120, -120}, 1},
                                           // A touchpad's smooth steps add up to the notch.
                                           WheelRow{"TouchpadSteps", {30, 30, 30, 30}, 1.25},
                                           WheelRow{"HalfANotch", {60}, std::sqrt(1.25)}),
                         [](const ::testing::TestParamInfo<WheelRow>& info) { return info.param.name; });

TEST_F(ViewTest, TheRepaintDrawsThroughTheView) {
    EXPECT_EQ(PixelAt(100, 100), clRed);
    EXPECT_EQ(PixelAt(200, 200), Background());
    // Zoomed twice about the corner the disc is at (200, 200), 40 across.
    for (int i = 0; i < 3; ++i)
        Wheel(form().Widget(), 120, QPoint(0, 0));
    // Three notches give 1.953; the factor still needed, 1.024, works out to a delta of 12.75,
    // which the int parameter cuts to 12. The scale ends near 1.997, hence the tolerance of 0.02
    // below.
    Wheel(form().Widget(), 120 * std::log(2 / std::pow(1.25, 3)) / std::log(1.25), QPoint(0, 0));
    LetRepaint();
    EXPECT_NEAR(form().View().scale, 2, 0.02);
    EXPECT_EQ(PixelAt(200, 200), clRed);
    EXPECT_EQ(PixelAt(100, 100), Background());
}

TEST_F(ViewTest, AMiddleDragPansAfterThePressHasPickedItsColour) {
    QWidget* widget = form().Widget();
    QTest::mousePress(widget, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(form().Label2->Color(), clRed) << "the press picked the disc's colour";
    // The pan adds up over the moves: (30, -10) and then (20, -10) give the offset (50, -20)
    // checked below, which takes the disc's centre from (100, 100) to (150, 80).
    QTest::mouseMove(widget, QPoint(130, 90));
    QTest::mouseMove(widget, QPoint(150, 80));
    QTest::mouseRelease(widget, Qt::MiddleButton, Qt::NoModifier, QPoint(150, 80));
    QTest::mouseMove(widget, QPoint(10, 10));  // no button: no pan
    EXPECT_EQ(form().View().scale, 1);
    EXPECT_EQ(form().View().offsetX, 50);
    EXPECT_EQ(form().View().offsetY, -20);
    LetRepaint();
    EXPECT_EQ(PixelAt(150, 80), clRed);
}

TEST_F(ViewTest, AnyPressPicksThePixelTheWindowShows) {
    for (int i = 0; i < 4; ++i)
        Wheel(form().Widget(), 120, QPoint(100, 100));
    LetRepaint();
    // At 1.25^4 = 2.44 the disc reaches 48 pixels from its centre.
    QTest::mousePress(form().Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(100 + 45, 100));
    EXPECT_EQ(form().Label2->Color(), clRed);
    QTest::mousePress(form().Widget(), Qt::RightButton, Qt::NoModifier, QPoint(100 + 52, 100));
    EXPECT_EQ(form().Label2->Color(), Background());
}

TEST_F(ViewTest, TheTickDrawsThroughTheView) {
    // Two concentric movers: each tick dilates about (400, 300) by 1.21.
    circle moving(300, 300, 15);
    moving.colour = clBlue;
    moving.fill = true;
    SetScene({circle(400, 300, 100), circle(400, 300, 110), moving});
    form().scene.moverCount = 2;
    // The shift of 150 is far larger than the circle's radius, so the blue pixel checked at the
    // end cannot come from a circle drawn without the view.
    form().SetView(Panned(ViewTransform{}, 150, 0));
    LetRepaint();
    form().ToolButton1->Click();  // "go": the first two circles move the third
    ASSERT_TRUE(form().running);
    form().Timer1->DeliverTick();
    const circle& moved = form().scene.circles.back();
    // If the tick left the circle in place, the pixel check below would pass on the old picture,
    // so this assertion ends the test.
    ASSERT_NE(moved.centre.x, moving.centre.x);
    EXPECT_EQ(PixelAt(moved.centre.x + 150, moved.centre.y), clBlue);
}

// The key goes to the native window, so Qt routes it to the focused widget as it would a typed
// one; that needs the window active first. A failed assertion returns from this helper only, and
// the calling test carries on.
void Press(TForm1& form, Qt::Key key) {
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    form.Edit1->Widget()->setFocus(Qt::OtherFocusReason);  // the keys act from the interval box too
    QTest::keyClick(form.Widget()->windowHandle(), key, Qt::ControlModifier);
}

TEST_F(ViewTest, KeysZoomAboutTheCentreReturnToActualSizeAndFit) {
    const double centreX = form().ClientWidth() / 2.0;
    const double centreY = form().ToolBar1->Top() / 2.0;
    const double x = SceneX(centreX), y = SceneY(centreY);
    Press(form(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(form().View().scale, 1.25);
    Press(form(), Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(form().View().scale, 1.5625);
    Press(form(), Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(form().View().scale, 1.25);
    EXPECT_NEAR(SceneX(centreX), x, 1e-9);
    EXPECT_NEAR(SceneY(centreY), y, 1e-9);
    EXPECT_EQ(form().Edit1->Text(), "1") << "nothing typed into the interval box";

    Press(form(), Qt::Key_0);
    EXPECT_TRUE(form().View().IsActualSize());

    // The circles span (80, 80)-(310, 130).
    Press(form(), Qt::Key_9);
    // That box is 230 wide with its centre at (195, 105), so its left edge lies 115 scene units
    // from the centre. Width limits the scale, and the 32 pixels taken off it leave 16 free on
    // each side.
    const ViewTransform fitted = form().View();
    EXPECT_NEAR(fitted.DeviceX(80), centreX - fitted.scale * 115, 1e-9);
    EXPECT_NEAR(fitted.DeviceX(80) + 230 * fitted.scale, centreX + fitted.scale * 115, 1e-9);
    EXPECT_NEAR(fitted.scale, (form().ClientWidth() - 32) / 230.0, 1e-9);
    EXPECT_NEAR(fitted.DeviceY(105), centreY, 1e-9);
    EXPECT_EQ(form().Edit1->Text(), "1");
}

TEST_F(ViewTest, WhileTheMoversAnimateTheFitLeavesThemOut) {
    // Movers far to the left, the moving circle alone on the right.
    SetScene({circle(-5000, 300, 100), circle(-5000, 300, 110), circle(300, 120, 10)});
    form().scene.moverCount = 2;
    form().ToolButton1->Click();  // "go"
    ASSERT_TRUE(form().running);
    // No tick may move the circle while the keys are pressed: the animation
    // stays marked as running, the timer waits.
    form().Timer1->SetEnabled(false);
    Press(form(), Qt::Key_9);
    const ViewTransform fitted = form().View();
    // The third circle alone counts here, so its centre (300, 120) lands in the middle. With the
    // movers in the box, the middle would be at scene x (-5110 + 310) / 2 = -2400.
    EXPECT_NEAR(fitted.DeviceX(300), form().ClientWidth() / 2.0, 1e-9);
    EXPECT_NEAR(fitted.DeviceY(120), form().ToolBar1->Top() / 2.0, 1e-9);

    form().ToolButton3->Click();  // "stop": the repaint shows every circle again
    Press(form(), Qt::Key_9);
    // -5110 is the left edge of the larger mover, -5000 - 110. Inside the window and left of its
    // middle, it shows that the movers count again after the stop.
    EXPECT_LT(form().View().DeviceX(-5110), form().ClientWidth() / 2.0);
    EXPECT_GE(form().View().DeviceX(-5110), 0);
}

TEST_F(ViewTest, TheRightButtonOpensTheViewMenuAfterThePick) {
    QMenu* menu = RightPress(form().Widget(), QPoint(100, 100));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form().Label2->Color(), clRed) << "the press picked the disc's colour first";
    EXPECT_EQ(Captions(menu),
              (std::vector<std::string>{"Actual size (checked)", "Zoom to fit", "Zoom in", "Zoom out", "-",
                                        "Export picture...", "Record animation...", "New from template...", "-",
                                        "Undo", "Redo", "-", "Edit circles", "Raise", "Lower", "Trails (checked)",
                                        "Step", "Status line", "New"}));
    Choose(menu, "Zoom in");
    EXPECT_DOUBLE_EQ(form().View().scale, 1.25);

    menu = RightPress(form().Widget(), QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu).front(), "Actual size") << "no check away from scale 1";
    Choose(menu, "Zoom out");
    EXPECT_DOUBLE_EQ(form().View().scale, 1);

    menu = RightPress(form().Widget(), QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Zoom to fit");
    // The expected view comes from FitCircles itself, so this checks that the menu entry reaches
    // it; the test of the keys checks the fit's arithmetic.
    EXPECT_EQ(form().View(), FitCircles(form().scene.circles, ViewTransform{}, form().ClientWidth(), form().ToolBar1->Top()));

    menu = RightPress(form().Widget(), QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Actual size");
    EXPECT_TRUE(form().View().IsActualSize());
}

TEST_F(ViewTest, ALoadKeepsTheView) {
    // 7 and 9 differ from zero and from each other, so a view that was reset or had its axes
    // swapped would fail the comparison.
    form().SetView(Panned(ViewTransform{}, 7, 9));
    form().ToolButton4->Click();  // "load", the dialog cancelled
    EXPECT_EQ(form().View(), Panned(ViewTransform{}, 7, 9));
}

}  // namespace
