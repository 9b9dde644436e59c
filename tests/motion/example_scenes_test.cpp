// The bundled example scenes load and animate in view.

#include "motion_window.h"

#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name) { return std::string(ORBIVANE_EXAMPLES) + "/" + name; }

class ExampleScene : public WindowTest {
protected:
    // The colours shown along the middle row of the window.
    std::vector<Colour> MiddleRow() const {
        std::vector<Colour> row;
        for (int x = 0; x < window->ClientWidth(); ++x)
            row.push_back(window->Canvas()->Pixel(x, window->ClientHeight() / 2));
        return row;
    }

    // "go", then a picture that changes within a few ticks, then two full
    // turns of the examples' motion.
    void PressGoAndSeeThePictureMove() {
        window->ToolButton1->Click();
        ASSERT_TRUE(window->Timer1->DeliverTick());
        const std::vector<Colour> first = MiddleRow();
        for (int tick = 0; tick < 5; ++tick)
            ASSERT_TRUE(window->Timer1->DeliverTick());
        EXPECT_NE(MiddleRow(), first);
        for (int tick = 0; tick < 240; ++tick)
            ASSERT_TRUE(window->Timer1->DeliverTick());
    }

    void ExpectInView(const circle& c) {
        EXPECT_TRUE(IsFinite(c)) << c;
        EXPECT_GE(c.centre.x - c.radius, 0) << c;
        EXPECT_LE(c.centre.x + c.radius, window->ClientWidth()) << c;
        EXPECT_GE(c.centre.y - c.radius, 0) << c;
        EXPECT_LE(c.centre.y + c.radius, window->ClientHeight()) << c;
    }
};

// Two mirrors crossing at a small angle turn the rings about a point inside
// the window; over two full turns every circle stays in view.
TEST_F(ExampleScene, RingsTurnInViewInMoverMode) {
    window->LoadSceneFile(Example("rings.kro"));
    ASSERT_GT(window->scene.circles.size(), 20u);
    ASSERT_EQ(window->scene.moverCount, 2);
    ASSERT_LE(window->scene.pathTotal, 3);
    const std::deque<circle> loaded = window->scene.circles;

    ASSERT_NO_FATAL_FAILURE(PressGoAndSeeThePictureMove());
    for (std::size_t i = 2; i < window->scene.circles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(window->scene.circles[i] == loaded[i]);
        ExpectInView(window->scene.circles[i]);
    }
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

TEST_F(ExampleScene, PathWordsMoveTheWordedCirclesInPathMode) {
    window->LoadSceneFile(Example("path-words.kro"));
    ASSERT_GT(window->scene.pathTotal, 3);
    const std::deque<circle> loaded = window->scene.circles;

    ASSERT_NO_FATAL_FAILURE(PressGoAndSeeThePictureMove());
    for (std::size_t i = 0; i < window->scene.circles.size(); ++i) {
        SCOPED_TRACE(i);
        if (loaded[i].path.empty())
            EXPECT_EQ(window->scene.circles[i], loaded[i]);
        else
            ExpectInView(window->scene.circles[i]);
    }
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
}

}  // namespace
