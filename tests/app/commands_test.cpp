/*
 * Clicks the tool bar's buttons and the drawing surface with simulated mouse events and checks
 * what the commands change in the scene, in the colour swatch Label2 and on the surface. A pick
 * reads a pixel into the swatch, and "To" then replaces circles' colours that equal the swatch
 * with the dialog's answer. The commands change the stored circles without drawing, so tests that
 * look at pixels call Refresh where a new picture is wanted. The dialog's answer has to be set
 * before Button2 is clicked.
 */
#include "support/circle_builder.h"
#include "support/window_fixture.h"

#include <QtTest/QTest>

// "Fill --", the colour pick and "To", driven through the widgets.
class CommandsTest : public WindowTest {
protected:
    void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }
    void Pick(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form().Widget(), button, Qt::NoModifier, QPoint(x, y));
    }
    // Gives the colours as stored, in list order and unresolved, so a system colour and the plain
    // colour it shows as compare as different.
    std::vector<TColor> Colours() const {
        std::vector<TColor> colours;
        for (const circle& c : Form1->scene.circles)
            colours.push_back(c.colour);
        return colours;
    }
};

TEST_F(CommandsTest, FillClearsEveryFillAndNothingElse) {
    struct Case {
        const char* name;
        std::deque<circle> before;
    };
    const std::vector<Case> cases = {
        {"empty list", {}},
        {"nothing filled", {CircleAt(10, 10).Radius(5).Colour(clRed), CircleAt(20, 20).Radius(5).Colour(clBlue)}},
        {"mixed", {CircleAt(10, 10).Radius(5).Colour(clRed).Filled(), CircleAt(20, 20).Radius(5).Colour(clBlue),
                   CircleAt(30, 30).Radius(5).Colour(clLime).Filled()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().scene.circles = c.before;
        Click(form().Button1);
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(form().scene.circles.size(), c.before.size());
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            // Comparing whole circles, with the fill alone altered, also catches a change to the
            // centre, radius, colour or path.
            circle expected = c.before[i];
            expected.fill = false;
            EXPECT_EQ(form().scene.circles[i], expected);
        }
    }
}

TEST_F(CommandsTest, FillRedrawsNothing) {
    form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(clRed).Filled()};
    form().Refresh();
    Click(form().Button1);
    EXPECT_EQ(PixelAt(50, 50), clRed) << "shows as an outline only when next drawn";
    form().Refresh();
    EXPECT_EQ(PixelAt(50, 50), clWhite);
}

TEST_F(CommandsTest, PickTakesTheColourUnderTheMouseWithAnyButton) {
    form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(clRed).Filled(), CircleAt(150, 50).Radius(20).Colour(clLime)};
    form().Refresh();
    struct Case {
        const char* name;
        QPoint at;
        Qt::MouseButton button;
        TColor expected;
    };
    // The pick reads pixels, not the list of circles. The outline about (150, 50) with radius 20
    // has its left end at x = 130, while its centre shows the white background.
    const std::vector<Case> cases = {
        {"disc, left button", {50, 50}, Qt::LeftButton, clRed},
        {"background, right button", {300, 200}, Qt::RightButton, clWhite},
        {"outline, middle button", {130, 50}, Qt::MiddleButton, clLime},
        {"inside the outline", {150, 50}, Qt::LeftButton, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pick(c.at.x(), c.at.y(), c.button);
        EXPECT_EQ(form().Label2->Color(), c.expected);
    }
}

TEST_F(CommandsTest, PickSeesTrailsThatNoLongerBelongToAnyCircle) {
    // This paints straight onto the surface; the test does not put the circle in the scene, so the
    // red can come only from the pixels.
    form().DrawCircle(CircleAt(50, 50).Radius(20).Colour(clRed).Filled());
    Pick(50, 50);
    EXPECT_EQ(form().Label2->Color(), clRed);
}

TEST_F(CommandsTest, CancelledToChangesNoColourAndLeavesTheTimerOff) {
    form().scene.circles = {CircleAt(10, 10).Radius(5).Colour(clBtnShadow), CircleAt(20, 20).Radius(5).Colour(clRed)};
    // With the animation marked as running and the timer on, the click switches the timer off
    // before the answer counts. A cancel does not switch it on again, and the running flag stays
    // set.
    form().running = true;
    form().Timer1->SetEnabled(true);
    dialogs.colourAnswer = std::nullopt;
    Click(form().Button2);
    EXPECT_EQ(dialogs.colourRequests.size(), 1u) << "the dialog was shown";
    EXPECT_EQ(Colours(), (std::vector<TColor>{clBtnShadow, clRed}));
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_TRUE(form().running);
}

TEST_F(CommandsTest, ToBeforeAnyPickMatchesTheRawToolBarColourOnly) {
    const TColor shadowAsShown = ColorToRGB(clBtnShadow);
    // If both values were equal, the test could not tell matching by stored value from matching by
    // shown colour.
    ASSERT_NE(shadowAsShown, clBtnShadow);
    // The swatch still holds the raw system colour from the start. The first and third circles
    // store that same value and turn red; the second looks alike but stores the plain colour and
    // is left.
    form().scene.circles = {CircleAt(10, 10).Radius(5).Colour(clBtnShadow), CircleAt(20, 20).Radius(5).Colour(shadowAsShown),
                      CircleAt(30, 30).Radius(5).Colour(clBtnShadow).Filled()};
    dialogs.colourAnswer = clRed;
    Click(form().Button2);
    EXPECT_EQ(Colours(), (std::vector<TColor>{clRed, shadowAsShown, clRed}));
}

TEST_F(CommandsTest, ToAfterABackgroundPickRecoloursTheCirclesOfTheWindowColour) {
    form().scene.circles = {CircleAt(10, 10).Radius(5).Colour(clWhite), CircleAt(20, 20).Radius(5).Colour(clBlue),
                      CircleAt(30, 30).Radius(5).Colour(clWhite).Filled()};
    // The point shows bare background, so the swatch takes the window's white and circles stored
    // as white become the ones to change.
    Pick(500, 200);
    ASSERT_EQ(form().Label2->Color(), clWhite);
    dialogs.colourAnswer = clLime;
    Click(form().Button2);
    EXPECT_EQ(Colours(), (std::vector<TColor>{clLime, clBlue, clLime}));
}

TEST_F(CommandsTest, ToUsesTheLastOfTwoPicks) {
    form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(clRed).Filled(),
                      CircleAt(150, 50).Radius(20).Colour(clBlue).Filled()};
    form().Refresh();
    Pick(50, 50);
    Pick(150, 50);
    EXPECT_EQ(form().Label2->Color(), clBlue);
    dialogs.colourAnswer = clYellow;
    Click(form().Button2);
    EXPECT_EQ(Colours(), (std::vector<TColor>{clRed, clYellow}));
}

TEST_F(CommandsTest, ToStoresASystemColourAsThePlainColourItStandsFor) {
    form().scene.circles = {CircleAt(10, 10).Radius(5).Colour(clBtnShadow)};
    dialogs.colourAnswer = clBtnFace;
    Click(form().Button2);
    // The answer is resolved before it is stored, so later picks, which read plain pixel colours,
    // can match it.
    EXPECT_EQ(Colours(), (std::vector<TColor>{ColorToRGB(clBtnFace)}));
}

TEST_F(CommandsTest, ToRedrawsNothingAndKeepsTheTimerOff) {
    form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(clRed).Filled()};
    form().Refresh();
    Pick(50, 50);
    // Switched on after the pick, so it is the click on Button2 that has to switch it off.
    form().Timer1->SetEnabled(true);
    dialogs.colourAnswer = clBlue;
    Click(form().Button2);
    EXPECT_EQ(Colours(), (std::vector<TColor>{clBlue}));
    EXPECT_EQ(PixelAt(50, 50), clRed) << "new colours show at the next drawing";
    EXPECT_FALSE(form().Timer1->Enabled());
    form().Refresh();
    EXPECT_EQ(PixelAt(50, 50), clBlue);
}

TEST_F(CommandsTest, ClicksOnTheToolBarPickNothing) {
    for (TControl* control : std::vector<TControl*>{form().ToolBar1, form().Label5, form().Label2}) {
        // The point is relative to each control. The swatch keeps its starting colour, even when
        // it is clicked itself.
        QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(form().Label2->Color(), clBtnShadow);
    }
}
