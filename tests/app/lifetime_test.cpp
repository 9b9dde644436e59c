#include "support/window_fixture.h"

#include "ui/application.h"

#include <QPoint>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// Zero, false, empty or null, as a zero-filled window holds it.
template <typename T>
bool IsZero(const T& value) {
    return value == T{};
}
template <typename T, std::size_t N>
bool IsZero(const T (&values)[N]) {
    return std::all_of(std::begin(values), std::end(values), [](const T& value) { return IsZero(value); });
}

// The fields of a scene that differ from zero, false or empty, by name: the
// scene's own list of its fields, so a field added to it is checked too.
std::set<std::string> FieldsNotZero(const Scene& scene) {
    std::set<std::string> names;
    ForEachSceneField(scene, [&](const char* name, const auto& value) {
        if (!IsZero(value))
            names.insert(name);
    });
    return names;
}

}  // namespace

// What the constructor leaves before the create event: the zero-filled state.
// Only the window colour is not zero: the form's white, which the scene
// saves until a load gives another.
TEST(MainWindowConstruction, StartsZeroFilledBeforeTheCreateEvent) {
    TApplication application;
    const auto window = std::make_unique<TForm1>(nullptr);
    EXPECT_EQ(FieldsNotZero(window->scene), std::set<std::string>{"windowColour"});
    EXPECT_EQ(window->scene, Scene{});
    EXPECT_EQ(window->scene.windowColour, window->Color());
    EXPECT_FALSE(window->running);
    EXPECT_EQ(window->canvas, nullptr);
}

using MainWindowCreateTest = WindowTest;

// The create event sets these and leaves every other field zero.
TEST_F(MainWindowCreateTest, CreateEventSetsTheDefaults) {
    const TForm1& f = form();
    EXPECT_EQ(FieldsNotZero(f.scene), (std::set<std::string>{"badNumber", "forward", "moverCount", "movers",
                                                             "secondGlobal", "windowColour"}));
    EXPECT_FALSE(f.running);
    EXPECT_EQ(f.scene.moverCount, 2);
    EXPECT_EQ(f.scene.secondGlobal, 1);
    EXPECT_TRUE(f.scene.forward);
    // -1E7 is exact in single precision, so no rounding can make a parsed
    // value miss it.
    EXPECT_EQ(f.scene.badNumber, -10000000.0f);
    EXPECT_EQ(static_cast<double>(f.scene.badNumber), -10000000.0);
}

TEST_F(MainWindowCreateTest, CanvasIsTheWindowsOwnWithABluePenAndClearBrush) {
    ASSERT_EQ(form().canvas, form().Canvas());
    EXPECT_EQ(form().canvas->Pen()->Color(), clBlue);
    EXPECT_EQ(form().canvas->Pen()->Color(), static_cast<TColor>(0xFF0000));
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
}

TEST_F(MainWindowCreateTest, TwoDefaultMoversAndTwoUntouched) {
    const TForm1& f = form();
    EXPECT_EQ(f.scene.movers[0].centre, point2(0, 300));
    EXPECT_EQ(f.scene.movers[0].radius, 500);
    EXPECT_EQ(f.scene.movers[1].centre, point2(5, 300));
    EXPECT_EQ(f.scene.movers[1].radius, 500);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(f.scene.movers[i].fill);
        EXPECT_EQ(f.scene.movers[i].path, "");
    }
    EXPECT_EQ(f.scene.movers[2], circle());
    EXPECT_EQ(f.scene.movers[3], circle());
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
    EXPECT_EQ(Form1->scene.moverCount, 2) << "the create event ran";
    EXPECT_FALSE(FormAbout->Visible());
    Application->DestroyForms();
    Form1 = nullptr;
    FormAbout = nullptr;
}
