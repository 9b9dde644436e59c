// Reading records in plain runs (read ahead in parts on the worker pool)
// against reading every line with ReadSceneLine: every file gives the same
// circles, errors, counters, working circle and line buffer, bit for bit,
// whatever the parts' size. The files put every kind of line that the runs
// leave to the line reader amid plain records, and at the places where the
// file is cut into parts.

#include "scene_window.h"
#include "support/load_outcome.h"

#include "text/conversions.h"
#include "threads/worker_pool.h"

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kHead = "KIRO C++v.1\nglobal\n255\nglobal\n70000\nglobal\n2\n";

// A record in the file's lines: radius, x, y, colour, fill, then the path
// line unless it is absent.
std::string Record(const std::string& radius, const std::string& x, const std::string& y,
                   const std::string& colour = "255", const std::string& fill = "0",
                   const char* path = "01") {
    std::string text = "circle:\n" + radius + "\n" + x + "\n" + y + "\n" + colour + "\n" + fill + "\n";
    return path == nullptr ? text : text + path + "\n";
}

std::string Plain(int count, const char* path = "12") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Record(std::to_string(i) + ".25", "-" + std::to_string(i) + ".5", "1E" + std::to_string(i % 5),
                       std::to_string(i * 1000), i % 2 == 0 ? "-1" : "0", i % 3 == 0 ? nullptr : path);
    return text;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct RunsCase {
    std::string name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const RunsCase& row) { return out << row.name; }

const std::string k48(48, '7');

std::vector<RunsCase> Cases() {
    const std::string plain = Plain(40);
    return {
        {"PlainRecords", kHead + plain},
        {"PlainRecordsCrLf", WithCrLf(kHead + plain)},
        {"NoGlobals", "KIRO C++v.1\n" + plain},
        {"FirstRecordsWithoutPathKeepTheWorkingCirclesPath", kHead + Record("1", "2", "3", "4", "0", nullptr) +
                                                                 Record("5", "6", "7", "8", "0", nullptr) + plain},
        {"AllWithoutPath", kHead + Record("1", "2", "3", "4", "0", nullptr) + Record("5", "6", "7", "8", "1", nullptr)},
        {"EmptyPaths", kHead + Plain(20, "") + Plain(3, "") },
        {"CommaDecimalsRepaired", kHead + plain + Record("1,5", "2,25", "-0,5") + plain},
        {"CoordinateNotANumber", kHead + plain + Record("1", "abc", "x1") + plain},
        {"CoordinateIsBadNumber", kHead + plain + Record("1", "-10000000", "-10000000.0") + plain},
        {"RadiusIsBadNumberWithAPoint", kHead + plain + Record("-10000000.0", "1", "2") + plain},
        {"CoordinateLineReadsCircle", kHead + plain + Record("1", "circle:", "circle:") + plain},
        {"SpacesAroundNumbers", kHead + plain + Record(" 1", "2 ", " +3 ", " 4", " 0 ") + plain},
        {"NumbersForTheGeneralConversion",
         kHead + plain + Record("0.12345678901234567890", "1e-300", "123456789012345678901234", "2147483648.5", "1e-400") +
             plain},
        {"NegativeZero", kHead + plain + Record("-0", "-0.0", "-0E5", "-0", "-0") + plain},
        {"FillWords", kHead + plain + Record("1", "2", "3", "4", "TRUE") + Record("1", "2", "3", "4", "fAlSe") + plain},
        {"RadiusNotANumberStops", kHead + plain + Record("abc", "2", "3") + plain},
        {"RadiusOverflowStops", kHead + plain + Record("1e400", "2", "3") + plain},
        {"ColourNotANumberStops", kHead + plain + Record("1", "2", "3", "1,5") + plain},
        {"FillNotATruthValueStops", kHead + plain + Record("1", "2", "3", "4", "yes") + plain},
        {"PathOf48", kHead + plain + Record("1", "2", "3", "4", "0", k48.c_str()) + plain},
        {"PathOf49EndsTheList", kHead + plain + Record("1", "2", "3", "4", "0", (k48 + "8").c_str()) + plain},
        {"LongLineInARecord", kHead + plain + Record("1", std::string(120, '5'), "3") + plain},
        {"EmptyLineEndsTheList", kHead + plain + "\n" + plain},
        {"OtherLineEndsTheList", kHead + plain + "end\n" + plain},
        {"CarriageReturnInsideALine", kHead + plain + Record("1\r2", "\r3", "4\r") + plain},
        {"CarriageReturnsOnTheirOwn", kHead + plain + "circle:\r\r\n1\r\n\r2\n3\n4\n0\n\r\r\n" + plain},
        {"CarriageReturnBeforeCircle", kHead + plain + "\rcircle:\n1\n2\n3\n4\n0\n5\n" + plain},
        {"SubstituteByteInARecord", kHead + plain + "circle:\n1\n2\x1A" "3\n" + plain},
        {"SubstituteByteAtALineStart", kHead + plain + "\x1A" + plain},
        {"NulBytes", kHead + plain + Record(std::string("1\0", 2), "2", "3") + plain},
        {"NulInAPath", kHead + plain + Record("1", "2", "3", "4", "0", "0\x00" "1") + plain},
        {"EndsAfterCircle", kHead + plain + "circle:\n"},
        {"EndsInsideARecord", kHead + plain + "circle:\n1\n2\n3\n"},
        {"EndsAfterTheFillLine", kHead + plain + "circle:\n1\n2\n3\n4\n-1\n"},
        {"LastPathWithoutLineEnd", kHead + plain + "circle:\n1\n2\n3\n4\n-1\n0123"},
        {"LastFillWithoutLineEnd", kHead + plain + "circle:\n1\n2\n3\n4\n-1"},
        {"ElevenGlobalPairs", "KIRO C++v.1\n" + [] {
             std::string pairs;
             for (int i = 0; i < 11; ++i)
                 pairs += "global\n" + std::to_string(i) + "\n";
             return pairs;
         }() + plain},
        {"WrongHeader", "KIRO C++v.2\n" + plain},
    };
}

// The part sizes the runs are read with: one part, and parts cut at nearly
// every record.
const std::vector<FastPath> kReadings = {FastPath{}, {true, 1}, {true, 37}, {true, 200}};

// The thread counts the runs are read on: the waves of parts, and so the
// cuts the reading arrives at, depend on the count.
const std::vector<int> kThreadCounts = {1, 2, 3, 8};

class ReadInRunsTest : public SceneWindowTest {
protected:
    void SetUp() override {
        SceneWindowTest::SetUp();
        threadsBefore_ = WorkerPool::Shared().Threads();
    }

    void TearDown() override {
        WorkerPool::Shared().SetThreads(threadsBefore_);
        SceneWindowTest::TearDown();
    }

    // Every reading in runs, on each thread count, against the line reader.
    void ExpectAllAgree(const std::string& bytes) {
        const LoadOutcome expected = LoadWith(form(), bytes, kWithoutFastPath);
        for (const int threads : kThreadCounts) {
            WorkerPool::Shared().SetThreads(threads);
            for (const FastPath& reading : kReadings) {
                SCOPED_TRACE(std::to_string(threads) + " threads, parts of " + std::to_string(reading.bytesPerPart) +
                             " bytes");
                EXPECT_EQ(FirstDifference(LoadWith(form(), bytes, reading), expected), "");
            }
        }
    }

private:
    int threadsBefore_ = 1;
};

class ReadInRunsCaseTest : public ReadInRunsTest, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(ReadInRunsCaseTest, AgreesWithTheLineReader) {
    ExpectAllAgree(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadInRunsCaseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReadInRunsTest, TheCommaSeparatorAgrees) {
    SetDecimalSeparator(',');
    ExpectAllAgree(kHead + Plain(30) + Record("1.5", "2,5", "3.25") + Plain(30));
}

// Lines that a run leaves to the line reader, and lines that end a load.
const std::vector<std::string> kOddLines = {"abc", "1,5", "-10000000", "circle:", " 7 ", "1\r2", "", "True",
                                            "1E3", "0.12345678901234567890123", "\r", "n012"};
const std::vector<std::string> kEndingLines = {"yes", std::string(60, '1'), "\x1A", "1e999", "end"};

// A file of many plain records in random formats, with odd lines put in
// anywhere and perhaps one line that ends the load.
std::string RandomFile(std::mt19937& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> value(-2000, 2000);
    const auto number = [&] {
        const double x = value(random);
        switch (percent(random) % 4) {
        case 0:
            return FloatToStr(x);
        case 1:
            return std::to_string(static_cast<int>(x));
        case 2: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", x);
            return std::string(text);
        }
        default:
            return FloatToStr(x / 1e7);
        }
    };
    const int lineEnds = percent(random) % 3;  // LF, CR LF, or mixed
    std::string file;
    const auto line = [&](const std::string& text) {
        const bool crLf = lineEnds == 1 || (lineEnds == 2 && percent(random) < 50);
        file += text + (crLf ? "\r\n" : "\n");
    };
    const auto field = [&](const std::string& usual) {
        return percent(random) < 3 ? kOddLines[static_cast<std::size_t>(percent(random)) % kOddLines.size()] : usual;
    };
    line("KIRO C++v.1");
    for (int i = percent(random) % 4; i > 0; --i) {
        line("global");
        line(std::to_string(i));
    }
    const int records = 50 + percent(random) * 5;
    const int ending = percent(random) < 50 ? percent(random) * records / 100 : -1;
    for (int i = 0; i < records; ++i) {
        line("circle:");
        line(field(number()));
        line(field(number()));
        line(field(number()));
        line(field(std::to_string(percent(random) * 1000)));
        line(field(percent(random) < 50 ? "-1" : "0"));
        if (i == ending)
            line(kEndingLines[static_cast<std::size_t>(percent(random)) % kEndingLines.size()]);
        if (percent(random) < 80)
            line(field(std::string(static_cast<std::size_t>(percent(random) % 13), static_cast<char>('0' + i % 10))));
    }
    if (percent(random) < 30)
        file.resize(file.size() - static_cast<std::size_t>(percent(random)) % 40);
    return file;
}

TEST_F(ReadInRunsTest, RandomFilesAgree) {
    std::mt19937 random(11);
    for (int file = 0; file < 150; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        ExpectAllAgree(RandomFile(random));
        if (HasFailure())
            break;
    }
}

// Several megabytes, so that the usual parts are cut too.
TEST_F(ReadInRunsTest, ALargeFileAgrees) {
    std::string file = kHead;
    for (int block = 0; block < 70; ++block)
        file += Plain(1000) + Record("1", "abc", "2,5") + Record("3", "circle:", "4", "5", "0", nullptr);
    ASSERT_GT(file.size(), std::size_t{2} << 20);
    const LoadOutcome expected = LoadWith(form(), WithCrLf(file), kWithoutFastPath);
    EXPECT_EQ(expected.scene.circles.size(), 70u * 1002);
    for (const int threads : kThreadCounts) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool::Shared().SetThreads(threads);
        EXPECT_EQ(FirstDifference(LoadWith(form(), WithCrLf(file), FastPath{}), expected), "");
    }
}

// A file of more than 8 MiB through the file path, where it is read in
// pieces in parallel, against the line reader on the same bytes.
TEST_F(ReadInRunsTest, AFileOfManyMegabytesLoadsAsTheLineReaderReadsIt) {
    std::string file = kHead;
    for (int block = 0; file.size() < (std::size_t{9} << 20); ++block)
        file += (block % 5 == 0 ? WithCrLf(Plain(1000)) : Plain(1000)) + Record("1", "abc", "2,5") +
                Record("3", "circle:", "4", "5", "0", nullptr);
    file += "end\n";
    const std::string path = InFolder("large.kro");
    WriteBytes(path, file);
    const LoadOutcome expected = LoadWith(form(), file, kWithoutFastPath);
    ASSERT_EQ(expected.error, "");
    ASSERT_GT(expected.scene.circles.size(), 100000u);
    for (const int threads : kThreadCounts) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool::Shared().SetThreads(threads);
        EXPECT_EQ(FirstDifference(LoadFile(form(), path), expected), "");
    }
}

}  // namespace
