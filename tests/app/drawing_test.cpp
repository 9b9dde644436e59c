/*
 * Draws circles on the window's canvas and reads the pixels back to check shape, colour, order and
 * what a repaint erases. DrawCircle adds to the picture already there, whereas Refresh first fills
 * with the window's colour and then draws the scene's list, unless the animation is running. Most
 * shapes are checked at a few telling pixels, others by the box around whatever differs from the
 * background.
 */
#include "support/circle_builder.h"
#include "support/window_fixture.h"

#include <algorithm>
#include <sstream>

// DrawCircle and the repaint, read back from the window's surface.
class DrawingTest : public WindowTest {
protected:
    // The rectangle of non-background pixels in a region, as "l,t-r,b"
    // (exclusive right and bottom), or "none".
    std::string DrawnBox(int width, int height, TColor background) {
        // The edges start reversed, so the first drawn pixel sets all four. If right is still -1
        // after the scan, nothing was drawn.
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (PixelAt(x, y) != background) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    // One past the pixel makes the edge exclusive: columns 5 to 14 give 5 and 15,
                    // a width of 10.
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right < 0)
            return "none";
        std::ostringstream out;
        out << left << "," << top << "-" << right << "," << bottom;
        return out.str();
    }
};

TEST_F(DrawingTest, FractionalCentreIsTruncatedIntoTheBoundingRectangle) {
    form().DrawCircle(CircleAt(10.9, 10.9).Radius(5).Colour(clRed).Filled());
    // Dropping the fraction gives edges at 5 and 15. Rounding 10.9 up to 11 would give 6 and 16.
    EXPECT_EQ(DrawnBox(40, 40, clWhite), "5,5-15,15");
}

TEST_F(DrawingTest, NegativeRadiusDrawsTheSameAsItsMagnitude) {
    form().DrawCircle(CircleAt(20, 20).Radius(-6).Colour(clRed));
    // 20 - 6 and 20 + 6 are the edges 14 and 26; a negative radius merely swaps them.
    EXPECT_EQ(DrawnBox(60, 60, clWhite), "14,14-26,26");
}

TEST_F(DrawingTest, FilledCircleIsADiscAndUnfilledAnOutline) {
    form().DrawCircle(CircleAt(50, 50).Radius(20).Colour(clRed).Filled());
    // Drawn second on purpose: a brush left solid by the filled circle would fill this one too.
    form().DrawCircle(CircleAt(150, 50).Radius(20).Colour(clBlue));
    EXPECT_EQ(PixelAt(50, 50), clRed);
    EXPECT_EQ(PixelAt(150, 50), clWhite) << "an outline after a filled circle";
    EXPECT_EQ(PixelAt(130, 50), clBlue) << "left end of the outline";
}

TEST_F(DrawingTest, LeavesTheBrushClearAndThePenInTheLastColour) {
    form().DrawCircle(CircleAt(50, 50).Radius(20).Colour(clRed).Filled());
    // The clear style matters to whatever is drawn next, since a solid brush would fill it. The
    // brush still remembers its last colour.
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(form().canvas->Brush()->Color(), clRed);
    EXPECT_EQ(form().canvas->Pen()->Color(), clRed);
    form().DrawCircle(CircleAt(50, 50).Radius(30).Colour(clLime));
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(form().canvas->Pen()->Color(), clLime);
}

TEST_F(DrawingTest, DrawsOverWithoutErasing) {
    form().DrawCircle(CircleAt(50, 50).Radius(20).Colour(clRed).Filled());
    form().DrawCircle(CircleAt(50, 50).Radius(10).Colour(clBlue));
    EXPECT_EQ(PixelAt(50, 50), clRed) << "the inside of the outline keeps the old picture";
    // The outline of radius 10 passes through x = 40, inside the red disc.
    EXPECT_EQ(PixelAt(40, 50), clBlue);
}

TEST_F(DrawingTest, RepaintDrawsInListOrderLaterOnTop) {
    struct Case {
        const char* name;
        TColor first;
        TColor second;
    };
    // Both orders are tried, so the result cannot hang on the colours. The discs span x 30 to 70
    // and 50 to 90: 40 lies in the first alone, 60 in both and 80 in the second alone.
    for (const Case& c : {Case{"red then blue", clRed, clBlue}, Case{"blue then red", clBlue, clRed}}) {
        SCOPED_TRACE(c.name);
        form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(c.first).Filled(),
                          CircleAt(70, 50).Radius(20).Colour(c.second).Filled()};
        form().Refresh();
        EXPECT_EQ(PixelAt(40, 50), c.first);
        EXPECT_EQ(PixelAt(60, 50), c.second) << "the overlap";
        EXPECT_EQ(PixelAt(80, 50), c.second);
        EXPECT_EQ(form().scene.current, form().scene.circles.back()) << "each circle passes through current";
    }
}

TEST_F(DrawingTest, RepaintErasesToTheWindowColourFirst) {
    form().DrawCircle(CircleAt(50, 50).Radius(20).Colour(clRed).Filled());
    SetSceneColour(form(), clYellow);
    // With no circles left, any pixel that is not yellow would be a remnant of the red disc.
    form().scene.circles.clear();
    form().Refresh();
    EXPECT_EQ(DrawnBox(120, 120, clYellow), "none");
}

TEST_F(DrawingTest, RepaintWhileRunningShowsTheBackgroundAlone) {
    form().scene.circles = {CircleAt(50, 50).Radius(20).Colour(clRed).Filled(), CircleAt(150, 50).Radius(20).Colour(clBlue)};
    // The circles stay in the list and the flag alone hides them. Once it is cleared they fill the
    // box from 50 - 20 = 30 to 150 + 20 = 170.
    form().running = true;
    form().Refresh();
    EXPECT_EQ(DrawnBox(200, 100, clWhite), "none");
    form().running = false;
    form().Refresh();
    EXPECT_EQ(DrawnBox(200, 100, clWhite), "30,30-170,70");
}
