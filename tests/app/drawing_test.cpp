#include "main_window_fixture.h"

#include <algorithm>
#include <sstream>

// DrawCircle and the repaint, read back from the window's surface.
class DrawingTest : public MainWindowTest {
protected:
    // The rectangle of non-background pixels in a region, as "l,t-r,b"
    // (exclusive right and bottom), or "none".
    std::string DrawnBox(int width, int height, TColor background) {
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (PixelAt(x, y) != background) {
                    left = std::min(left, x);
                    top = std::min(top, y);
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
    form().DrawCircle(Disc(10.9, 10.9, 5, clRed));
    EXPECT_EQ(DrawnBox(40, 40, clWhite), "5,5-15,15");
}

TEST_F(DrawingTest, NegativeRadiusDrawsTheSameAsItsMagnitude) {
    form().DrawCircle(Ring(20, 20, -6, clRed));
    EXPECT_EQ(DrawnBox(60, 60, clWhite), "14,14-26,26");
}

TEST_F(DrawingTest, FilledCircleIsADiscAndUnfilledAnOutline) {
    form().DrawCircle(Disc(50, 50, 20, clRed));
    form().DrawCircle(Ring(150, 50, 20, clBlue));
    EXPECT_EQ(PixelAt(50, 50), clRed);
    EXPECT_EQ(PixelAt(150, 50), clWhite) << "an outline after a filled circle";
    EXPECT_EQ(PixelAt(130, 50), clBlue) << "left end of the outline";
}

TEST_F(DrawingTest, LeavesTheBrushClearAndThePenInTheLastColour) {
    form().DrawCircle(Disc(50, 50, 20, clRed));
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(form().canvas->Brush()->Color(), clRed);
    EXPECT_EQ(form().canvas->Pen()->Color(), clRed);
    form().DrawCircle(Ring(50, 50, 30, clLime));
    EXPECT_EQ(form().canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(form().canvas->Pen()->Color(), clLime);
}

TEST_F(DrawingTest, DrawsOverWithoutErasing) {
    form().DrawCircle(Disc(50, 50, 20, clRed));
    form().DrawCircle(Ring(50, 50, 10, clBlue));
    EXPECT_EQ(PixelAt(50, 50), clRed) << "the inside of the outline keeps the old picture";
    EXPECT_EQ(PixelAt(40, 50), clBlue);
}

TEST_F(DrawingTest, RepaintDrawsInListOrderLaterOnTop) {
    struct Case {
        const char* name;
        TColor first;
        TColor second;
    };
    for (const Case& c : {Case{"red then blue", clRed, clBlue}, Case{"blue then red", clBlue, clRed}}) {
        SCOPED_TRACE(c.name);
        form().circles = {Disc(50, 50, 20, c.first), Disc(70, 50, 20, c.second)};
        form().Refresh();
        EXPECT_EQ(PixelAt(40, 50), c.first);
        EXPECT_EQ(PixelAt(60, 50), c.second) << "the overlap";
        EXPECT_EQ(PixelAt(80, 50), c.second);
        EXPECT_EQ(form().current, form().circles.back()) << "each circle passes through current";
    }
}

TEST_F(DrawingTest, RepaintErasesToTheWindowColourFirst) {
    form().DrawCircle(Disc(50, 50, 20, clRed));
    form().SetColor(clYellow);
    form().circles.clear();
    form().Refresh();
    EXPECT_EQ(DrawnBox(120, 120, clYellow), "none");
}

TEST_F(DrawingTest, RepaintWhileRunningShowsTheBackgroundAlone) {
    form().circles = {Disc(50, 50, 20, clRed), Ring(150, 50, 20, clBlue)};
    form().running = true;
    form().Refresh();
    EXPECT_EQ(DrawnBox(200, 100, clWhite), "none");
    form().running = false;
    form().Refresh();
    EXPECT_EQ(DrawnBox(200, 100, clWhite), "30,30-170,70");
}
