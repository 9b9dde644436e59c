// "Save": the exact bytes written for known scenes, and what the command
// leaves in the window and the folder.

#include "scene_window.h"
#include "support/colour_names.h"

#include "values/colour.h"
#include "text/conversions.h"

#include <ostream>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

struct SaveCase {
    std::string name;
    char separator;
    Colour windowColour;
    std::int16_t secondGlobal;
    std::int32_t moverCount;
    std::int32_t pathTotal;
    std::vector<circle> circles;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const SaveCase& row) { return out << row.name; }

// Values picked for their texts: 0.00001 becomes 1E-5, 1e15 becomes 1E15, and the long radius is
// cut to 15 significant digits, 123456789.123457. The file puts the radius before x and y, so the
// first circle is written as 100, 0.5, -0.25. The second has no path and still gets an empty path
// line.
const std::vector<circle> kNumberScene = {
    CircleAt(0.5, -0.25).Radius(100).Colour(255).Filled().Path("012"),
    CircleAt(0.00001, 1e15).Radius(0.0001).Colour(-1),
    CircleAt(0, -3).Radius(123456789.123456789).Colour(16777215).Filled().Path("n01"),
};

// A pathTotal of 0 together with circles that carry paths adds a fourth pair, "global" and
// "movers", before the first record. The same circles with 17, or an empty list with 0, are
// written without it.
const std::vector<SaveCase> kSaveCases = {
    {"EmptyListGivesSevenLines", '.', kWhite, 1, 2, 0, {},
     "KIRO C++v.1\r\nglobal\r\n16777215\r\nglobal\r\n1\r\nglobal\r\n2\r\n"},
    // Path words, as the reload's count of 17 gives them.
    {"NumberTextsWithPoint", '.', kWhite, -25536, 4, 17, kNumberScene,
     "KIRO C++v.1\r\nglobal\r\n16777215\r\nglobal\r\n-25536\r\nglobal\r\n4\r\n"
     "circle:\r\n100\r\n0.5\r\n-0.25\r\n255\r\n-1\r\n012\r\n"
     "circle:\r\n0.0001\r\n1E-5\r\n1E15\r\n-1\r\n0\r\n\r\n"
     "circle:\r\n123456789.123457\r\n0\r\n-3\r\n16777215\r\n-1\r\nn01\r\n"},
    {"NumberTextsWithComma", ',', kWhite, -25536, 4, 17, kNumberScene,
     "KIRO C++v.1\r\nglobal\r\n16777215\r\nglobal\r\n-25536\r\nglobal\r\n4\r\n"
     "circle:\r\n100\r\n0,5\r\n-0,25\r\n255\r\n-1\r\n012\r\n"
     "circle:\r\n0,0001\r\n1E-5\r\n1E15\r\n-1\r\n0\r\n\r\n"
     "circle:\r\n123456789,123457\r\n0\r\n-3\r\n16777215\r\n-1\r\nn01\r\n"},
    // The button face of the desktop scheme, 0xF0F0F0.
    {"SystemWindowColourAsItsRgbValue", '.', kButtonFace, 1, 2, 0, {},
     "KIRO C++v.1\r\nglobal\r\n15790320\r\nglobal\r\n1\r\nglobal\r\n2\r\n"},
    // The same circles moving by the movers: the reload would run their words.
    {"MoverSceneWithWordsNamesItsMode", '.', kWhite, 1, 2, 0, kNumberScene,
     "KIRO C++v.1\r\nglobal\r\n16777215\r\nglobal\r\n1\r\nglobal\r\n2\r\nglobal\r\nmovers\r\n"
     "circle:\r\n100\r\n0.5\r\n-0.25\r\n255\r\n-1\r\n012\r\n"
     "circle:\r\n0.0001\r\n1E-5\r\n1E15\r\n-1\r\n0\r\n\r\n"
     "circle:\r\n123456789.123457\r\n0\r\n-3\r\n16777215\r\n-1\r\nn01\r\n"},
};

class SaveBytesTest : public SceneWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveBytesTest, WritesExactly) {
    const SaveCase& row = GetParam();
    SetDecimalSeparator(row.separator);
    SetSceneColour(form(), row.windowColour);
    form().scene.secondGlobal = row.secondGlobal;
    form().scene.moverCount = row.moverCount;
    form().scene.pathTotal = row.pathTotal;
    form().scene.circles.assign(row.circles.begin(), row.circles.end());
    const std::string path = InFolder("scene.kro");

    PressSave(path);

    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(path), row.bytes);
    // The saved file must be the only entry, so a temporary file left behind would fail here.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scene.kro"});
    // Saving must not change the list it writes, neither its values nor its order.
    EXPECT_EQ(std::vector<circle>(form().scene.circles.begin(), form().scene.circles.end()), row.circles);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SaveBytesTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return info.param.name; });

class SaveCommandTest : public SceneWindowTest {};

TEST_F(SaveCommandTest, SetsUpTheSaveDialog) {
    PressSave(std::nullopt);
    // Stops the test here if no dialog was opened, since the next line takes the first request.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileRequest& request = dialogs.fileRequests[0];
    EXPECT_TRUE(request.forSaving);
    EXPECT_EQ(request.filter, "*.kro |*.kro");
    EXPECT_EQ(request.defaultExt, "kro");
    EXPECT_TRUE(request.options & ofOverwritePrompt) << request;
}

TEST_F(SaveCommandTest, CancelWritesNothingAndStopsTheTimer) {
    form().scene.circles.push_back(CircleAt(2, 3).Radius(1).Colour(4).Path("5"));
    form().Timer1->SetEnabled(true);
    form().running = true;
    PressSave(std::nullopt);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
    // The timer goes off although nothing was saved, while running stays true: cancelling does not
    // reset the one along with the other.
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_TRUE(form().running);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
}

TEST_F(SaveCommandTest, LeavesACopyOfTheLastCircleInTheWorkingCircle) {
    form().scene.circles = {CircleAt(2, 3).Radius(1).Colour(4).Path("5"),
                      CircleAt(7, 8).Radius(6).Colour(9).Filled().Path("01")};
    form().Timer1->SetEnabled(true);
    PressSave(InFolder("scene.kro"));
    // The working circle is overwritten by a save; with two circles in the list it ends up equal
    // to the second.
    EXPECT_EQ(form().scene.current, CircleAt(7, 8).Radius(6).Colour(9).Filled().Path("01"));
    EXPECT_FALSE(form().Timer1->Enabled());
}

TEST_F(SaveCommandTest, EmptyListLeavesTheWorkingCircle) {
    form().scene.current = CircleAt(7, 8).Radius(6).Colour(9).Filled().Path("01");
    PressSave(InFolder("scene.kro"));
    // With no circle to copy, the working circle must keep its earlier value rather than be
    // cleared.
    EXPECT_EQ(form().scene.current, CircleAt(7, 8).Radius(6).Colour(9).Filled().Path("01"));
}

TEST_F(SaveCommandTest, NameWithoutExtensionGetsKro) {
    PressSave(InFolder("scene"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scene.kro"});
}

TEST_F(SaveCommandTest, ReplacingAFileIsAskedFirst) {
    const std::string path = InFolder("scene.kro");
    WriteBytes(path, "old bytes");

    dialogs.overwriteAnswer = false;
    PressSave(path);
    // One question for one press, naming the full path.
    EXPECT_EQ(dialogs.overwriteQuestions, std::vector<std::string>{path});
    EXPECT_EQ(ReadBytes(path), "old bytes");

    dialogs.overwriteAnswer = true;
    PressSave(path);
    // The header is 11 characters plus CR LF, hence 13.
    EXPECT_EQ(ReadBytes(path).substr(0, 13), "KIRO C++v.1\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"scene.kro"});
}

TEST_F(SaveCommandTest, NoToReplacingLetsTheUserNameAnotherFile) {
    const std::string old = InFolder("scene.kro");
    WriteBytes(old, "old bytes");
    dialogs.overwriteAnswer = false;
    // The answers are used in order: the first names the existing file and is refused, the second
    // names a new one. PressSave takes a single name, so the button is clicked directly.
    dialogs.fileAnswers = {old, InFolder("other")};
    form().Button5->Click();
    EXPECT_EQ(ReadBytes(old), "old bytes");
    EXPECT_EQ(ReadBytes(InFolder("other.kro")).substr(0, 13), "KIRO C++v.1\r\n");
    // The refusal must bring the file dialog up a second time instead of ending the command.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

TEST_F(SaveCommandTest, NewFileGetsTheUsualMode) {
    // umask can only be read by setting it, so it is set to 0 and put back at once; the mask
    // belongs to the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string path = InFolder("scene.kro");
    PressSave(path);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // 07777 drops the file type bits from st_mode. With a mask of 022 the expected mode is 0666 &
    // ~022 = 0644.
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

TEST_F(SaveCommandTest, ReplacedFileKeepsItsMode) {
    const std::string path = InFolder("scene.kro");
    WriteBytes(path, "old bytes");
    // Under the common mask of 022 a new file would get 0644, so finding 0640 after the save shows
    // that the mode came from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    PressSave(path);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
