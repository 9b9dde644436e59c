/*
 * Checks which folder and file name the scene dialogs start from. The first test builds a
 * temporary install tree and calls ExamplesFolder directly; the window tests click the load and
 * save buttons through Asked, which hands back the request that the dialog received. Within a
 * window test the steps build on one another, because each load or save that succeeds moves the
 * starting point for the dialogs after it. The scene may arrive by a drop, a dialog or a direct
 * call.
 */
#include "app/scene_folders.h"

#include "support/file_drop.h"
#include "support/window_fixture.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Before any scene: the installed examples beside the program, else the
// source tree's, else the current folder.
TEST(ExamplesFolderTest, PrefersTheInstalledExamplesThenTheSourceTree) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const fs::path prefix = root.path().toStdString();
    const fs::path bin = prefix / "bin";
    const fs::path installed = prefix / "share" / "orbivane" / "examples";
    const fs::path source = prefix / "src" / "examples";
    fs::create_directories(bin);
    fs::create_directories(source);

    EXPECT_EQ(ExamplesFolder(bin.string(), source.string()), source.string()) << "run from the build tree";
    EXPECT_EQ(ExamplesFolder(bin.string(), (prefix / "gone").string()), "") << "neither: the current folder";
    EXPECT_EQ(ExamplesFolder(bin.string(), ""), "");

    // Created only now, because the installed folder wins as soon as it exists and the checks
    // above need it absent.
    fs::create_directories(installed);
    EXPECT_EQ(ExamplesFolder(bin.string(), source.string()), installed.string());
    EXPECT_EQ(ExamplesFolder((bin / "").string(), ""), installed.string()) << "a folder ending in a slash";
}

// The file dialogs start from the scene last loaded or saved: Open in its
// folder, Save As with its name.
class SceneFoldersTest : public WindowTest {
protected:
    void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

    // What the next "load" (or "Save") opened its dialog with; the dialog is
    // answered with the answer, or cancelled.
    FileRequest Asked(TControl* button, std::optional<std::string> answer = std::nullopt) {
        // Earlier requests are cleared so that the count below covers this click alone. That count
        // uses EXPECT because ASSERT cannot be used in a function that returns a value; an empty
        // request is returned if no dialog opened.
        dialogs.fileRequests.clear();
        dialogs.fileAnswers = {answer};
        Click(button);
        EXPECT_EQ(dialogs.fileRequests.size(), 1u);
        return dialogs.fileRequests.empty() ? FileRequest{} : dialogs.fileRequests.back();
    }

    // Normalised so that the path compares equal as text even if the build supplies it with dot
    // segments.
    static std::string Examples() { return fs::path(ORBIVANE_EXAMPLES).lexically_normal().string(); }
};

TEST_F(SceneFoldersTest, BeforeAnySceneOpenStartsInTheExamples) {
    const FileRequest open = Asked(form().ToolButton4);
    EXPECT_EQ(open.initialDir, Examples()) << "the test runs from the build tree";
    EXPECT_EQ(open.fileName, "");
    const FileRequest save = Asked(form().Button5);
    EXPECT_EQ(save.fileName, "") << "no scene, no name";
}

TEST_F(SceneFoldersTest, AfterALoadBothStartFromTheScene) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string rings = Examples() + "/rings.kro";
    ASSERT_TRUE(DropUrls(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(rings))}));
    const FileRequest afterDrop = Asked(form().ToolButton4);
    EXPECT_EQ(afterDrop.initialDir, Examples());
    EXPECT_EQ(afterDrop.fileName, rings);
    const FileRequest saveAs = Asked(form().Button5);
    EXPECT_EQ(saveAs.fileName, rings) << "Save As starts with the scene's name";

    // Saved elsewhere: the next Open starts there, Save As with the new name.
    const std::string saved = folder.path().toStdString() + "/copy.kro";
    Asked(form().Button5, saved);
    const FileRequest afterSave = Asked(form().ToolButton4);
    EXPECT_EQ(afterSave.initialDir, folder.path().toStdString());
    EXPECT_EQ(afterSave.fileName, saved);
    EXPECT_EQ(Asked(form().Button5).fileName, saved);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

TEST_F(SceneFoldersTest, ALoadThroughTheDialogAndARelativeNameCountToo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path scene = fs::path(folder.path().toStdString()) / "sub" / "one.kro";
    fs::create_directories(scene.parent_path());
    fs::copy_file(Examples() + "/rings.kro", scene);
    Asked(form().ToolButton4, scene.string());
    EXPECT_EQ(Asked(form().ToolButton4).initialDir, scene.parent_path().string());
    EXPECT_EQ(Asked(form().Button5).fileName, scene.string());

    // A name relative to the current folder, as on the command line.
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the load.
    // Doing so before the check also proves that the name was made absolute while loading: a
    // stored "sub/one.kro" would not equal the full path.
    fs::current_path(scene.parent_path().parent_path());
    form().LoadSceneFile("sub/one.kro");
    fs::current_path(before);
    EXPECT_EQ(Asked(form().Button5).fileName, scene.string());
}

TEST_F(SceneFoldersTest, AFileThatCannotBeOpenedChangesNothing) {
    // The failed load shows one error box, and the dialogs after it must still start as if no
    // scene had been opened.
    Asked(form().ToolButton4, "/nonexistent/folder/missing.kro");
    EXPECT_EQ(dialogs.ErrorTexts().size(), 1u);
    const FileRequest open = Asked(form().ToolButton4);
    EXPECT_EQ(open.initialDir, Examples());
    EXPECT_EQ(Asked(form().Button5).fileName, "");
}

}  // namespace
