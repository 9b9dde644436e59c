/*
 * Checks on a real temporary folder that new contents reach a target at Commit and not earlier.
 * The cases go through construction, Open, Write and Commit in that order, and one leaves out
 * Commit to see the bytes dropped. The success cases run once for each kind of temporary file,
 * while the failure cases cross a table of bad targets with both kinds. A listing of the folder
 * afterwards shows whether a temporary file was left over.
 */
#include "platform/exceptions.h"
#include "platform/replacing_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Temporary = ReplacingFile::Temporary;

// Uses EXPECT because a fatal ASSERT needs a function that returns void; after a failed open the
// result is an empty string.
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
    // Hidden brings in dot files, and System brings in FIFOs and broken links, which QDir would
    // otherwise leave out. Sorting by name lets the result be compared with a fixed list.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

// lstat describes a link itself, not the file it leads to, which the S_ISLNK check relies on. The
// result includes the file type bits, so callers mask with 07777 to compare permissions.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

const char* NameOf(Temporary temporary) { return temporary == Temporary::Unnamed ? "Unnamed" : "Named"; }

// Every case runs with the unnamed file and with the named fallback.
class ReplacingFileTest : public testing::TestWithParam<Temporary> {
protected:
    std::string PathOf(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    QTemporaryDir folder_;
};

TEST_P(ReplacingFileTest, CommitReplacesTheTargetWithTheBytesWritten) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        // The inner block ends the object's life before the last checks, so the folder listing
        // also shows what the destructor leaves.
        ReplacingFile file(PathOf("scene.kro"), GetParam());
        file.Open();
        file.Write("new ", 4);
        file.Write("bytes", 5);
        // Nine bytes have been written by now, yet a reader of the target still gets the old
        // three.
        EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "new bytes");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

TEST_P(ReplacingFileTest, WithoutCommitTheTargetStaysAndNoTemporaryFileIsLeft) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        ReplacingFile file(PathOf("scene.kro"), GetParam());
        file.Open();
        file.Write("half", 4);
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

TEST_P(ReplacingFileTest, ANewFileIsCreated) {
    {
        ReplacingFile file(PathOf("new.kro"), GetParam());
        file.Open();
        file.Write("x", 1);
        file.Commit();
    }
    EXPECT_EQ(ReadAll(PathOf("new.kro")), "x");
    // umask cannot be queried without setting it, so it is set to 0 for a moment and put back at
    // once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022, for example, the new file must have mode 0666 & ~022 = 0644.
    EXPECT_EQ(ModeOf(PathOf("new.kro")) & 07777, 0666 & ~mask);
}

TEST_P(ReplacingFileTest, TheReplacedFileKeepsItsMode) {
    WriteAll(PathOf("scene.kro"), "old");
    // 0640 differs from the 0644 that a new file gets under the common mask 022, so a mode that is
    // not carried over shows up there.
    ASSERT_EQ(::chmod(PathOf("scene.kro").c_str(), 0640), 0);
    ReplacingFile file(PathOf("scene.kro"), GetParam());
    file.Open();
    file.Commit();
    EXPECT_EQ(ModeOf(PathOf("scene.kro")) & 07777, 0640u);
}

TEST_P(ReplacingFileTest, ALinkAsTargetUpdatesTheLinkedFileAndKeepsTheLink) {
    WriteAll(PathOf("real.kro"), "old");
    // The links form a chain, the first with a relative target and the second with an absolute
    // one, so both forms have to be followed.
    ASSERT_EQ(::symlink("real.kro", PathOf("link.kro").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("link.kro").c_str(), PathOf("link-to-link.kro").c_str()), 0);
    ReplacingFile file(PathOf("link-to-link.kro"), GetParam());
    file.Open();
    file.Write("new", 3);
    file.Commit();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("link.kro"))).isSymLink());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf("link-to-link.kro"))).isSymLink());
    EXPECT_EQ(ReadAll(PathOf("real.kro")), "new");
    EXPECT_EQ(FolderEntries(folder_), (QStringList{"link-to-link.kro", "link.kro", "real.kro"}));
}

TEST_P(ReplacingFileTest, ADanglingLinkGetsItsTargetCreated) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("elsewhere"));
    // The relative target counts from the link's own folder, not from the working directory of the
    // process.
    ASSERT_EQ(::symlink("elsewhere/real.kro", PathOf("link.kro").c_str()), 0);
    ReplacingFile file(PathOf("link.kro"), GetParam());
    file.Open();
    file.Write("new", 3);
    file.Commit();
    EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("link.kro"))));
    EXPECT_EQ(ReadAll(PathOf("elsewhere/real.kro")), "new");
    // Looks beside the real target as well, since a temporary file could be left there and not
    // next to the link.
    EXPECT_EQ(QDir(folder_.path() + "/elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"real.kro"});
}

// The fault this class exists for: a save killed mid-write leaves no file of
// its own behind, since the new contents have no name until they are done.
TEST(UnnamedReplacingFileTest, NothingNamedExistsBeforeTheCommit) {
    QTemporaryDir folder;
    const std::string target = folder.path().toStdString() + "/scene.kro";
    ReplacingFile file(target);
    file.Open();
    file.Write("contents", 8);
    EXPECT_EQ(FolderEntries(folder), QStringList{});
    file.Commit();
    EXPECT_EQ(FolderEntries(folder), QStringList{"scene.kro"});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacingFileTest, testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const testing::TestParamInfo<Temporary>& info) { return NameOf(info.param); });

struct FailureRow {
    const char* name;
    const char* target;  // inside the test's folder
    // Ends the expected message, after the quoted path. "Not a regular file" is no errno text; the
    // others are those of ENOENT, ENOTDIR, EISDIR and ELOOP.
    const char* reason;
};
// A failing row prints its name.
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class ReplacingFileFailureTest : public testing::TestWithParam<std::tuple<FailureRow, Temporary>> {
protected:
    std::string PathOf(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    QTemporaryDir folder_;
};

TEST_P(ReplacingFileFailureTest, NamesTheTargetAndTheSystemsReasonAndTouchesNothing) {
    const auto& [row, temporary] = GetParam();
    // Each row gets the whole set of obstacles, whichever one it aims at, so a single listing at
    // the end fits all rows.
    WriteAll(PathOf("plain"), "x");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.kro"));
    ASSERT_EQ(::mkfifo(PathOf("fifo.kro").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", PathOf("device.kro").c_str()), 0);
    ASSERT_EQ(::symlink("loop-b.kro", PathOf("loop-a.kro").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a.kro", PathOf("loop-b.kro").c_str()), 0);
    const std::string target = PathOf(row.target);
    // The test leaves open which of the steps throws; FAIL is reached when none does.
    try {
        ReplacingFile file(target, temporary);
        file.Open();
        file.Write("new", 3);
        file.Commit();
        FAIL() << "no error for " << target;
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + target + "\". " + row.reason);
    }
    // These are the six entries made above; a seventh would be a leftover temporary file.
    EXPECT_EQ(FolderEntries(folder_),
              (QStringList{"device.kro", "fifo.kro", "folder.kro", "loop-a.kro", "loop-b.kro", "plain"}));
    // Renaming a new file over a FIFO or a device would put a regular file in its place, so the
    // types are checked too.
    EXPECT_TRUE(S_ISFIFO(ModeOf(PathOf("fifo.kro"))));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplacingFileFailureTest,
    testing::Combine(testing::Values(FailureRow{"MissingFolder", "missing/scene.kro", "No such file or directory"},
                                     FailureRow{"ThroughAPlainFile", "plain/scene.kro", "Not a directory"},
                                     FailureRow{"AFolder", "folder.kro", "Is a directory"},
                                     FailureRow{"AFifo", "fifo.kro", "Not a regular file"},
                                     FailureRow{"ALinkToADevice", "device.kro", "Not a regular file"},
                                     FailureRow{"ALinkLoop", "loop-a.kro", "Too many levels of symbolic links"}),
                     testing::Values(Temporary::Unnamed, Temporary::Named)),
    [](const testing::TestParamInfo<std::tuple<FailureRow, Temporary>>& info) {
        // Both names are needed to keep the twelve cases apart, as in AFifoNamed and AFifoUnnamed.
        return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

}  // namespace
