// A scene depends only on its file: a file whose records have no path lines
// loads the same whatever was loaded or done before, by the line reader and
// by the plain runs alike.

#include "threads/worker_pool.h"
#include "scene_window.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name) { return std::string(ORBIVANE_EXAMPLES) + "/" + name; }

struct EarlierCase {
    // Becomes the test's suffix through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits or underscores.
    std::string name;
    std::function<void(SceneWindowTest&, TForm1&)> steps;
};

// GoogleTest prints a failing parameter through this operator; without it the row would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const EarlierCase& row) { return out << row.name; }

// A copy of the scene taken right after a load, so that the first result survives the steps and
// the second load and can be compared with it.
struct Loaded {
    std::vector<circle> circles;
    circle current;
    std::int32_t pathTotal;
};

class EarlierStateTest : public SceneWindowTest, public ::testing::WithParamInterface<EarlierCase> {
protected:
    // The file without path lines, read with `reading` from where the
    // window stands.
    Loaded LoadWithoutPathLines(FastPath reading) {
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and so compiles
        // only in a void function.
        EXPECT_TRUE(form().sceneFile.OpenRead(Example("rings.kro"), WorkerPool::Shared())) << form().sceneFile.ErrorText();
        form().LoadOpenSceneFile(reading);
        return {{form().scene.circles.begin(), form().scene.circles.end()}, form().scene.current, form().scene.pathTotal};
    }

    void LoadExample(const std::string& name) {
        PressLoad(Example(name));
        ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{}) << name;
    }
};

TEST_P(EarlierStateTest, DoesNotChangeTheScene) {
    // One form serves all three passes, so from the second pass on even the first load starts from
    // what the earlier steps left.
    for (const FastPath reading : {FastPath{}, FastPath{true, 64}, kWithoutFastPath}) {
        SCOPED_TRACE(reading.enabled ? "plain runs of " + std::to_string(reading.bytesPerPart) : "line by line");
        const Loaded fresh = LoadWithoutPathLines(reading);
        // Two empty lists would compare equal, and the path loop would check nothing.
        ASSERT_GT(fresh.circles.size(), 2u);
        GetParam().steps(*this, form());
        const Loaded after = LoadWithoutPathLines(reading);
        EXPECT_EQ(after.circles, fresh.circles);
        EXPECT_EQ(after.current, fresh.current);
        EXPECT_EQ(after.pathTotal, fresh.pathTotal);
        // Equality alone would miss a stale path that both loads picked up, so the paths are also
        // checked against a fixed value.
        for (const circle& c : after.circles)
            ASSERT_EQ(c.path, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EarlierStateTest,
    ::testing::Values(
        EarlierCase{"LoadOfPathWords", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("path-words.kro"));
                    }},
        EarlierCase{"LoadOfBrushSeed", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("brush-seed.kro"));
                    }},
        EarlierCase{"LoadOfHiddenMirrors", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("hidden-mirrors.kro"));
                    }},
        EarlierCase{"BrushPlus", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("brush-seed.kro"));
                        form.Button4->Click();
                    }},
        EarlierCase{"Path", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("path-words.kro"));
                        form.Button3->Click();
                    }},
        EarlierCase{"TicksAlongPathWords", [](SceneWindowTest&, TForm1& form) {
                        form.LoadSceneFile(Example("path-words.kro"));
                        form.ToolButton1->Click();
                        // Calls the handler directly, three times between the two button clicks,
                        // without waiting for a timer.
                        for (int tick = 0; tick < 3; ++tick)
                            form.TimeMoving(nullptr);
                        form.ToolButton3->Click();
                    }},
        EarlierCase{"AWorkingCircleWithAPath", [](SceneWindowTest&, TForm1& form) {
                        // No file is involved here: the path is set on the working circle itself,
                        // and the comparison of current shows whether it outlives the next load.
                        form.scene.current.path = "0123";
                    }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
