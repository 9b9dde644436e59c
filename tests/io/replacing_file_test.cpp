/*
 * Drives ReplacingFile through Open, Write, WriteAt and Commit on a real file system, with real
 * links, fifos, locks and child processes, then inspects what is left on disk. A test plants files
 * in a temporary folder, saves over or beside them, and compares contents, modes and the exact
 * list of folder entries, so that a stray temporary file fails it too. Most behaviour is run
 * twice, with the unnamed and with the named temporary file. Error cases compare the whole message
 * of the thrown Exception. Two things are shared by the whole process and need care with the order
 * of calls: the umask, and the child processes that hold locks.
 */
#include "text/exceptions.h"
#include "io/replacing_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Name = ReplacingFile::Name;
using Temporary = ReplacingFile::Temporary;

// Uses EXPECT because gtest's ASSERT macros need a void function. After a failed open the result
// is an empty string, so the caller's comparison normally fails as well.
std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// A failed ASSERT returns from this helper only, and the calling test goes on. The bytes are in
// the file once the helper returns, since the QFile closes as it goes out of scope.
void WriteAll(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Only the target (and whatever it links to) may be in the folder afterwards.
QStringList FolderEntries(const QTemporaryDir& folder) {
    // Hidden brings in names that begin with a dot, as the named temporary file's does, and System
    // brings in fifos and dangling links. Without them a leftover or a planted entry would be
    // missed. The order by name lets callers compare with a literal list.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

// Uses lstat, so a link reports itself and not what it points to. The result holds the file type
// as well as the permissions: callers either mask it with 07777 or pass it to S_ISLNK and its
// like. When lstat fails the zeroed status gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// The words end up in test names, where gtest accepts only letters, digits and underscores.
const char* NameOf(Temporary temporary) { return temporary == Temporary::Unnamed ? "Unnamed" : "Named"; }

// Every case runs with the unnamed file and with the named fallback.
class ReplacingFileTest : public testing::TestWithParam<Temporary> {
protected:
    std::string PathOf(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }
    // gtest builds a new fixture for each test, so each one starts with an empty folder that is
    // deleted with the fixture.
    QTemporaryDir folder_;
};

TEST_P(ReplacingFileTest, CommitReplacesTheTargetWithTheBytesWritten) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        ReplacingFile file(PathOf("scene.kro"), Name::Chosen, GetParam());
        file.Open();
        file.Write("new ", 4);
        file.Write("bytes", 5);
        // Read while the save is still open: bytes already handed to Write must not show in the
        // target before Commit.
        EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "new bytes");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

// A container's writer fills in a size at the start once it knows it, past
// the end leaves a gap of zeros, and the next Write goes on at the end.
TEST_P(ReplacingFileTest, WriteAtOverwritesInPlaceAndWriteGoesOnAtTheEnd) {
    ReplacingFile file(PathOf("video.mp4"), Name::Chosen, GetParam());
    file.Open();
    file.Write("size????data", 12);
    // Offsets 4 to 7 hold the four question marks, so this changes no length: the file still has
    // 12 bytes, and the next Write lands at offset 12.
    file.WriteAt(4, "0012", 4);
    file.Write("!", 1);
    // The contents end at 13 here, so writing at 15 leaves bytes 13 and 14 as zeros and brings the
    // length to 15 + 3 = 18. The expected string is built with that length because a plain literal
    // would stop at the first zero.
    file.WriteAt(15, "end", 3);
    file.Commit();
    EXPECT_EQ(ReadAll(PathOf("video.mp4")), std::string("size0012data!\0\0end", 18));
}

TEST_P(ReplacingFileTest, WithoutCommitTheTargetStaysAndNoTemporaryFileIsLeft) {
    WriteAll(PathOf("scene.kro"), "old");
    {
        // The inner block matters: the object must be destroyed without a Commit before the folder
        // is looked at.
        ReplacingFile file(PathOf("scene.kro"), Name::Chosen, GetParam());
        file.Open();
        file.Write("half", 4);
    }
    EXPECT_EQ(ReadAll(PathOf("scene.kro")), "old");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"scene.kro"});
}

TEST_P(ReplacingFileTest, ANewFileIsCreated) {
    {
        ReplacingFile file(PathOf("new.kro"), Name::Chosen, GetParam());
        file.Open();
        file.Write("x", 1);
        file.Commit();
    }
    EXPECT_EQ(ReadAll(PathOf("new.kro")), "x");
    // umask() can only report the mask by setting one, so it is set to 0 and put straight back.
    // With a mask of 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(PathOf("new.kro")) & 07777, 0666 & ~mask);
}

TEST_P(ReplacingFileTest, TheReplacedFileKeepsItsMode) {
    WriteAll(PathOf("scene.kro"), "old");
    // 0640 differs from what a new file gets under the common mask 022 (0644), so there the check
    // below can pass only if the mode was taken over from the old file. Nothing is written before
    // the Commit, which must work as well.
    ASSERT_EQ(::chmod(PathOf("scene.kro").c_str(), 0640), 0);
    ReplacingFile file(PathOf("scene.kro"), Name::Chosen, GetParam());
    file.Open();
    file.Commit();
    EXPECT_EQ(ModeOf(PathOf("scene.kro")) & 07777, 0640u);
}

TEST_P(ReplacingFileTest, ALinkAsTargetUpdatesTheLinkedFileAndKeepsTheLink) {
    WriteAll(PathOf("real.kro"), "old");
    // This link is relative and the next one absolute, so the chain covers both forms. A relative
    // link counts from the folder the link is in, not from the working folder of the process.
    ASSERT_EQ(::symlink("real.kro", PathOf("link.kro").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("link.kro").c_str(), PathOf("link-to-link.kro").c_str()), 0);
    ReplacingFile file(PathOf("link-to-link.kro"), Name::Chosen, GetParam());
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
    ASSERT_EQ(::symlink("elsewhere/real.kro", PathOf("link.kro").c_str()), 0);
    ReplacingFile file(PathOf("link.kro"), Name::Chosen, GetParam());
    file.Open();
    file.Write("new", 3);
    file.Commit();
    EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("link.kro"))));
    EXPECT_EQ(ReadAll(PathOf("elsewhere/real.kro")), "new");
    // The new file belongs in the folder the link points into, so that folder is checked for
    // leftovers, not the one that holds the link.
    EXPECT_EQ(QDir(folder_.path() + "/elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"real.kro"});
}

// The fault this class exists for: a save killed mid-write leaves no file of
// its own behind, since the new contents have no name until they are done.
TEST(UnnamedReplacingFileTest, NothingNamedExistsBeforeTheCommit) {
    QTemporaryDir folder;
    const std::string target = folder.path().toStdString() + "/scene.kro";
    // Given the target alone, so this also fixes the defaults: a save that asks for nothing
    // special shows no name in the folder while it is under way.
    ReplacingFile file(target);
    file.Open();
    file.Write("contents", 8);
    EXPECT_EQ(FolderEntries(folder), QStringList{});
    file.Commit();
    EXPECT_EQ(FolderEntries(folder), QStringList{"scene.kro"});
}

// Also covers the TEST_P cases of this fixture that are defined further down, as gtest puts the
// two together only when it starts. The lambda turns the parameter into the end of the test name,
// as in ANewFileIsCreated/Named.
INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacingFileTest, testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const testing::TestParamInfo<Temporary>& info) { return NameOf(info.param); });

struct FailureRow {
    const char* name;
    const char* target;  // inside the test's folder
    // The text expected after the quoted target in the message, without a full stop.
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
    // Each row gets the same set of entries, whichever one it aims at, so a single list at the end
    // can prove that nothing was added, removed or renamed.
    WriteAll(PathOf("plain"), "x");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.kro"));
    // Opening a fifo for writing normally waits until a reader comes, and there is none here: a
    // save that simply opened its target would hang instead of failing.
    ASSERT_EQ(::mkfifo(PathOf("fifo.kro").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", PathOf("device.kro").c_str()), 0);
    // The first link dangles until the second exists, which symlink allows since it does not look
    // at the target. Together they form a loop that cannot be resolved.
    ASSERT_EQ(::symlink("loop-b.kro", PathOf("loop-a.kro").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a.kro", PathOf("loop-b.kro").c_str()), 0);
    const std::string target = PathOf(row.target);
    // The constructor is inside the try as well, so the test does not depend on which of the steps
    // reports the error.
    try {
        ReplacingFile file(target, Name::Chosen, temporary);
        file.Open();
        file.Write("new", 3);
        file.Commit();
        FAIL() << "no error for " << target;
    } catch (const Exception& error) {
        // The message carries the path as the caller gave it: for device.kro it names the link and
        // not /dev/null, and for "plain/" it keeps the slash.
        EXPECT_EQ(error.Message(), "Cannot create file \"" + target + "\". " + row.reason);
    }
    EXPECT_EQ(FolderEntries(folder_),
              (QStringList{"device.kro", "fifo.kro", "folder.kro", "loop-a.kro", "loop-b.kro", "plain"}));
    // A save that renamed its file over the target would leave a regular file here. With root's
    // rights that could even replace /dev/null, so both types are checked afterwards.
    EXPECT_TRUE(S_ISFIFO(ModeOf(PathOf("fifo.kro"))));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
}

// Combine pairs each of the ten rows with both kinds of temporary file, which gives twenty tests.
INSTANTIATE_TEST_SUITE_P(
    Targets, ReplacingFileFailureTest,
    testing::Combine(testing::Values(FailureRow{"MissingFolder", "missing/scene.kro", "No such file or directory"},
                                     FailureRow{"ThroughAPlainFile", "plain/scene.kro", "Not a directory"},
                                     FailureRow{"AFolder", "folder.kro", "Is a directory"},
                                     FailureRow{"AFifo", "fifo.kro", "Not a regular file"},
                                     FailureRow{"ALinkToADevice", "device.kro", "Not a regular file"},
                                     FailureRow{"ALinkLoop", "loop-a.kro", "Too many levels of symbolic links"},
                                     // A name ending in a slash names a folder, as the system takes it.
                                     FailureRow{"ANewNameEndingInASlash", "new.kro/", "Is a directory"},
                                     FailureRow{"AFileNameEndingInASlash", "plain/", "Is a directory"},
                                     FailureRow{"AFolderNameEndingInASlash", "folder.kro/", "Is a directory"},
                                     FailureRow{"ASlashAfterAMissingFolder", "missing/new.kro/",
                                                "No such file or directory"}),
                     testing::Values(Temporary::Unnamed, Temporary::Named)),
    [](const testing::TestParamInfo<std::tuple<FailureRow, Temporary>>& info) {
        // The row's name and the kind are joined, as in AFifoNamed, which keeps the twenty names
        // distinct.
        return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

// The umask as the system reports it, read without changing it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // A matching line reads like "Umask:", a tab and 0027. Dropping six characters removes the
    // label, stoul skips the tab, and base 8 turns the digits into 027.
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    ADD_FAILURE() << "no Umask line in /proc/self/status";
    return 0;
}

// Encoder threads create their frames at the same time: every file gets the
// mode the umask leaves, and the umask never changes on the way.
TEST(ReplacingFileThreadsTest, FilesCreatedAtOnceTakeTheUmaskWhichNeverChanges) {
    constexpr int kThreads = 16;
    constexpr int kFiles = 120;
    QTemporaryDir folder;
    // The umask belongs to the whole process, so it is set before the threads start and put back
    // after they end. With 027 a new file must have 0666 & ~027 = 0640.
    const mode_t kept = ::umask(027);
    std::atomic<bool> done{false};
    std::atomic<bool> umaskChanged{false};
    // Polls for as long as the files are being made. A creator that set the umask for a moment,
    // even to read it, could be caught here, and would also give files of other threads a wrong
    // mode.
    std::thread watcher([&] {
        while (!done)
            if (CurrentUmask() != 027)
                umaskChanged = true;
    });
    // One slot for each thread, sized before they start and not resized later, so the threads can
    // store their message without a lock. An empty string means that no error came.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Even threads use the unnamed file and odd ones the named file, eight of each, all in
            // the same folder. Each save therefore runs beside the temporary files of the others.
            const Temporary temporary = t % 2 == 0 ? Temporary::Unnamed : Temporary::Named;
            try {
                for (int i = 0; i < kFiles; ++i) {
                    ReplacingFile file(folder.filePath(QString("frame-%1-%2.png").arg(t).arg(i)).toStdString(),
                                       Name::MadeUp, temporary);
                    file.Open();
                    file.Write("x", 1);
                    file.Commit();
                }
            } catch (const Exception& error) {
                // Caught inside the thread, because an exception that leaves a thread's function
                // ends the whole program. The thread makes no more files after an error.
                failures[static_cast<std::size_t>(t)] = error.Message();
            }
        });
    // The creators are joined before done is set, so the watcher looks on until the last file is
    // finished.
    for (std::thread& thread : threads)
        thread.join();
    done = true;
    watcher.join();
    // One call does both jobs: it restores the earlier mask and returns the one in force until
    // now, which must still be 027.
    EXPECT_EQ(::umask(kept), 027u);
    EXPECT_FALSE(umaskChanged);
    EXPECT_EQ(failures, std::vector<std::string>(kThreads));

    // Wrong names are collected and not checked one at a time, so a failure prints them in one
    // list. 16 threads with 120 files each must leave 1920 names, which also rules out leftovers.
    QStringList wrongModes;
    const QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if ((ModeOf(folder.filePath(name).toStdString()) & 07777) != 0640)
            wrongModes << name;
    EXPECT_EQ(names.size(), kThreads * kFiles);
    EXPECT_EQ(wrongModes, QStringList{});
}

// A name that a command makes up (a numbered frame) is never written
// through a link: another user may have planted it in a shared folder.
TEST_P(ReplacingFileTest, AMadeUpNameThatIsALinkIsRefused) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("elsewhere"));
    WriteAll(PathOf("elsewhere/real"), "old");
    // The first link leads to an existing file and the second to a name that does not exist.
    // Following the first would change "real", following the second would create "new", and the
    // checks after the loop notice either.
    ASSERT_EQ(::symlink(PathOf("elsewhere/real").c_str(), PathOf("frame-00001.png").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("elsewhere/new").c_str(), PathOf("frame-00002.png").c_str()), 0);
    for (const std::string name : {"frame-00001.png", "frame-00002.png"}) {
        try {
            ReplacingFile file(PathOf(name), Name::MadeUp, GetParam());
            file.Open();
            file.Write("new", 3);
            file.Commit();
            ADD_FAILURE() << "no error for " << name;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Cannot create file \"" + PathOf(name) + "\". It is a symbolic link");
        }
        // The link must also still be a link: putting a regular file in its place would spare the
        // linked file but would not be a refusal.
        EXPECT_TRUE(S_ISLNK(ModeOf(PathOf(name)))) << name;
    }
    EXPECT_EQ(ReadAll(PathOf("elsewhere/real")), "old");
    EXPECT_EQ(QDir(folder_.path() + "/elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"real"});
    EXPECT_EQ(FolderEntries(folder_), (QStringList{"elsewhere", "frame-00001.png", "frame-00002.png"}));
}

TEST_P(ReplacingFileTest, AMadeUpNameReplacesAPlainFile) {
    WriteAll(PathOf("frame-00001.png"), "old");
    // Counterpart of the test above: a made-up name is refused for being a link, not for being
    // taken already.
    ReplacingFile file(PathOf("frame-00001.png"), Name::MadeUp, GetParam());
    file.Open();
    file.Write("new", 3);
    file.Commit();
    EXPECT_EQ(ReadAll(PathOf("frame-00001.png")), "new");
    EXPECT_EQ(FolderEntries(folder_), QStringList{"frame-00001.png"});
}

// Saving as root over another user's file gives it back to that user, with
// its group and mode (set-id bits included, which a change of owner clears).
TEST_P(ReplacingFileTest, TheReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    for (const mode_t mode : {mode_t{0640}, mode_t{02750}}) {
        WriteAll(PathOf("scene.kro"), "old");
        // The owner is changed before the mode because chown can clear the set-id bits: the other
        // way round, 02750 could end up as 0750 before the save even begins.
        ASSERT_EQ(::chown(PathOf("scene.kro").c_str(), 4242, 4343), 0);
        ASSERT_EQ(::chmod(PathOf("scene.kro").c_str(), mode), 0);
        ReplacingFile file(PathOf("scene.kro"), Name::Chosen, GetParam());
        file.Open();
        file.Write("new", 3);
        file.Commit();
        struct stat status {};
        ASSERT_EQ(::stat(PathOf("scene.kro").c_str(), &status), 0);
        // The mode is printed in octal on a failure, to tell which of the two rounds went wrong.
        EXPECT_EQ(status.st_uid, 4242u) << std::oct << mode;
        EXPECT_EQ(status.st_gid, 4343u) << std::oct << mode;
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ReadAll(PathOf("scene.kro")), "new");
    }
}

// The named temporary file carries the id of the process that writes it.
TEST(NamedReplacingFileTest, TheTemporaryNameCarriesTheProcessId) {
    QTemporaryDir folder;
    ReplacingFile file(folder.filePath("scene.kro").toStdString(), Name::Chosen, Temporary::Named);
    file.Open();
    // Must be read between Open and Commit, the only time the temporary name exists. The size is
    // asserted next because front() needs an entry.
    const QStringList entries = FolderEntries(folder);
    ASSERT_EQ(entries.size(), 1);
    // The anchored pattern must match the whole name: for process 1234 that is
    // ".orbivane-save-1234-" and exactly six letters or digits.
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QString("\\.orbivane-save-%1-[A-Za-z0-9]{6}").arg(::getpid())));
    EXPECT_TRUE(name.match(entries.front()).hasMatch()) << entries.front().toStdString();
    file.Commit();
    EXPECT_EQ(FolderEntries(folder), QStringList{"scene.kro"});
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // The child leaves with _exit, so it neither runs the exit handlers it copied from the test
    // program nor flushes that program's buffered output a second time. The parent's waitpid then
    // reaps it, which frees the id.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Another process holding a file as a save holds its temporary file (an
// open file description lock for writing), until the holder is destroyed.
class HeldByAnotherProcess {
public:
    // The child opens and locks the file, then sends one byte through the pipe. The parent waits
    // for that byte, so the lock is in place, or known to have failed, when the constructor
    // returns.
    explicit HeldByAnotherProcess(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            // The child opens the file itself, so the lock sits on an open file description that
            // the test process does not share. The zeroed lock covers the whole file, start 0 and
            // length 0 meaning up to the end, and leaves l_pid at 0, as F_OFD_SETLK demands.
            const int fd = ::open(path.c_str(), O_WRONLY);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            // pause() returns after a handled signal, hence the loop: the child has to keep its
            // descriptor, and with it the lock, until it is killed.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // The parent has closed its own write end by now. If the fork failed or the child died
        // before reporting, read therefore meets the end of the pipe instead of waiting for ever,
        // and held_ stays false.
        char held = 'n';
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~HeldByAnotherProcess() {
        // child_ is still -1 when the pipe or the fork failed, and kill() with -1 would signal
        // every process it is allowed to. Waiting after the kill makes sure that the child, and so
        // its lock, is gone when the destructor returns.
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    // A copy would kill and reap the same child a second time. With copying deleted there is no
    // move either, which is why the test below keeps holders behind unique_ptr.
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

// A save removes the temporary files that no save holds (those killed saves
// left) in its folder, and nothing else: not one another process holds,
// whatever id its name carries (a process of another PID namespace has ids
// of its own), no link, no folder, no name of another shape.
TEST(ReplacingFileLeftoversTest, ASaveRemovesOnlyTheTemporaryFilesThatNoSaveHolds) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    const std::string prefix = ".orbivane-save-";
    enum Kind { kFile, kHeldFile, kLink, kFolder };
    struct Planted {
        std::string name;
        Kind kind;
        bool removed;
    };
    // The first four names are well formed and unlocked, so they go, even with the id of this
    // running process or of process 1: the lock decides, not the id. The names that stay are
    // locked, are a link or a folder, or break the pattern: id 0, a minus sign, a leading zero, an
    // id too large for 64 bits, five or seven characters at the end, a dot among them, no id, or
    // no leading dot.
    const std::vector<Planted> planted = {
        {prefix + ended + "-aB3xY9", kFile, true},
        {prefix + ended + "-000000", kFile, true},
        {prefix + running + "-aB3xY9", kFile, true},
        {prefix + "1-aB3xY9", kFile, true},
        {prefix + ended + "-hElD00", kHeldFile, false},
        {prefix + running + "-hElD01", kHeldFile, false},
        {prefix + "0-aB3xY9", kFile, false},
        {prefix + "-" + ended + "-aB3xY9", kFile, false},
        {prefix + "0" + ended + "-aB3xY9", kFile, false},
        {prefix + "99999999999999999999-aB3xY9", kFile, false},
        {prefix + ended + "-aB3xY", kFile, false},
        {prefix + ended + "-aB3xY9z", kFile, false},
        {prefix + ended + "-aB3.Y9", kFile, false},
        {prefix + "aB3xY9", kFile, false},
        {prefix.substr(1) + ended + "-aB3xY9", kFile, false},
        {prefix + ended + "-lInK00", kLink, false},
        {prefix + ended + "-f0lder", kFolder, false},
    };
    // Lies in a different folder, so that following the planted link would show as a changed or
    // missing file outside the one being cleaned.
    const std::string outside = elsewhere.filePath("outside").toStdString();
    WriteAll(outside, "outside");
    // Lives to the end of the test, so the locks are held during the whole save.
    std::vector<std::unique_ptr<HeldByAnotherProcess>> holders;
    for (const Planted& p : planted) {
        const std::string path = folder.filePath(QString::fromStdString(p.name)).toStdString();
        if (p.kind == kFile || p.kind == kHeldFile)
            WriteAll(path, "leftover");
        if (p.kind == kHeldFile) {
            // The file has to be written first, since the child opens it without creating it.
            // Without the lock the row would prove nothing, so a failed one ends the test.
            holders.push_back(std::make_unique<HeldByAnotherProcess>(path));
            ASSERT_TRUE(holders.back()->Held()) << p.name;
        }
        if (p.kind == kLink) {
            ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
        }
        if (p.kind == kFolder) {
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        }
    }
    ReplacingFile file(folder.filePath("scene.kro").toStdString());
    file.Open();
    file.Commit();

    QStringList expected{"scene.kro"};
    for (const Planted& p : planted)
        if (!p.removed)
            expected << QString::fromStdString(p.name);
    expected.sort();
    EXPECT_EQ(FolderEntries(folder), expected);
    EXPECT_EQ(ReadAll(outside), "outside");
}

// Two saves under way in one folder at once, of this process or another:
// each one's clean-up leaves the other's temporary file, and both land.
TEST_P(ReplacingFileTest, ASaveUnderWaySurvivesAnotherSavesCleanUp) {
    QTemporaryDir folder;
    const std::string first = folder.filePath("first.kro").toStdString();
    const std::string second = folder.filePath("second.kro").toStdString();
    ReplacingFile underWay(first, Name::Chosen, GetParam());
    underWay.Open();
    underWay.Write("first", 5);
    // A complete second save runs while the first is open with bytes in it. Its clean-up meets the
    // first one's temporary file, which in the named case has a name that fits the pattern.
    WriteWholeFile(second, "second");
    underWay.Commit();
    EXPECT_EQ(ReadAll(first), "first");
    EXPECT_EQ(ReadAll(second), "second");
    EXPECT_EQ(FolderEntries(folder), (QStringList{"first.kro", "second.kro"}));
}

// The kernel's rule for links in shared folders such as /tmp, which the file
// applies itself since it follows links itself: a link in a sticky folder
// that everyone may write is followed only when it belongs to the follower
// or to the folder's owner.
struct StickyRow {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    bool linkOfAnotherUser;  // else the process's own
    bool followed;
};
void PrintTo(const StickyRow& row, std::ostream* out) { *out << row.name; }

class StickyFolderLinkTest : public testing::TestWithParam<StickyRow> {};

// A bare number is enough, since chown does not need an account with that id.
constexpr uid_t kAnotherUser = 4242;

TEST_P(StickyFolderLinkTest, AChosenLinkIsFollowedUnlessPlantedByAnotherUserInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const StickyRow& row = GetParam();
    QTemporaryDir folder;
    const std::string shared = folder.filePath("shared").toStdString();
    const std::string real = folder.filePath("real.kro").toStdString();
    const std::string link = shared + "/link.kro";
    // mkdir's mode passes through the umask, so the real mode, sticky bit included, is set by
    // chmod once the owner is in place.
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), row.folderMode), 0);
    WriteAll(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const uid_t linkOwner = row.linkOfAnotherUser ? kAnotherUser : ::geteuid();
    // lchown changes the link itself. chown would follow it and give real.kro away, leaving the
    // link with its old owner.
    ASSERT_EQ(::lchown(link.c_str(), linkOwner, linkOwner), 0);

    // Stays empty when the save succeeds, so one comparison below covers both outcomes.
    std::string message;
    try {
        ReplacingFile file(link);
        file.Open();
        file.Write("new", 3);
        file.Commit();
    } catch (const Exception& error) {
        message = error.Message();
    }
    EXPECT_EQ(message, row.followed ? "" : "Cannot create file \"" + link + "\". It is a symbolic link");
    EXPECT_EQ(ReadAll(real), row.followed ? "new" : "old");
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(QDir(QString::fromStdString(shared)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                             QDir::NoDotAndDotDot),
              QStringList{"link.kro"});
}

// The follower is root, as the test is skipped otherwise. In the first row the link's owner, 4242,
// is neither the follower nor the folder's owner, 0, so it is refused. The next two rows meet one
// of the two conditions each. The last two lack the sticky bit or write access for everyone, so
// the rule does not apply and the link is followed.
INSTANTIATE_TEST_SUITE_P(
    Folders, StickyFolderLinkTest,
    testing::Values(StickyRow{"AnotherUsersLinkInAStickySharedFolder", 01777, 0, true, false},
                    StickyRow{"OwnLinkInAStickySharedFolder", 01777, kAnotherUser, false, true},
                    StickyRow{"TheFolderOwnersLinkInAStickySharedFolder", 01777, kAnotherUser, true, true},
                    StickyRow{"AnotherUsersLinkInAPlainSharedFolder", 0777, 0, true, true},
                    StickyRow{"AnotherUsersLinkInAStickyFolderOnlyItsGroupWrites", 01775, 0, true, true}),
    [](const testing::TestParamInfo<StickyRow>& info) { return std::string(info.param.name); });

}  // namespace
