#include "platform/exceptions.h"
#include "platform/replacing_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Only the target (and whatever it links to) may be in the folder afterwards.
QStringList FolderEntries(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class ReplacingFileTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    QTemporaryDir folder_;
};

TEST_F(ReplacingFileTest, CommitReplacesTheTargetWithTheBytesWritten) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        ReplacingFile file(PathOf("scene.kro"));
        file.Create();
        file.Append("new ", 4);
        file.Append("bytes", 5);
        EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "new bytes");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

TEST_F(ReplacingFileTest, WithoutCommitTheTargetStaysAndNoTemporaryFileIsLeft) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        ReplacingFile file(PathOf("scene.kro"));
        file.Create();
        file.Append("half", 4);
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

TEST_F(ReplacingFileTest, ALinkAsTargetUpdatesTheLinkedFileAndKeepsTheLink) {
    WriteAll(PathOf("real.kro"), "old");
    ASSERT_EQ(::symlink(PathOf("real.kro").c_str(), PathOf("link.kro").c_str()), 0);
    ReplacingFile file(PathOf("link.kro"));
    file.Create();
    file.Append("new", 3);
    file.Commit();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("link.kro"))).isSymLink());
    EXPECT_EQ(ReadAll(PathOf("real.kro")), "new");
}

struct FailureRow {
    const char* name;
    const char* target;  // inside the test's folder
    const char* reason;
};

class ReplacingFileFailureTest : public ReplacingFileTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(ReplacingFileFailureTest, NamesTheTargetAndTheSystemsReason) {
    WriteAll(PathOf("plain"), "x");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.kro"));
    const std::string target = PathOf(GetParam().target);
    try {
        ReplacingFile file(target);
        file.Create();
        file.Commit();
        FAIL() << "no error for " << target;
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + target + "\". " + GetParam().reason);
    }
    EXPECT_EQ(FolderEntries(folder_), (QStringList{"folder.kro", "plain"}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplacingFileFailureTest,
    testing::Values(FailureRow{"MissingFolder", "missing/scene.kro", "No such file or directory"},
                    FailureRow{"ThroughAPlainFile", "plain/scene.kro", "Not a directory"},
                    FailureRow{"AFolder", "folder.kro", "Is a directory"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

}  // namespace
