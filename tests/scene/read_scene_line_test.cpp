// The line reader over bytes held in memory: what each read delivers into a
// scene's lineBuffer, what its workText keeps, and the count it returns.

#include "scene/scene.h"
#include "scene/scene_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Opens each table row's bytes as a TextStream and calls ReadSceneLineInto once per expected
// LineRead, checking the returned count, lineBuffer and workText after each call. All reads of a
// row share one Scene, so remains of a longer earlier line would show up in a later read. One more
// read after the listed ones must report the end of the file.
struct LineRead {
    std::string delivered;  // the characters the read took, as lineBuffer holds them
    std::string text;       // workText afterwards
};

struct LineCase {
    std::string name;
    std::string bytes;
    std::vector<LineRead> reads;  // followed by a read at the end of the file
};

std::ostream& operator<<(std::ostream& out, const LineCase& row) { return out << row.name; }

const std::string k48 = std::string("0123456789") + "0123456789" + "0123456789" + "0123456789" + "01234567";
// One character more than workText keeps. A read delivers all 49 but keeps the first 48, and the
// line feed then comes as a read of its own with count 1 and an empty text.
const std::string k49 = k48 + "8";

const std::vector<LineCase> kLineCases = {
    {"LineFeedEndsEachLine", "abc\ndef\n", {{"abc\n", "abc"}, {"def\n", "def"}}},
    {"EmptyLinesAreNotTheEnd", "\n\n", {{"\n", ""}, {"\n", ""}}},
    {"CrLfReadsAsLf", "abc\r\ndef\r\n", {{"abc\n", "abc"}, {"def\n", "def"}}},
    {"LoneCrVanishes", "a\rb\r\n\rc\n", {{"ab\n", "ab"}, {"c\n", "c"}}},
    {"SubstituteByteEndsTheFile", "ab\n\x1A" "cd\n", {{"ab\n", "ab"}}},
    {"SubstituteByteInsideALine", "ab\x1A" "cd\n", {{"ab", "ab"}}},
    {"LastLineWithoutLineEndKeepsAll", "x\n0123", {{"x\n", "x"}, {"0123", "0123"}}},
    {"FortyEightCharactersReadWhole", k48 + "\n", {{k48 + "\n", k48}}},
    {"FortyNineCharactersSplit", k49 + "\n", {{k49, k48}, {"\n", ""}}},
    {"FiftiethCharacterStartsTheNextRead", k49 + "9\n", {{k49, k48}, {"9\n", "9"}}},
    {"FortyNineAtTheEndWithoutLineEnd", k49, {{k49, k48}}},
    {"CarriageReturnsDoNotCountTowardTheBound", "\r\r\r" + k48 + "\r\n", {{k48 + "\n", k48}}},
};

class ReadSceneLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadSceneLineTest, DeliversAndKeeps) {
    const LineCase& row = GetParam();
    TextStream file;
    Scene scene;
    file.OpenBytes(row.bytes);
    for (std::size_t i = 0; i < row.reads.size(); ++i) {
        SCOPED_TRACE("read " + std::to_string(i));
        const LineRead& read = row.reads[i];
        // The count includes the line feed, and a CR LF pair counts once: "abc\r\n" gives 4.
        EXPECT_EQ(ReadSceneLineInto(file, scene.lineBuffer, scene.workText), read.delivered.size());
        EXPECT_EQ(std::string(scene.lineBuffer), read.delivered);
        EXPECT_EQ(scene.workText, read.text);
    }
    // Only the count tells the end from an empty line: both leave workText empty, but an empty
    // line returns 1 for its line feed.
    EXPECT_EQ(ReadSceneLineInto(file, scene.lineBuffer, scene.workText), 0u);
    EXPECT_EQ(scene.workText, "");
    file.Close();
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ReadSceneLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
