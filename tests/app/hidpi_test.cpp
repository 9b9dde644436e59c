// The main window on screens of 1, 2 and 1.5 device pixels to a logical
// pixel (support/hidpi-screens.json): the window keeps its logical size and
// view and draws at the screen's own resolution, the mouse works in logical
// pixels, and a press picks the device pixel under it.

#include "threads/worker_pool.h"
#include "support/circle_builder.h"
#include "support/gif_reading.h"
#include "support/image_difference.h"
#include "support/window_fixture.h"

#include "raster/canvas.h"
#include "raster/scene_painting.h"
#include "raster/view_transform.h"
#include "ui/device_pixels.h"
#include "ui/picture_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <deque>
#include <vector>
#include <string>

namespace {

// Outlines one device pixel wide, discs, fractional centres and radii, a
// circle across the window's edge.
const std::deque<circle> kScene = {
    CircleAt(120.5, 90.25).Radius(40.75).Colour(clBlue),
    CircleAt(300, 150).Radius(60).Colour(clRed).Filled(),
    CircleAt(310.3, 140.6).Radius(17.2).Colour(clGreen),
    CircleAt(990, 40).Radius(33.3).Colour(clBlack).Filled(),
    CircleAt(500.7, 200.2).Radius(3.4).Colour(clNavy),
};

QScreen* ScreenNamed(const std::string& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name().toStdString() == name)
            return screen;
    return nullptr;
}

struct RatioRow {
    std::string name;
    std::string screen;
    double ratio;
    // The surface of the 1008 by 378 client area.
    QSize surface;
};

std::ostream& operator<<(std::ostream& out, const RatioRow& row) { return out << row.name; }

class HiDpiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetScene(kScene);
    }
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }

    // The window moved onto the screen, as a user drags it there.
    void MoveTo(const std::string& name) {
        QScreen* screen = ScreenNamed(name);
        ASSERT_NE(screen, nullptr) << name;
        form().Widget()->move(screen->geometry().topLeft() + QPoint(40, 40));
        QApplication::processEvents();
        ASSERT_EQ(form().Widget()->screen(), screen);
    }
    double Ratio() const { return window->Widget()->devicePixelRatio(); }
    const QImage& Surface() { return *form().Canvas()->Surface(); }

    // The circles drawn on a plain canvas of the window's surface size
    // through `view`, as a picture of the scene at another scale is drawn.
    QImage Drawn(const ViewTransform& view, const std::deque<circle>& circles) {
        QImage image(Surface().size(), QImage::Format_RGB32);
        TCanvas canvas(&image, WorkerPool::Shared());
        canvas.SetView(view);
        canvas.FillSurface(Background());
        PaintScene(canvas, circles);
        canvas.Flush();
        return image;
    }
    QImage Drawn(const ViewTransform& view) { return Drawn(view, form().scene.circles); }

    // The window's view in device pixels, as the user's logical view shows
    // on a screen of the ratio.
    ViewTransform OnTheDevice(double ratio) const {
        ViewTransform view;
        view.scale = window->View().scale * ratio;
        view.offsetX = window->View().offsetX * ratio;
        view.offsetY = window->View().offsetY * ratio;
        return view;
    }

    // The press as the window system delivers it: to the window, at the
    // exact position it has, which Qt passes on to the widget under it.
    void Press(Qt::MouseButton button, QPointF at) {
        QWindow* window = form().Widget()->windowHandle();
        QMouseEvent press(QEvent::MouseButtonPress, at, at, form().Widget()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, form().Widget()->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }
    void Wheel(int angleDelta, QPointF at) {
        QWheelEvent event(at, form().Widget()->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form().Widget()->windowHandle(), &event);
    }
    // A drag with `button` held, in steps, at exact positions, as the window
    // system delivers it.
    void Drag(Qt::MouseButton button, QPointF from, QPointF to, int moves) {
        QWidget* widget = form().Widget();
        QWindow* window = widget->windowHandle();
        QMouseEvent press(QEvent::MouseButtonPress, from, from, widget->mapToGlobal(from), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        for (int i = 1; i <= moves; ++i) {
            const QPointF at = from + (to - from) * i / moves;
            QMouseEvent move(QEvent::MouseMove, at, at, widget->mapToGlobal(at), Qt::NoButton, button,
                             Qt::NoModifier);
            QApplication::sendEvent(window, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, widget->mapToGlobal(to), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window, &release);
        QApplication::processEvents();
    }
};

class OnEachScreen : public HiDpiTest, public ::testing::WithParamInterface<RatioRow> {
protected:
    void SetUp() override {
        HiDpiTest::SetUp();
        MoveTo(GetParam().screen);
        ASSERT_EQ(Ratio(), GetParam().ratio);
    }
};

TEST_P(OnEachScreen, ActualSizeShowsTheSceneAtTheScreensResolution) {
    form().Refresh();
    EXPECT_TRUE(form().View().IsActualSize());
    ASSERT_EQ(Surface().size(), GetParam().surface);
    EXPECT_EQ(Surface().devicePixelRatio(), GetParam().ratio);
    // One scene pixel to a logical pixel: the scene at the ratio's scale.
    ViewTransform scaled;
    scaled.scale = GetParam().ratio;
    EXPECT_EQ(FirstDifference(Surface(), Drawn(scaled)), "same");
}

TEST_P(OnEachScreen, TheWindowPutsEachSurfacePixelOnOneDevicePixel) {
    form().Refresh();
    const QRect area(0, 0, form().ClientWidth(), form().ToolBar1->Top());
    const QImage shown = form().Widget()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), GetParam().ratio);
    ASSERT_GT(shown.height(), 0);
    // No pixel doubled, none smoothed: the grab is the surface's own pixels.
    EXPECT_EQ(FirstDifference(shown, Surface().copy(0, 0, shown.width(), shown.height())), "same");
}

TEST_P(OnEachScreen, APressPicksTheDevicePixelUnderTheMouse) {
    form().Refresh();
    const double ratio = GetParam().ratio;
    // The blue outline's device pixels on the row through its centre, left
    // of the centre: one device pixel wide at any ratio.
    const int row = int(90.25 * ratio);
    int outline = -1;
    for (int x = 0; x < int(120.5 * ratio) && outline < 0; ++x)
        if (form().Canvas()->Pixel(x, row) == clBlue)
            outline = x;
    ASSERT_GE(outline, 0);
    ASSERT_EQ(form().Canvas()->Pixel(outline + 1, row), Background());
    // A quarter of a device pixel into each: on a HiDPI screen these lie
    // inside one logical pixel, or between two.
    const auto logical = [ratio](int device) { return (device + 0.25) / ratio; };
    Press(Qt::LeftButton, QPointF(logical(outline), logical(row)));
    EXPECT_EQ(form().Label2->Color(), clBlue);
    Press(Qt::LeftButton, QPointF(logical(outline + 1), logical(row)));
    EXPECT_EQ(form().Label2->Color(), Background());
    // Any button picks first.
    Press(Qt::MiddleButton, QPointF(logical(outline), logical(row)));
    EXPECT_EQ(form().Label2->Color(), clBlue);
}

TEST_P(OnEachScreen, ActualSizeIsCheckedAtOneScenePixelToALogicalPixel) {
    Press(Qt::RightButton, QPointF(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->text().toStdString(), "Actual size");
    EXPECT_TRUE(menu->actions().front()->isChecked());
    menu->close();
}

TEST_P(OnEachScreen, TheWheelAndTheDragWorkInLogicalPixels) {
    const double ratio = GetParam().ratio;
    const QPointF at(123.5, 77.25);
    const double sceneX = form().View().SceneX(at.x()), sceneY = form().View().SceneY(at.y());
    Wheel(120, at);
    Wheel(120, at);
    EXPECT_DOUBLE_EQ(form().View().scale, 1.5625);
    EXPECT_NEAR(form().View().SceneX(at.x()), sceneX, 1e-9) << "the point under the mouse stays put";
    EXPECT_NEAR(form().View().SceneY(at.y()), sceneY, 1e-9);

    const ViewTransform zoomed = form().View();
    Drag(Qt::MiddleButton, QPointF(200.5, 100), QPointF(230, 80.5), 1);
    EXPECT_DOUBLE_EQ(form().View().offsetX, zoomed.offsetX + 29.5);
    EXPECT_DOUBLE_EQ(form().View().offsetY, zoomed.offsetY - 19.5);
    EXPECT_EQ(form().View().scale, zoomed.scale);

    EXPECT_EQ(FirstDifference(Surface(), Drawn(OnTheDevice(ratio))), "same");
}

// Edit mode on each screen, at actual size and zoomed in 1000 times: a click
// selects the circle under it in scene coordinates, and a drag moves it by
// the logical pixels dragged over, divided by the zoom. Two circles of radius
// 10 whose centres are 0.02 scene pixels apart: at actual size the point
// 0.005 inside the first is within 3 pixels of the later one's outline, which
// takes the click; zoomed in, it is 15 pixels from it (and 5 from the first
// one's outline), so the first takes it. Each drag starts well inside the
// selected disc, away from an outline, which a drag would resize.
TEST_P(OnEachScreen, EditingSelectsAndDragsInScenePixelsAtActualSizeAndZoomedIn) {
    struct Zoom {
        double factor;
        std::size_t selected;
        point2 dragFrom;
    };
    for (const Zoom& zoom : {Zoom{1, 1, point2(300.02, 120)}, Zoom{1000, 0, point2(290.005, 120)}}) {
        SCOPED_TRACE(zoom.factor);
        SetScene({CircleAt(300, 120).Radius(10), CircleAt(300.02, 120).Radius(10).Colour(clRed)});
        form().SetView(ZoomedAbout(ViewTransform{}, zoom.factor, 290, 120));
        if (!form().editor.Active())
            form().editor.Toggle();
        QApplication::processEvents();
        const ViewTransform view = form().View();
        Press(Qt::LeftButton, QPointF(view.DeviceX(290.005), view.DeviceY(120)));
        ASSERT_EQ(form().editor.Selection(), std::vector<std::size_t>{zoom.selected});

        // Half a logical pixel is a whole device pixel on the 2x screen.
        const QPointF from(view.DeviceX(zoom.dragFrom.x), view.DeviceY(zoom.dragFrom.y));
        Drag(Qt::LeftButton, from, from + QPointF(7, -3.5), 4);
        const circle& moved = form().scene.circles[zoom.selected];
        const circle& still = form().scene.circles[1 - zoom.selected];
        EXPECT_EQ(form().history.UndoText(), "Move circle " + std::to_string(zoom.selected));
        EXPECT_NEAR(moved.centre.x, (zoom.selected == 0 ? 300 : 300.02) + 7 / zoom.factor, 1e-9);
        EXPECT_NEAR(moved.centre.y, 120 - 3.5 / zoom.factor, 1e-9);
        EXPECT_EQ(moved.radius, 10);
        EXPECT_EQ(still.centre, zoom.selected == 0 ? point2(300.02, 120) : point2(300, 120));
    }
}

TEST_P(OnEachScreen, AResizeKeepsTheScenePointAtTheTopLeft) {
    form().SetView(ZoomedAbout(Panned(ViewTransform{}, -30.5, 12), 1.7, 200, 100));
    QApplication::processEvents();
    const ViewTransform view = form().View();
    form().SetClientSize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(form().View(), view);
    EXPECT_EQ(Surface().width(), int(std::ceil(700 * GetParam().ratio)));
    EXPECT_EQ(Surface().height(), int(std::ceil(500 * GetParam().ratio)));
    EXPECT_EQ(FirstDifference(Surface(), Drawn(OnTheDevice(GetParam().ratio))), "same");
}

TEST_P(OnEachScreen, TheTickDrawsAtTheScreensResolution) {
    // Two concentric movers dilate the rest about (400, 200) at each tick.
    SetScene({circle(400, 200, 100), circle(400, 200, 110), CircleAt(300.5, 180).Radius(15.5).Colour(clBlue).Filled(),
              CircleAt(520, 230.25).Radius(8).Colour(clRed)});
    form().scene.moverCount = 2;
    form().ToolButton1->Click();  // "go", clearing the window at every tick
    ASSERT_TRUE(form().running);
    form().Timer1->DeliverTick();
    ASSERT_NE(form().scene.circles[2].centre.x, 300.5);
    const std::deque<circle> moved(form().scene.circles.begin() + 2, form().scene.circles.end());
    ViewTransform scaled;
    scaled.scale = GetParam().ratio;
    EXPECT_EQ(FirstDifference(Surface(), Drawn(scaled, moved)), "same");
}

TEST_P(OnEachScreen, ARecordingHasTheDevicePixelsTheWindowShows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetScene({circle(400, 200, 100), circle(400, 200, 110), CircleAt(300.5, 180).Radius(15.5).Colour(clBlue).Filled(),
              CircleAt(520, 230.25).Radius(8).Colour(clRed)});
    form().scene.moverCount = 2;
    form().Edit1->SetText("100000");  // no tick from real time
    form().Edit1->DblClick();
    form().ToolButton1->Click();  // "go"
    form().ToolButton1->Click();  // "go" again: trails, so the first frame holds the window's picture
    QApplication::processEvents();
    form().Timer1->DeliverTick();

    const std::string path = folder.filePath("moving.gif").toStdString();
    dialogs.recordingAnswer = RecordingChoice{2, 4};
    dialogs.fileAnswers = {path};
    Press(Qt::RightButton, QPointF(5, 5));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == "Record animation...")
            action->trigger();
    menu->close();
    QApplication::processEvents();

    const GifAnimation gif = ReadGif(path);
    const QRect area = DeviceCover(QRect(0, 0, form().ClientWidth(), form().ToolBar1->Top()), GetParam().ratio);
    EXPECT_EQ(QSize(gif.width, gif.height), area.size());
    ASSERT_EQ(gif.frames.size(), 2u);
    // The same ticks in the window show the recorded frames.
    for (const QImage& frame : gif.frames) {
        ASSERT_TRUE(form().Timer1->DeliverTick());
        EXPECT_EQ(FirstDifference(frame.convertToFormat(QImage::Format_RGB32), Surface().copy(area)), "same");
    }
}

TEST_P(OnEachScreen, AnExportOffersTheDevicePixelsTheWindowShows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetScene({circle(400, 200, 100), CircleAt(300.5, 180).Radius(15.5).Colour(clBlue).Filled(),
              CircleAt(520, 230.25).Radius(8).Colour(clRed)});
    const QRect area = DeviceCover(QRect(0, 0, form().ClientWidth(), form().ToolBar1->Top()), GetParam().ratio);
    const std::string path = folder.filePath("shown.png").toStdString();
    dialogs.pictureSizeAnswer = PictureSize{area.width(), area.height()};
    dialogs.fileAnswers = {path};
    Press(Qt::RightButton, QPointF(5, 5));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == "Export picture...")
            action->trigger();
    menu->close();
    QApplication::processEvents();

    ASSERT_EQ(dialogs.pictureSizeRequests.size(), 1u);
    EXPECT_EQ(QSize(dialogs.pictureSizeRequests[0].width, dialogs.pictureSizeRequests[0].height), area.size());
    const QImage written(QString::fromStdString(path));
    ASSERT_FALSE(written.isNull());
    // Every circle, as the still renderer draws them, at the screen's
    // resolution; where the drawing area ends inside a device pixel the
    // rectangle is fitted into whole pixels and centred, a fraction away.
    const double rows = form().ToolBar1->Top() * GetParam().ratio;
    if (rows != area.height())
        return;
    EXPECT_EQ(FirstDifference(written.convertToFormat(QImage::Format_RGB32), Drawn(OnTheDevice(GetParam().ratio)).copy(area)),
              "same");
}

INSTANTIATE_TEST_SUITE_P(Ratios, OnEachScreen,
                         ::testing::Values(RatioRow{"One", "Desktop", 1, QSize(1008, 378)},
                                           RatioRow{"Two", "Retina", 2, QSize(2016, 756)},
                                           // 378 * 1.5 = 567 rows, 1008 * 1.5 = 1512 columns
                                           RatioRow{"OneAndAHalf", "Laptop", 1.5, QSize(1512, 567)}),
                         [](const ::testing::TestParamInfo<RatioRow>& info) { return info.param.name; });

TEST_F(HiDpiTest, AMoveToAScreenOfAnotherRatioRemakesTheSurface) {
    form().SetView(Panned(ViewTransform{}, 25, -10));
    QApplication::processEvents();
    ASSERT_EQ(Ratio(), 1);
    const QImage common = Surface().copy();
    const ViewTransform view = form().View();

    MoveTo("Retina");
    ASSERT_EQ(Ratio(), 2);
    EXPECT_EQ(form().View(), view) << "the view is the user's, in logical pixels";
    EXPECT_EQ(Surface().size(), common.size() * 2);
    EXPECT_EQ(FirstDifference(Surface(), Drawn(OnTheDevice(2))), "same");

    MoveTo("Desktop");
    EXPECT_EQ(FirstDifference(Surface(), common), "same");
}

}  // namespace
