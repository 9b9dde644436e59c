// The batch tool killed (SIGKILL) at random points while it saves a large
// scene over an older file, a hundred times: each time the target holds the
// old bytes or the whole new file. A kill between naming the new file and
// the rename may leave its temporary file, named with the killed process's
// id; the next save in the folder removes it.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr int kKills = 100;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string LargeScene() {
    std::string scene = "KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\n";
    for (int i = 0; i < 60000; ++i) {
        scene += "circle:\n" + std::to_string(i % 97 + 0.123456789) + "\n" + std::to_string(i * 0.731) + "\n" +
                 std::to_string(i * 1.37) + "\n255\n0\n0123456789\n";
    }
    return scene;
}

class KilledSaveTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkdir("saves"));
        scene_ = Path("large.kro");
        WriteBytes(scene_, LargeScene());
    }

    std::string Path(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }

    // Starts the tool on the script, read from a file so that it runs while
    // this process sleeps; the caller waits or kills.
    void Start(QProcess& batch, const std::string& script) const {
        const std::string scriptPath = Path("script");
        WriteBytes(scriptPath, script);
        batch.setWorkingDirectory(folder_.path());
        batch.start(ORBIVANE_BATCH, {QString::fromStdString(scriptPath)});
        ASSERT_TRUE(batch.waitForStarted(120000)) << batch.errorString().toStdString();
    }

    // How long a run of the script takes, in milliseconds.
    qint64 TimeOf(const std::string& script) const {
        QElapsedTimer clock;
        clock.start();
        QProcess batch;
        Start(batch, script);
        EXPECT_TRUE(batch.waitForFinished(60000));
        EXPECT_EQ(batch.readAllStandardError().toStdString(), "");
        return clock.elapsed();
    }

    // What is in the saves' folder beside the target.
    QStringList Beside() const {
        QStringList entries = QDir(folder_.filePath("saves"))
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.removeAll("scene.kro");
        return entries;
    }

    QTemporaryDir folder_;
    std::string scene_;
};

TEST_F(KilledSaveTest, TheTargetIsOldOrNewAndTheNextSaveRemovesWhatAKillLeft) {
    const std::string target = Path("saves/scene.kro");
    const std::string load = "load " + scene_ + "\n";
    const std::string save = load + "save " + target + "\n";

    // The new contents, from a save that nobody kills.
    const qint64 loading = TimeOf(load);
    const qint64 saving = TimeOf(save);
    const std::string newBytes = ReadBytes(target);
    ASSERT_GT(newBytes.size(), 1000000u);
    const std::string oldBytes = "KIRO C++v.1\r\nglobal\r\n255\r\n";

    // Kills fall from the end of the load to past the end of the save. On a
    // busy machine the load alone may have taken longer than the load and
    // the save, and the range must still run upward.
    std::mt19937 random(12345);
    const qint64 earliest = loading * 9 / 10;
    std::uniform_int_distribution<qint64> delay(earliest, std::max(earliest, saving) + saving / 10);
    std::set<qint64> killed;
    int oldKept = 0;
    int newWritten = 0;
    int leftOver = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        WriteBytes(target, oldBytes);
        QProcess batch;
        Start(batch, save);
        killed.insert(batch.processId());
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        batch.kill();
        ASSERT_TRUE(batch.waitForFinished(60000));

        const std::string bytes = ReadBytes(target);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << "kill " << kill << ": " << bytes.size() << " bytes";
        (bytes == oldBytes ? oldKept : newWritten) += 1;
        const QStringList beside = Beside();
        for (const QString& name : beside) {
            static const QRegularExpression leftover(
                QRegularExpression::anchoredPattern("\\.orbivane-save-([0-9]+)-[A-Za-z0-9]{6}"));
            const QRegularExpressionMatch match = leftover.match(name);
            const std::string text = name.toStdString();
            ASSERT_TRUE(match.hasMatch()) << "kill " << kill << ": " << text;
            EXPECT_EQ(killed.count(match.captured(1).toLongLong()), 1u) << "kill " << kill << ": " << text;
        }
        if (!beside.isEmpty()) {
            ++leftOver;
            TimeOf(save);
            ASSERT_EQ(Beside().join(", ").toStdString(), "") << "after the save that followed kill " << kill;
        }
    }
    TimeOf(save);
    EXPECT_EQ(Beside().join(", ").toStdString(), "");
    std::cout << "load " << loading << " ms, load and save " << saving << " ms; " << oldKept
              << " kills kept the old file, " << newWritten << " came after the save, " << leftOver
              << " left a temporary file" << std::endl;
}

}  // namespace
