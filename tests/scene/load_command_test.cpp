// The "load" command around the reader: the dialog, a cancel, a file that
// cannot be opened, the timer, and the entry used for a file named at start.

#include "scene_window.h"
#include "support/colour_names.h"

#include "text/exceptions.h"
#include "support/file_drop.h"

#include <QDir>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <new>
#include <ostream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Copies the circles out by value, so a list taken before a load can still be compared after it.
std::vector<circle> Circles(const TForm1& form) { return {form.scene.circles.begin(), form.scene.circles.end()}; }

// Groups the tests that press "load", drop a file or name one at start. PressLoad takes the
// dialog's answer: a path, or nothing for a cancel.
class LoadCommandTest : public SceneWindowTest {
protected:
    // A scene the user already has, to see what a failed load leaves.
    void LoadTwoRecords() {
        // The ASSERT lines return from this helper only, not from the test that calls it, and they
        // need it to return void.
        PressLoad(Fixture("lf_two_records.kro"));
        ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
        ASSERT_EQ(form().scene.circles.size(), 2u);
        loaded = Circles(form());
        // Forgets this load's own dialog, so a test that presses "load" again counts just its own
        // request.
        dialogs.fileRequests.clear();
    }

    std::vector<circle> loaded;
};

TEST_F(LoadCommandTest, ShowsTheOpenDialogWithTheSceneFilterAndTheScenesAndPictures) {
    PressLoad(Fixture("lf_two_records.kro"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_FALSE(dialogs.fileRequests[0].forSaving);
    // Compared character by character, so the space before the first bar counts too.
    EXPECT_EQ(dialogs.fileRequests[0].filter, "*.kro |*.kro|Scenes and pictures|*.kro *.png *.svg *.gif");
}

TEST_F(LoadCommandTest, LeavesTheWorkingCircleAtTheLastRecord) {
    PressLoad(Fixture("lf_two_records.kro"));
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // loaded.
    ASSERT_FALSE(form().scene.circles.empty());
    EXPECT_EQ(form().scene.current, form().scene.circles.back());
}

// The timer stops although nothing is loaded, while running stays true: a cancel touches the one
// and not the other.
TEST_F(LoadCommandTest, CancelKeepsTheSceneAndStopsTheTimer) {
    LoadTwoRecords();
    form().Timer1->SetEnabled(true);
    form().running = true;

    PressLoad(std::nullopt);

    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(Circles(form()), loaded);
    // This number and the three below are what lf_two_records.kro itself gives, so they show that
    // the first load still stands.
    EXPECT_EQ(form().Color(), 16777215);
    EXPECT_EQ(form().scene.secondGlobal, 7);
    EXPECT_EQ(form().scene.moverCount, 4);
    EXPECT_EQ(form().scene.pathTotal, 8);
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_TRUE(form().running);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

struct UnopenableCase {
    std::string name;
    std::string target;  // inside the test's folder
    // The system's text for the error, without the full stop that the expected message adds.
    std::string reason;
};

std::ostream& operator<<(std::ostream& out, const UnopenableCase& row) { return out << row.name; }

// The fixture already derives from the test base, so the parameter comes in through the interface
// class alone.
class UnopenableFileTest : public LoadCommandTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableFileTest, ShowsTheReasonAndKeepsTheScene) {
    const UnopenableCase& row = GetParam();
    // Both obstacles are made for every row: a plain file used as a folder, and a folder with a
    // scene's name.
    WriteBytes(InFolder("plain"), "not a folder");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.kro"));
    LoadTwoRecords();
    // From here the window differs from its global texts. A load that applied the texts again
    // would bring back 16777215, 7 and 4 in place of teal, 99 and 99. This must come after
    // LoadTwoRecords, which sets those fields itself.
    SetSceneColour(form(), kTeal);
    form().scene.secondGlobal = 99;
    form().scene.moverCount = 99;
    form().Timer1->SetEnabled(true);
    const std::string path = InFolder(row.target);

    PressLoad(path);

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"Cannot open file \"" + path + "\". " + row.reason + "."});
    EXPECT_EQ(dialogs.ErrorTitles(), std::vector<std::string>{"Orbivane"});
    EXPECT_EQ(Circles(form()), loaded);
    // The text still holds the first load's colour while the window shows teal, so neither was
    // written.
    EXPECT_EQ(form().scene.globals[0], "16777215");
    EXPECT_EQ(form().Color(), kTeal);
    EXPECT_EQ(form().scene.secondGlobal, 99);
    EXPECT_EQ(form().scene.moverCount, 99);
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_FALSE(form().sceneFile.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenableFileTest,
                         ::testing::Values(UnopenableCase{"Missing", "missing.kro", "No such file or directory"},
                                           UnopenableCase{"Folder", "folder.kro", "Is a directory"},
                                           UnopenableCase{"UnderAPlainFile", "plain/scene.kro", "Not a directory"}),
                         [](const auto& info) { return info.param.name; });

// Reads of the file that go wrong after its first bytes: the load stops
// before the scene changes, as when the file cannot be opened.
constexpr off_t kBytesBeforeTheFault = 10;

// Takes the place of pread. The first ten bytes are real and a read from there on fails: at offset
// 4 a request for 100 bytes gives 6, and the next one, at offset 10, gives EIO.
ssize_t FailsWithEio(int fd, void* into, std::size_t count, off_t offset) {
    if (offset >= kBytesBeforeTheFault) {
        // A failed pread gives its reason through errno, and the expected message ends with the
        // text for EIO.
        errno = EIO;
        return -1;
    }
    // The offset is below the limit here, so the difference is positive and the cast cannot wrap.
    return ::pread(fd, into, std::min(count, static_cast<std::size_t>(kBytesBeforeTheFault - offset)), offset);
}

// What a file cut while it is read gives: its end before its size at the open.
ssize_t EndsEarly(int fd, void* into, std::size_t count, off_t offset) {
    // Zero is how pread reports the end of a file; it is no error and sets no errno.
    if (offset >= kBytesBeforeTheFault)
        return 0;
    return ::pread(fd, into, std::min(count, static_cast<std::size_t>(kBytesBeforeTheFault - offset)), offset);
}

// Throws on the first call, before a single byte is read.
ssize_t RunsOutOfMemory(int, void*, std::size_t, off_t) { throw std::bad_alloc(); }

struct FailedReadCase {
    std::string name;
    // Has the signature of pread and is called in its place.
    TextStream::PositionalRead read;
    std::string message;  // NAME for the file's path
};

std::ostream& operator<<(std::ostream& out, const FailedReadCase& row) { return out << row.name; }

class FailedReadTest : public LoadCommandTest, public ::testing::WithParamInterface<FailedReadCase> {};

TEST_P(FailedReadTest, ShowsTheReasonAndKeepsTheScene) {
    const FailedReadCase& row = GetParam();
    LoadTwoRecords();
    SetSceneColour(form(), kTeal);
    form().scene.secondGlobal = 99;
    form().scene.moverCount = 99;
    // The first load leaves the working circle equal to the last record, so it gets a path of its
    // own to show whether the failed load touched it.
    form().scene.current.path = "kept";
    const circle current = form().scene.current;
    form().Timer1->SetEnabled(true);
    const std::string path = InFolder("scene.kro");
    // A valid scene longer than ten bytes, so the failure can come only from the replaced read.
    WriteBytes(path, ReadBytes(Fixture("path_48.kro")));

    // Replaced after LoadTwoRecords, which needs real reads, and put back once the load has ended.
    form().sceneFile.ReadWith(row.read);
    PressLoad(path);
    form().sceneFile.ReadWith(::pread);

    std::string message = row.message;
    // The out-of-memory text names no file, so there may be nothing to replace.
    if (const std::size_t name = message.find("NAME"); name != std::string::npos)
        message.replace(name, 4, path);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{message});
    EXPECT_EQ(Circles(form()), loaded);
    EXPECT_EQ(form().scene.current, current);
    EXPECT_EQ(form().scene.pathTotal, 8);
    EXPECT_EQ(form().scene.globals[0], "16777215");
    EXPECT_EQ(form().Color(), kTeal);
    EXPECT_EQ(form().scene.secondGlobal, 99);
    EXPECT_EQ(form().scene.moverCount, 99);
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_FALSE(form().sceneFile.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FailedReadTest,
    ::testing::Values(FailedReadCase{"Eio", FailsWithEio, "Cannot read file \"NAME\". Input/output error."},
                      FailedReadCase{"Shrunk", EndsEarly, "Cannot read file \"NAME\". The file changed while it was read."},
                      FailedReadCase{"OutOfMemory", RunsOutOfMemory, "Out of memory."}),
    [](const auto& info) { return info.param.name; });

// A file named at start is loaded through the same entry, which also stops
// the timer and raises the errors that the error box then shows.
TEST_F(LoadCommandTest, FileNamedAtStartStopsTheTimerAndLoads) {
    form().Timer1->SetEnabled(true);
    // Goes straight to the form, so no dialog is asked for.
    form().LoadSceneFile(Fixture("lf_two_records.kro"));
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(form().scene.circles.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(LoadCommandTest, FileNamedAtStartThatIsMissingRaises) {
    const std::string path = InFolder("missing.kro");
    try {
        form().LoadSceneFile(path);
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        // The raised message has no full stop at its end; the text in the error box has one.
        EXPECT_EQ(error.Message(), "Cannot open file \"" + path + "\". No such file or directory");
    }
}

// A scene dropped from a file manager loads as a file chosen after "load";
// a file that cannot be opened shows in the error box.
TEST_F(LoadCommandTest, ADroppedSceneLoadsWithoutTheDialog) {
    form().Timer1->SetEnabled(true);
    EXPECT_TRUE(DropUrls(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(Fixture("lf_two_records.kro")))}));
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(form().scene.circles.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});

    const std::string missing = InFolder("missing.kro");
    // The drop is accepted even though the file does not exist; the failure shows only in the box.
    EXPECT_TRUE(DropUrls(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(missing))}));
    EXPECT_EQ(dialogs.ErrorTexts(),
              std::vector<std::string>{"Cannot open file \"" + missing + "\". No such file or directory."});
    EXPECT_EQ(form().scene.circles.size(), 2u);
}

// The dropped file starts with a scene's header line and is still refused, so its content does not
// make it a scene to drop.
TEST_F(LoadCommandTest, OtherDropsAreRefused) {
    WriteBytes(InFolder("notes.txt"), "KIRO C++v.1\n");
    EXPECT_FALSE(DropUrls(form().Widget(), {QUrl::fromLocalFile(QString::fromStdString(InFolder("notes.txt")))}));
    EXPECT_TRUE(form().scene.circles.empty());
}

}  // namespace
