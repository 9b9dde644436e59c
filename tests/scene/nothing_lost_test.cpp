// A "Save" onto a file system that fills up, or into a folder that cannot be
// written: the error box names the file, the old file stays byte for byte,
// and nothing is left beside it. A small tmpfs stands in for the full disk
// and, remounted read-only, for the read-only folder, where the test may
// mount one (in a mount namespace of its own); elsewhere a full disk is not
// made (SaveFailureTest injects a failed write instead) and a read-only
// folder is one without write permission, which holds for anyone but the
// superuser.

#include "scene_window.h"

#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kOldScene = "KIRO C++v.1\r\nglobal\r\n255\r\nglobal\r\n0\r\nglobal\r\n2\r\n";

// A tmpfs of 64 KiB on a folder of the test's, visible to this process only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& where) : where_(where) {
        mounted_ = ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    std::string where_;
    bool mounted_ = false;
};

class NothingLostTest : public SceneWindowTest {
protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        target = InFolder("disk/scene.kro");
        ASSERT_EQ(::mkdir(InFolder("disk").c_str(), 0755), 0);
    }

    // More than the small file system holds once written out.
    void MakeALargeScene() {
        for (int i = 0; i < 3000; ++i)
            form().scene.circles.push_back(CircleAt(i + 0.123456789, i * 2.5).Radius(i / 7.0).Path("0123456789"));
    }

    void ExpectTheOldFileAloneAndTheError(const std::string& reason) {
        EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"Cannot create file \"" + target + "\". " + reason + "."});
        EXPECT_EQ(ReadBytes(target), kOldScene);
        EXPECT_EQ(QDir(QString::fromStdString(InFolder("disk")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"scene.kro"});
    }

    std::string target;
};

TEST_F(NothingLostTest, AFullFileSystemKeepsTheOldFile) {
    SmallFileSystem disk(InFolder("disk"));
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; SaveFailureTest fails a write by a file size limit instead";
    WriteBytes(target, kOldScene);
    MakeALargeScene();
    PressSave(target);
    ExpectTheOldFileAloneAndTheError("No space left on device");
}

TEST_F(NothingLostTest, AReadOnlyFolderKeepsTheOldFile) {
    SmallFileSystem disk(InFolder("disk"));
    WriteBytes(target, kOldScene);
    std::string reason = "Read-only file system";
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
    } else if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(InFolder("disk").c_str(), 0555), 0);
        reason = "Permission denied";
    } else {
        GTEST_SKIP() << "the superuser writes into any folder, and no tmpfs can be mounted read-only here";
    }
    MakeALargeScene();
    PressSave(target);
    ExpectTheOldFileAloneAndTheError(reason);
    ::chmod(InFolder("disk").c_str(), 0755);
}

}  // namespace
