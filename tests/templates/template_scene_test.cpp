// A template's scene is what a load of a file of its circles leaves: the
// create event's defaults, mover mode, and the global texts a save writes.

#include "templates/template_scene.h"

#include "support/colour_names.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateScene, IsTheStartingSceneWithTheCirclesMoversAndGlobalsOfAFile) {
    std::deque<circle> circles{circle(1, 2, 3), circle(4, 5, 6), circle(7, 8, 9), circle(1, 1, 1), circle(2, 2, 2)};
    const Scene scene = TemplateScene(circles, 4, kRed);
    EXPECT_EQ(scene.circles, circles);
    EXPECT_EQ(scene.moverCount, 4);
    EXPECT_EQ(scene.windowColour, kRed);
    EXPECT_EQ(scene.globals[0], std::to_string(kRed));
    EXPECT_EQ(scene.globals[1], "1");
    EXPECT_EQ(scene.globals[2], "4");
    EXPECT_EQ(scene.pathTotal, 0);

    Scene expected = StartingScene();
    expected.circles = circles;
    expected.moverCount = 4;
    expected.windowColour = kRed;
    expected.globals[0] = scene.globals[0];
    expected.globals[1] = "1";
    expected.globals[2] = "4";
    EXPECT_EQ(FirstDifferentField(scene, expected), "");
}

// A system colour is written by a save as the plain colour it stands for.
TEST(TemplateScene, WritesASystemWindowColourAsItsPlainColour) {
    const Scene scene = TemplateScene({}, 2, SystemColour(5));
    EXPECT_EQ(scene.windowColour, SystemColour(5));
    EXPECT_EQ(scene.globals[0], std::to_string(PlainColour(SystemColour(5))));
    EXPECT_EQ(scene.globals[2], "2");
}

}  // namespace
