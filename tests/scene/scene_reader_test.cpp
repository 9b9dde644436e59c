// The scene reader without a window: what it returns for a file, to be
// applied by the load handler (circles, global texts, pathTotal, the working
// circle, the last line and the error that stopped it).

#include "threads/worker_pool.h"
#include "scene/scene_reader.h"

#include "text/exceptions.h"
#include "support/circle_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// No row expects this value in a circle, so a fallback that slipped into a record would fail the
// comparison.
constexpr double kFallback = -10000000.0;

SceneRead Read(const std::string& bytes, FastPath fastPath) {
    TextStream stream;
    stream.OpenBytes(bytes);
    // The path "earlier" occurs in no file of the table, which shows whether the reader kept the
    // caller's working circle or replaced its path.
    circle working = CircleAt(1, 2).Radius(3).Path("earlier");
    return ReadScene(stream, working, kFallback, WorkerPool::Shared(), fastPath);
}

std::string ErrorOf(const SceneRead& read) {
    if (!read.error)
        return "";
    // An exception pointer can only be inspected by rethrowing it. An error of a type other than
    // Exception leaves this function and fails the test.
    try {
        std::rethrow_exception(read.error);
    } catch (const Exception& error) {
        return error.Message();
    }
}

// The rows below fill these fields by position, so a field added or moved here must be changed in
// every row too.
struct ReaderCase {
    std::string name;
    std::string bytes;
    bool headerMatched;
    std::vector<circle> circles;
    std::vector<std::string> globals;
    std::int32_t pathTotal;
    std::string workText;
    std::string lastRead;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const ReaderCase& row) { return out << row.name; }

// Radius 5, centre (6, 7), colour 8, not filled, and no path line: what a row appends next decides
// whether the record gets one.
const std::string kRecord = "circle:\n5\n6\n7\n8\n0\n";

// The expected pathTotal is the length of the line after a path line: "01" followed by "circle:"
// gives 7, followed by "end" gives 3. A record without a path line adds nothing, hence 0 in the
// second row.
const std::vector<ReaderCase> kReaderCases = {
    {"WrongHeaderReadsOneLine", "KIRO C++v.2\n" + kRecord, false, {}, {}, 0, "KIRO C++v.2", "KIRO C++v.2\n", ""},
    {"RecordsWithoutPathLinesHaveNone", "KIRO C++v.1\nglobal\n1\n" + kRecord + kRecord, true,
     {CircleAt(6, 7).Radius(5).Colour(8), CircleAt(6, 7).Radius(5).Colour(8)}, {"1"}, 0, "", "", ""},
    {"APathLineCarriesToTheNextRecord", "KIRO C++v.1\n" + kRecord + "01\n" + kRecord, true,
     {CircleAt(6, 7).Radius(5).Colour(8).Path("01"), CircleAt(6, 7).Radius(5).Colour(8).Path("01")}, {}, 7, "", "",
     ""},
    {"TheListEndsAtAnotherLine", "KIRO C++v.1\n" + kRecord + "01\nend\n" + kRecord, true,
     {CircleAt(6, 7).Radius(5).Colour(8).Path("01")}, {}, 3, "end", "end\n", ""},
    {"GlobalsBeyondTheTenthAreIgnored",
     "KIRO C++v.1\n" + [] {
         // Twelve pairs numbered 0 to 11 tell the first ten, which are kept, from the last ten,
         // which would start at 2.
         std::string pairs;
         for (int i = 0; i < 12; ++i)
             pairs += "global\n" + std::to_string(i) + "\n";
         return pairs;
     }(),
     true, {}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 0, "", "", ""},
    {"ARadiusErrorKeepsWhatWasReadAndTheRepairedText", "KIRO C++v.1\n" + kRecord + "0\n" + "circle:\n1.5x\n", true,
     {CircleAt(6, 7).Radius(5).Colour(8).Path("0")}, {}, 7, "1,5x", "1.5x\n",
     "'1,5x' is not a valid floating point value"},
};

class SceneReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SceneReaderTest, ReturnsWhatItRead) {
    const ReaderCase& row = GetParam();
    // Both ways of reading must return the same result, so one expected row serves for the two.
    for (const FastPath fastPath : {FastPath{}, kWithoutFastPath}) {
        SCOPED_TRACE(fastPath.enabled ? "fast path" : "line by line");
        const SceneRead read = Read(row.bytes, fastPath);
        EXPECT_EQ(read.headerMatched, row.headerMatched);
        EXPECT_EQ(std::vector<circle>(read.circles.begin(), read.circles.end()), row.circles);
        EXPECT_EQ(read.globals, row.globals);
        EXPECT_EQ(read.pathTotal, row.pathTotal);
        EXPECT_EQ(read.workText, row.workText);
        EXPECT_EQ(read.lastRead, row.lastRead);
        EXPECT_EQ(ErrorOf(read), row.error);
        // The working circle keeps its path only when the header does not
        // match; otherwise it ends as the last record left it.
        const std::string path = !row.headerMatched ? "earlier" : row.circles.empty() ? "" : row.circles.back().path;
        // The row with only globals expects an empty path, so a matching header alone clears
        // "earlier". In the radius error row the path stays "0", because the second record failed
        // before reaching its own.
        EXPECT_EQ(read.current.path, path);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SceneReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
