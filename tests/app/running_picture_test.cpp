// What a running animation shows when its view changes and what its pictures
// hold: the circles in motion at the new view in the very next frame (not a
// blank window until the next tick), the same circles in a still at another
// size, the window's own pixels at the drawing area's size; and the window
// halted by load keeps the blank repaint it always had.

#include "support/window_fixture.h"

#include "support/context_menu.h"
#include "support/test_folder.h"

#include "export/png_encoding.h"
#include "export/scene_view.h"
#include "export/still_rendering.h"
#include "export/svg_writing.h"
#include "raster/view_transform.h"
#include "scene/scene_writing.h"
#include "support/file_bytes.h"
#include "text/conversions.h"
#include "threads/worker_pool.h"

#include <QApplication>
#include <QImage>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class RunningPictureTest : public WindowTest {
protected:
    // What the pictures carry: the scene as Save writes it, movers included.
    std::string Saved() { return SceneText(form().scene, DecimalSeparator(), WorkerPool::Shared()); }

    // Two concentric movers (each tick dilates about (400, 300) by 1.21),
    // a red disc that moves, drawn only by the ticks while the animation
    // runs; the movers, in green, are never drawn while it runs.
    void SetUp() override {
        WindowTest::SetUp();
        circle inner(400, 300, 100), outer(400, 300, 110);
        inner.colour = outer.colour = clLime;
        circle disc(300, 200, 12);
        disc.colour = clRed;
        disc.fill = true;
        SetScene({inner, outer, disc});
        form().scene.moverCount = 2;
        form().Timer1->SetInterval(100000);  // no tick but the test's own
        form().ToolButton1->Click();          // "go"
        QApplication::processEvents();
        ASSERT_TRUE(form().Timer1->DeliverTick());
        ASSERT_TRUE(form().running);
    }
    void TearDown() override {
        form().Timer1->SetEnabled(false);
        WindowTest::TearDown();
    }
    const circle& Disc() { return form().scene.circles[2]; }
    QPoint Shown(const circle& c) {
        const ViewTransform& view = form().View();
        return {int(view.DeviceX(c.centre.x)), int(view.DeviceY(c.centre.y))};
    }
    std::string InFolder(const std::string& name) const { return folder.Path(name); }
    void ExportFromTheMenu() {
        QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
        ASSERT_NE(menu, nullptr);
        Choose(menu, "Export picture...");
    }

    TestFolder folder;
};

// Each way of changing the view, with no tick after it.
struct ViewChange {
    const char* name;
    void (TForm1::*command)(TObject*);
};

void PrintTo(const ViewChange& row, std::ostream* out) { *out << row.name; }

class ViewWhileRunningTest : public RunningPictureTest, public ::testing::WithParamInterface<ViewChange> {};

TEST_P(ViewWhileRunningTest, TheNextFrameShowsTheMovingCirclesAtTheNewView) {
    ASSERT_EQ(PixelAt(Shown(Disc()).x(), Shown(Disc()).y()), clRed);
    (form().*GetParam().command)(nullptr);
    QApplication::processEvents();  // the repaint the new view asks for
    const QPoint at = Shown(Disc());
    EXPECT_EQ(PixelAt(at.x(), at.y()), clRed) << "the disc at (" << at.x() << ", " << at.y() << ")";
    // The movers stay out of the picture, as the ticks leave them out.
    const QPoint mover(int(form().View().DeviceX(290)), int(form().View().DeviceY(300)));
    EXPECT_NE(PixelAt(mover.x(), mover.y()), clLime);
}

INSTANTIATE_TEST_SUITE_P(Commands, ViewWhileRunningTest,
                         ::testing::Values(ViewChange{"ZoomIn", &TForm1::ZoomIn}, ViewChange{"ZoomOut", &TForm1::ZoomOut},
                                           ViewChange{"ZoomToFit", &TForm1::ZoomToFit}),
                         [](const auto& info) { return std::string(info.param.name); });

// "load" halts the animation: the repaints show the background alone until
// "go" goes on, as they always did, whatever the view.
TEST_F(RunningPictureTest, AHaltedAnimationStillRepaintsBlank) {
    form().ToolButton4->Click();  // "load", the dialog cancelled: halted
    ASSERT_FALSE(form().Timer1->Enabled());
    form().ZoomIn(nullptr);
    QApplication::processEvents();
    const QPoint at = Shown(Disc());
    EXPECT_EQ(PixelAt(at.x(), at.y()), Background());
}

// The next tick after a view change erases and draws as every tick does:
// no second disc at the old place.
TEST_F(RunningPictureTest, TheTickAfterAViewChangeDrawsOnlyTheMovedCircles) {
    form().scene.clearEachTick = true;
    form().ZoomIn(nullptr);
    const QPoint before = Shown(Disc());
    ASSERT_TRUE(form().Timer1->DeliverTick());
    QApplication::processEvents();
    const QPoint after = Shown(Disc());
    ASSERT_NE(before, after);
    EXPECT_EQ(PixelAt(after.x(), after.y()), clRed);
    EXPECT_EQ(PixelAt(before.x(), before.y()), Background());
}

TEST_F(RunningPictureTest, AtTheDrawingAreasSizeThePngIsTheWindowsPicture) {
    const int width = form().ClientWidth(), height = form().ToolBar1->Top();
    const QImage shown = form().Canvas()->Surface()->copy(0, 0, width, height);
    dialogs.pictureSizeAnswer = PictureSize{width, height};
    dialogs.fileAnswers = {InFolder("shown.png")};
    ExportFromTheMenu();
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
    EXPECT_TRUE(FileBytes(InFolder("shown.png")) == EncodePng(shown, Saved()));
}

// At another size, and in SVG, the still holds the circles the window draws
// now: the movers are left out.
TEST_F(RunningPictureTest, AtAnotherSizeTheStillLeavesTheMoversOut) {
    const int width = form().ClientWidth(), height = form().ToolBar1->Top();
    const SceneRect area{0, 0, double(width), double(height)};
    for (const std::string name : {"half.png", "half.svg"}) {
        SCOPED_TRACE(name);
        dialogs.pictureSizeAnswer = PictureSize{width / 2, height / 2};
        dialogs.fileAnswers = {InFolder(name)};
        ExportFromTheMenu();
        const ViewFit fit = FitView(area, width / 2, height / 2);
        const std::deque<circle> moving{Disc()};
        const std::string expected =
            name == "half.svg" ? SceneSvg(moving, form().Color(), fit, width / 2, height / 2, Saved())
                               : EncodePng(RenderStill(moving, form().Color(), fit, width / 2, height / 2,
                                                       WorkerPool::Shared()),
                                           Saved());
        EXPECT_TRUE(FileBytes(InFolder(name)) == expected);
    }
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
}

// Behind the size and file dialogs the window keeps showing the circles.
TEST_F(RunningPictureTest, TheWindowDoesNotGoBlankBehindTheDialogs) {
    std::vector<Colour> seen;
    dialogs.whileAsked = [&] {
        form().Refresh();
        seen.push_back(PixelAt(Shown(Disc()).x(), Shown(Disc()).y()));
    };
    dialogs.pictureSizeAnswer = std::nullopt;  // cancelled
    ExportFromTheMenu();
    EXPECT_EQ(seen, std::vector<Colour>{clRed});
    EXPECT_TRUE(form().Timer1->Enabled()) << "the animation goes on";
}

}  // namespace
