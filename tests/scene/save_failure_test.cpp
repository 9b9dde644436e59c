// A "Save" that cannot create or write its file: the error box names the file
// and the system's reason, whatever stood under that name is left as it was,
// and no temporary file stays behind.

#include "scene_window.h"
#include "support/file_size_limit.h"

#include <QDir>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct FailedSaveCase {
    std::string name;
    std::string target;  // inside the test's folder
    std::string reason;
    bool limitFileSize;
};

std::ostream& operator<<(std::ostream& out, const FailedSaveCase& row) { return out << row.name; }

const std::string kOldScene = "KIRO C++v.1\r\nglobal\r\n255\r\n";

class SaveFailureTest : public SceneWindowTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(SaveFailureTest, KeepsWhatWasThere) {
    const FailedSaveCase& row = GetParam();
    WriteBytes(InFolder("plain"), "not a folder");
    WriteBytes(InFolder("old.kro"), kOldScene);
    ASSERT_TRUE(QDir(folder.path()).mkpath("folder.kro"));
    WriteBytes(InFolder("folder.kro/inner"), "inside");
    ASSERT_EQ(::mkfifo(InFolder("fifo.kro").c_str(), 0644), 0);
    for (int i = 0; i < 200; ++i)
        form().scene.circles.push_back(circle(i, i, i));
    const std::string path = InFolder(row.target);

    if (row.limitFileSize) {
        FileSizeLimit limit(64);
        PressSave(path);
    } else {
        PressSave(path);
    }

    EXPECT_EQ(dialogs.ErrorTexts(),
              std::vector<std::string>{"Cannot create file \"" + path + "\". " + row.reason + "."});
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"fifo.kro", "folder.kro", "old.kro", "plain"}));
    EXPECT_EQ(QDir(folder.path() + "/folder.kro").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"inner"});
    EXPECT_EQ(ReadBytes(InFolder("old.kro")), kOldScene);
    EXPECT_EQ(ReadBytes(InFolder("plain")), "not a folder");
    EXPECT_EQ(ReadBytes(InFolder("folder.kro/inner")), "inside");
    struct stat status {};
    ASSERT_EQ(::lstat(InFolder("fifo.kro").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The records are formatted and written wave by wave; a write that fails
// while later records are being formatted ends the save the same way.
class LargeSaveFailureTest : public SceneWindowTest {};

TEST_F(LargeSaveFailureTest, AWriteFailingDeepInTheSceneKeepsWhatWasThere) {
    WriteBytes(InFolder("old.kro"), kOldScene);
    for (int i = 0; i < 300000; ++i)
        form().scene.circles.push_back(CircleAt(i + 0.123456789, i * 2.5).Radius(i / 7.0).Path("0123456789"));
    const std::string path = InFolder("old.kro");
    {
        FileSizeLimit limit(12 << 20);
        PressSave(path);
    }
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"Cannot create file \"" + path + "\". File too large."});
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.kro"});
    EXPECT_EQ(ReadBytes(path), kOldScene);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailureTest,
    ::testing::Values(FailedSaveCase{"FolderThatDoesNotExist", "missing/scene.kro", "No such file or directory", false},
                      FailedSaveCase{"UnderAPlainFile", "plain/scene.kro", "Not a directory", false},
                      FailedSaveCase{"NameOfAFolder", "folder.kro", "Is a directory", false},
                      FailedSaveCase{"NameOfAFifo", "fifo.kro", "Not a regular file", false},
                      FailedSaveCase{"WriteFailsOverAnExistingFile", "old.kro", "File too large", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
