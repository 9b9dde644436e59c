#include "support/window_fixture.h"

#include "ui/application.h"

#include <QPoint>

#include <memory>

// What the constructor leaves before the create event: the zero-filled state.
TEST(MainWindowConstruction, StartsZeroFilledBeforeTheCreateEvent) {
    TApplication application;
    const auto window = std::make_unique<TForm1>(nullptr);
    const TForm1& f = *window;
    EXPECT_TRUE(f.circles.empty());
    EXPECT_TRUE(f.snapshot.empty());
    for (const std::string& text : f.globals)
        EXPECT_EQ(text, "");
    EXPECT_EQ(f.current, circle());
    for (const circle& mover : f.movers)
        EXPECT_EQ(mover, circle());
    EXPECT_EQ(f.moverCount, 0);
    EXPECT_EQ(f.badNumber, 0.0f);
    EXPECT_EQ(f.secondGlobal, 0);
    EXPECT_EQ(f.pathPos, 0);
    EXPECT_EQ(f.pathTotal, 0);
    EXPECT_FALSE(f.forward);
    EXPECT_FALSE(f.running);
    EXPECT_EQ(f.workText, "");
    EXPECT_EQ(f.lineBuffer[0], '\0');
    EXPECT_EQ(f.canvas, nullptr);
}

using MainWindowCreateTest = WindowTest;

TEST_F(MainWindowCreateTest, CreateEventSetsTheDefaults) {
    const TForm1& f = form();
    EXPECT_EQ(f.moverCount, 2);
    EXPECT_EQ(f.secondGlobal, 1);
    EXPECT_EQ(f.pathDigit, 0);
    EXPECT_TRUE(f.forward);
    EXPECT_FALSE(f.clearEachTick);
    EXPECT_FALSE(f.running);
    EXPECT_EQ(f.pathTotal, 0);
    EXPECT_TRUE(f.circles.empty());
    // -1E7 is exact in single precision, so no rounding can make a parsed
    // value miss it.
    EXPECT_EQ(f.badNumber, -10000000.0f);
    EXPECT_EQ(static_cast<double>(f.badNumber), -10000000.0);
}

TEST_F(MainWindowCreateTest, CanvasIsTheWindowsOwnWithABluePenAndClearBrush) {
    ASSERT_EQ(form().canvas, form().Canvas());
    EXPECT_EQ(form().canvas->Pen()->Color(), clBlue);
    EXPECT_EQ(form().canvas->Pen()->Color(), static_cast<TColor>(0xFF0000));
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
}

TEST_F(MainWindowCreateTest, TwoDefaultMoversAndTwoUntouched) {
    const TForm1& f = form();
    EXPECT_EQ(f.movers[0].centre, point2(0, 300));
    EXPECT_EQ(f.movers[0].radius, 500);
    EXPECT_EQ(f.movers[1].centre, point2(5, 300));
    EXPECT_EQ(f.movers[1].radius, 500);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(f.movers[i].fill);
        EXPECT_EQ(f.movers[i].path, "");
    }
    EXPECT_EQ(f.movers[2], circle());
    EXPECT_EQ(f.movers[3], circle());
}

TEST_F(MainWindowCreateTest, RepaintAfterStartShowsTheWhiteBackgroundOnly) {
    form().Refresh();
    for (const QPoint p : {QPoint(0, 0), QPoint(500, 200), QPoint(1007, 348)})
        EXPECT_EQ(PixelAt(p.x(), p.y()), clWhite) << "at " << p.x() << ", " << p.y();
}

// Start-up through the application object, as the entry function does it.
TEST(ApplicationStartUp, CreatesTheMainWindowFirstAndTheAboutBoxHidden) {
    TApplication application;
    Application->CreateForm(Form1);
    Application->CreateForm(FormAbout);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->moverCount, 2) << "the create event ran";
    EXPECT_FALSE(FormAbout->Visible());
    Application->DestroyForms();
    Form1 = nullptr;
    FormAbout = nullptr;
}
