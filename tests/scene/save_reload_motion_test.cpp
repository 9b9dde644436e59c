// A scene saved and loaded back moves as it did before the save: a mover
// scene stays in mover mode although every saved record has a path line, and
// a path-word scene stays in path mode.

#include "scene_window.h"

#include <deque>
#include <ostream>
#include <string>

namespace {

constexpr int kTicks = 25;

struct ReloadCase {
    const char* name;
    const char* example;
    bool pathMode;
};

void PrintTo(const ReloadCase& row, std::ostream* out) { *out << row.name; }

class SaveReloadMotionTest : public SceneWindowTest, public ::testing::WithParamInterface<ReloadCase> {
protected:
    // "go", then the ticks; the circles they leave.
    std::deque<circle> Animate() {
        window->ToolButton1->Click();
        for (int tick = 0; tick < kTicks; ++tick)
            EXPECT_TRUE(window->Timer1->DeliverTick()) << "tick " << tick;
        window->ToolButton3->Click();
        return window->scene.circles;
    }
};

TEST_P(SaveReloadMotionTest, MovesAsBeforeTheSave) {
    const ReloadCase& row = GetParam();
    window->LoadSceneFile(std::string(ORBIVANE_EXAMPLES) + "/" + row.example);
    ASSERT_EQ(window->scene.pathTotal > 3, row.pathMode) << "pathTotal " << window->scene.pathTotal;
    const std::deque<circle> loaded = window->scene.circles;
    PressSave(InFolder("saved.kro"));
    const std::deque<circle> expected = Animate();
    ASSERT_NE(expected, loaded) << "the example moves";

    PressLoad(InFolder("saved.kro"));
    ASSERT_EQ(window->scene.circles, loaded) << "the file holds the scene as it was loaded";
    EXPECT_EQ(window->scene.pathTotal > 3, row.pathMode) << "pathTotal " << window->scene.pathTotal;
    EXPECT_EQ(Animate(), expected);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Examples, SaveReloadMotionTest,
                         ::testing::Values(ReloadCase{"MoverScene", "rings.kro", false},
                                           ReloadCase{"PathWordScene", "path-words.kro", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
