/*
 * Lets the application's own message loop show the main window, and measures the window from
 * inside that loop. The outer rectangle must lie within the available screen; where the described
 * rectangle fits, the two must be equal, and otherwise the height and the toolbar's reach are
 * checked instead.
 */
#include "support/window_fixture.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sstream>
#include <string>

// The main window as the message loop shows it, on the test's screen, at
// scale 1 and (a test of its own in CTest) at QT_SCALE_FACTOR=2.
namespace {

std::string Describe(const QRect& r) {
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}

}  // namespace

using InsideTheScreenTest = WindowTest;

TEST_F(InsideTheScreenTest, RunShowsTheMainWindowInsideTheScreenAndWhereItFitsAsDescribed) {
    // Hidden first, so the window measured below is one that Run has shown.
    form().Hide();
    QRect outer;
    QRect toolBar;
    // Fires once Run handles events. Terminate then lets Run return, and the rectangles are read
    // only after that.
    QTimer::singleShot(0, [&] {
        // The frame adds 16 and 39: 1008 + 16 = 1024 and 378 + 39 = 417, the described size.
        outer = QRect(form().Left(), form().Top(), form().ClientWidth() + 16, form().ClientHeight() + 39);
        toolBar = QRect(form().ToolBar1->Widget()->mapToGlobal(QPoint(0, 0)), form().ToolBar1->Widget()->size());
        Application->Terminate();
    });
    Application->Run();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect described(332, 118, 1024, 417);
    EXPECT_TRUE(available.contains(outer)) << Describe(outer) << " on " << Describe(available);
    if (available.contains(described)) {
        EXPECT_EQ(outer, described) << "it fits: its place and size";
    } else {
        EXPECT_EQ(form().ClientHeight(), 378) << "as high as described, it fits upright";
        const int lastRight = form().ToolButton6->Left() + form().ToolButton6->Width();
        // QRect::right() is the last column inside, so adding 1 gives the exclusive edge that
        // lastRight is measured to.
        EXPECT_LE(toolBar.left() + lastRight, available.right() + 1) << "\"about\" on the screen";
        EXPECT_LE(toolBar.bottom(), available.bottom()) << "the toolbar on the screen";
    }
}
