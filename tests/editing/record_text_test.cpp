// Circles as record text for the clipboard: the bytes a save writes for
// them, read back to the same circles; what a pasted text may hold around
// its records, and what it may not, with the message.

#include "edit_scenes.h"
#include "editing/edit_error.h"
#include "editing/record_text.h"
#include "text/conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes chosen circles of a scene as text, reads text back into circles, and compares the bytes,
// circles or messages with expected ones. The first tests take FourCircles, change a field or two,
// and pass the output of RecordText to a literal or on to CirclesOfRecordText. PasteTest skips the
// writing and runs one body over a table of hand-written texts. The decimal separator is set by a
// free function and lives outside the fixtures, so both set a point before each test. This one
// also restores it afterwards, because one of its tests switches to a comma.
class RecordTextTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(RecordTextTest, TheChosenCirclesAreWrittenInListOrderAsASaveWritesThem) {
    Scene scene = FourCircles();
    scene.circles[2].radius = 0.5;
    // The places are given as 2, 0, yet the record of circle 0 comes first. A record's lines are
    // the radius, x, y, colour, fill and path, so the radius stands before the centre.
    EXPECT_EQ(RecordText(scene, {2, 0}, WorkerPool::Shared()),
              "circle:\r\n50\r\n100\r\n100\r\n255\r\n0\r\n1\r\n"
              "circle:\r\n0.5\r\n300\r\n150\r\n32768\r\n0\r\nn01\r\n");
}

TEST_F(RecordTextTest, TheTextReadsBackToTheSameCircles) {
    Scene scene = FourCircles();
    scene.circles[1].centre = {-0.0001, 1e15};
    scene.circles[3].path = "";
    const std::vector<circle> read = CirclesOfRecordText(RecordText(scene, {0, 1, 2, 3}, WorkerPool::Shared()));
    EXPECT_EQ(read, std::vector<circle>(scene.circles.begin(), scene.circles.end()));
}

TEST_F(RecordTextTest, TheSeparatorInUseIsWrittenAndEitherIsRead) {
    Scene scene = FourCircles();
    scene.circles[0].radius = 2.5;
    SetDecimalSeparator(',');
    const std::string text = RecordText(scene, {0}, WorkerPool::Shared());
    EXPECT_EQ(text, "circle:\r\n2,5\r\n100\r\n100\r\n255\r\n0\r\n1\r\n");
    // The text was written under a comma and is read under a point, so "2,5" has to give 2.5
    // whatever separator is in use.
    SetDecimalSeparator('.');
    EXPECT_EQ(CirclesOfRecordText(text), std::vector<circle>{scene.circles[0]});
}

struct PasteRow {
    const char* name;
    const char* text;
    std::vector<circle> circles;
    // Empty when the text must be read. Otherwise it is the whole expected message, and circles is
    // left empty.
    const char* error;
};

circle With(circle c, const std::string& path) {
    c.path = path;
    return c;
}

std::vector<PasteRow> PasteRows() {
    const circle plain = CircleAt(1, 2).Radius(3).Colour(255);
    const circle filledWithPath = CircleAt(1, 2).Radius(3).Colour(255).Filled().Path("n01");
    return {
        {"LineFeedsAlone", "circle:\n3\n1\n2\n255\n0\n\n", {plain}, ""},
        {"WithoutPathLine", "circle:\n3\n1\n2\n255\n0\n", {plain}, ""},
        {"WithoutLastLineEnd", "circle:\n3\n1\n2\n255\n-1\nn01", {filledWithPath}, ""},
        {"PathLineAbsentBeforeTheNextRecord", "circle:\n3\n1\n2\n255\n-1\ncircle:\n3\n1\n2\n255\n0\n",
         {With(filledWithPath, ""), plain}, ""},
        {"TrailingEmptyLines", "circle:\r\n3\r\n1\r\n2\r\n255\r\n0\r\n\r\n\r\n\r\n", {plain}, ""},
        {"AWholeSceneFile", "KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\ncircle:\n3\n1\n2\n255\n0\n\n",
         {plain}, ""},
        {"ColourReadAsAFileReadsIt", "circle:\n3\n1\n2\n255.9\n0\n\n", {plain}, ""},
        {"CommaRepaired", "circle:\n3,0\n1\n2\n255\n0\n\n", {plain}, ""},
        {"Empty", "", {}, "the text holds no circle records"},
        {"HeaderAlone", "KIRO C++v.1\nglobal\n0\n", {}, "the text holds no circle records"},
        {"OtherText", "hello\ncircle:\n", {}, "the text holds no circle records"},
        {"EndsInsideARecord", "circle:\n3\n1\n2\n255\n", {}, "circle record 1 ends before its fill line"},
        {"SecondEndsInsideARecord", "circle:\n3\n1\n2\n255\n0\n\ncircle:\n3\n", {},
         "circle record 2 ends before its fill line"},
        {"BadRadius", "circle:\n0\n1\n2\n255\n0\n\n", {}, "circle record 1: radius '0' is not a finite number above 0"},
        {"BadX", "circle:\n3\nabc\n2\n255\n0\n\n", {}, "circle record 1: x 'abc' is not a finite number"},
        {"BadY", "circle:\n3\n1\n2,5.0\n255\n0\n\n", {}, "circle record 1: y '2,5.0' is not a finite number"},
        {"BadColour", "circle:\n3\n1\n2\n16777216\n0\n\ncircle:\n3\n1\n2\n-1\n0\n\n", {},
         "circle record 1: colour '16777216' is not a number from 0 to 0xFFFFFF"},
        {"NegativeColourInTheSecond", "circle:\n3\n1\n2\n255\n0\n\ncircle:\n3\n1\n2\n-1\n0\n\n", {},
         "circle record 2: colour '-1' is not a number from 0 to 0xFFFFFF"},
        {"BadFill", "circle:\n3\n1\n2\n255\nyes\n\n", {}, "circle record 1: fill 'yes' is not -1, 0, True or False"},
        {"BadPath", "circle:\n3\n1\n2\n255\n0\n0a\n", {},
         "circle record 1: path '0a' is not digits 0-9 with an optional leading n"},
        {"TextAfterTheRecords", "circle:\n3\n1\n2\n255\n0\n\n\nmore\n", {}, "line 9 ('more') begins no circle record"},
        {"TextRightAfterThePath", "circle:\n3\n1\n2\n255\n0\n1\nmore\n", {}, "line 8 ('more') begins no circle record"},
    };
}

class PasteTest : public ::testing::TestWithParam<PasteRow> {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(PasteTest, ReadsTheCirclesOrSaysWhy) {
    const PasteRow& row = GetParam();
    try {
        EXPECT_EQ(CirclesOfRecordText(row.text), row.circles);
        // Reached only when nothing was thrown, so a row that expects a message fails here if its
        // text is accepted. The reverse case, a good text refused, fails in the handler, where the
        // message is compared with an empty string.
        EXPECT_STREQ(row.error, "");
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), row.error);
    }
}

// The rows are built when gtest registers the tests, before any SetUp runs, so their circles are
// made from numbers and not parsed from text. The names become parts of test names and must be
// unique, of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, PasteTest, ::testing::ValuesIn(PasteRows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
