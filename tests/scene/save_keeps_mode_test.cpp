// A saved scene reloads in the mode the scene had, for every example and
// every scene fixture: saved, reloaded, saved again, the second file is the
// first byte for byte (the numbers saved are the ones read back), and the
// reload moves the same way, with the same globals. Where the count of the saved path lines alone would
// choose the other mode, the file carries a fourth global pair naming it.

#include "scene_window.h"

#include "scene/scene_mode.h"
#include "text/exceptions.h"

#include <QDir>
#include <QFileInfo>

#include <cctype>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct SceneFile {
    std::string name;
    std::string path;
};

void PrintTo(const SceneFile& row, std::ostream* out) { *out << row.name; }

std::vector<SceneFile> SceneFiles() {
    std::vector<SceneFile> files;
    for (const auto& [folder, prefix] : {std::pair<std::string, std::string>{ORBIVANE_EXAMPLES, "example_"},
                                         {std::string(ORBIVANE_FIXTURES) + "/scene", "fixture_"}})
        for (const QString& name : QDir(QString::fromStdString(folder)).entryList({"*.kro"}, QDir::Files)) {
            std::string id = prefix + QFileInfo(name).completeBaseName().toStdString();
            for (char& c : id)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            files.push_back({id, folder + "/" + name.toStdString()});
        }
    return files;
}

class SaveKeepsModeTest : public SceneWindowTest, public ::testing::WithParamInterface<SceneFile> {};

TEST_P(SaveKeepsModeTest, ReloadsInTheSameMode) {
    // A file that does not load whole is saved as far as it loaded.
    try {
        window->LoadSceneFile(GetParam().path);
    } catch (const Exception&) {
    }
    const Scene loaded = window->scene;
    PressSave(InFolder("first.kro"));
    PressLoad(InFolder("first.kro"));
    ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(window->scene.circles.size(), loaded.circles.size());
    EXPECT_EQ(window->scene.windowColour, PlainColour(loaded.windowColour));
    EXPECT_EQ(window->scene.secondGlobal, loaded.secondGlobal);
    EXPECT_EQ(window->scene.moverCount, loaded.moverCount);
    EXPECT_EQ(window->scene.pathTotal > 3, loaded.pathTotal > 3)
        << "pathTotal " << loaded.pathTotal << " reloaded as " << window->scene.pathTotal;
    PressSave(InFolder("second.kro"));
    EXPECT_EQ(ReadBytes(InFolder("second.kro")), ReadBytes(InFolder("first.kro")));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SaveKeepsModeTest, ::testing::ValuesIn(SceneFiles()),
                         [](const auto& info) { return info.param.name; });

// The way a scene moves and the count of its saved file disagree: the pair
// decides, and files whose count agrees get none.
struct ModeCase {
    const char* name;
    std::vector<std::string> paths;  // one circle each
    std::int32_t pathTotal;
    const char* pair;  // nullptr: no fourth pair
};

void PrintTo(const ModeCase& row, std::ostream* out) { *out << row.name; }

const std::vector<ModeCase> kModeCases = {
    // Two records count 7 and then 2: path words on reload.
    {"MoverSceneWithAWordOnItsLastCircle", {"", "01"}, 2, kMoversMode},
    {"MoverSceneWithoutWords", {"", ""}, 0, nullptr},
    {"PathSceneOfManyRecords", {"0", "1", "01"}, 16, nullptr},
    // One record: only the last path's length counts.
    {"PathSceneOfOneShortWord", {"01"}, 219, kPathsMode},
    {"PathSceneOfOneLongWord", {"0101"}, 219, nullptr},
    {"MoverSceneOfOneLongWord", {"0101"}, 0, kMoversMode},
    // A path of two lines is read back as the load reads it.
    {"PathWordOverTwoLines", {"", "01\n0"}, 0, kMoversMode},
};

class ModePairTest : public SceneWindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModePairTest, TheFileCarriesTheModeWhereItsCountWouldNot) {
    const ModeCase& row = GetParam();
    window->scene.circles.clear();
    for (const std::string& path : row.paths)
        window->scene.circles.push_back(CircleAt(100, 100).Radius(20).Path(path));
    window->scene.pathTotal = row.pathTotal;
    PressSave(InFolder("scene.kro"));
    const std::string pair = row.pair ? std::string("global\r\n") + row.pair + "\r\n" : "";
    const std::string head = "KIRO C++v.1\r\nglobal\r\n16777215\r\nglobal\r\n1\r\nglobal\r\n2\r\n" + pair + "circle:";
    EXPECT_EQ(ReadBytes(InFolder("scene.kro")).substr(0, head.size()), head);

    PressLoad(InFolder("scene.kro"));
    EXPECT_EQ(window->scene.pathTotal > 3, row.pathTotal > 3) << "reloaded as " << window->scene.pathTotal;
    if (row.pair) {
        EXPECT_EQ(window->scene.globals[3], row.pair);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ModePairTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a fourth global pair does to pathTotal, and what any other text does:
// nothing.
TEST(PathTotalByModeTest, ThePairSetsTheCountAfterIt) {
    const std::string movers = kMoversMode, paths = kPathsMode, other = "Paths";
    EXPECT_EQ(PathTotalByMode(219, &movers), 0);
    EXPECT_EQ(PathTotalByMode(2, &paths), 4);
    EXPECT_EQ(PathTotalByMode(219, &paths), 219);
    EXPECT_EQ(PathTotalByMode(2, &other), 2);
    EXPECT_EQ(PathTotalByMode(2, nullptr), 2);
}

}  // namespace
