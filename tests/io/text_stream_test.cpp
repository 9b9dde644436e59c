/*
 * Checks how TextStream turns raw bytes into lines, first on bytes in memory and then on real
 * files. A stream is opened with OpenBytes or OpenRead, and ReadLine then delivers one bounded
 * piece at a time: carriage returns are dropped, the LF is kept, and a 0x1A byte ends the text.
 * Text and Position speak of the raw bytes, carriage returns included, so their numbers differ
 * from the counts ReadLine returns. PlainLineBytes is held to the same results as ReadLine. The
 * file tests put their own read functions in place of pread to bring about errors, short reads and
 * files that change while they are read.
 */
#include "threads/worker_pool.h"
#include "io/text_stream.h"


#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The bound the scene reader uses: 48 characters and the line end.
constexpr std::size_t kSceneBound = 49;

// Every read until the end, each as the text it delivered.
std::vector<std::string> ReadAll(TextStream& stream, std::size_t bound) {
    std::vector<std::string> lines;
    // One more than the bound, since ReadLine adds a terminating NUL after up to bound characters.
    // The '#' filling keeps the check for that NUL from passing on a byte that was zero anyway.
    std::vector<char> buffer(bound + 1, '#');
    // A count of 0 means the end. An empty line does not stop the loop, because its LF is
    // delivered and counts as 1.
    while (const std::size_t count = stream.ReadLine(buffer.data(), bound)) {
        EXPECT_EQ(buffer[count], '\0');
        lines.emplace_back(buffer.data(), count);
    }
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // One string for each call of ReadLine, not for each line: a line longer than the bound takes
    // several.
    std::vector<std::string> reads;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

TEST(TextStreamTest, ReadsLinesInTextMode) {
    const std::string line48(48, 'a');
    const std::string line49(49, 'b');
    const std::string line100(100, 'c');
    // With the bound of 49, 100 characters and an LF arrive as 49, 49 and 2 characters plus the
    // LF, and exactly 49 characters leave the LF for a read of its own. Dropped carriage returns
    // do not use up the bound: 24 characters, a CR and 25 more still make one full read of 49.
    const std::vector<ReadCase> cases = {
        {"plain lines", "KIRO C++v.1\nglobal\n", {"KIRO C++v.1\n", "global\n"}},
        {"CR LF line ends", "one\r\ntwo\r\n", {"one\n", "two\n"}},
        {"lone CR inside a line", "ab\rcd\n", {"abcd\n"}},
        {"CR runs and a CR at the end", "\r\r\ra\r\r\n\r", {"a\n"}},
        {"empty lines", "\n\r\n\n", {"\n", "\n", "\n"}},
        {"last line without LF", "first\nlast", {"first\n", "last"}},
        {"0x1A ends the file", "one\ntw\x1Ao\nthree\n", {"one\n", "tw"}},
        {"0x1A at a line start", "one\n\x1A", {"one\n"}},
        {"0x1A first", std::string("\x1A") + "one\n", {}},
        {"NUL is an ordinary byte", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
        {"48 characters and LF in one read", line48 + "\nx\n", {line48 + "\n", "x\n"}},
        {"49 characters fill the bound, LF comes alone", line49 + "\n", {line49, "\n"}},
        {"long line split at the bound", line100 + "\n",
         {line100.substr(0, 49), line100.substr(49, 49), line100.substr(98) + "\n"}},
        {"CR does not count toward the bound", std::string(48, 'd') + "\r\r\n",
         {std::string(48, 'd') + "\n"}},
        {"CR in the middle of a bound line", std::string(24, 'e') + "\r" + std::string(25, 'e') + "f\n",
         {std::string(49, 'e'), "f\n"}},
        {"empty source", "", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c);
        TextStream stream;
        stream.OpenBytes(c.bytes);
        EXPECT_EQ(ReadAll(stream, kSceneBound), c.reads);
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(TextStreamTest, EndOfFileStaysAndNeverRepeatsOldText) {
    TextStream stream;
    // The 0x1A comes straight after a complete line, so AtEnd must already be true once that line
    // is read, although bytes follow.
    stream.OpenBytes("line\n\x1Ahidden\n");
    char buffer[kSceneBound + 1];
    EXPECT_FALSE(stream.AtEnd());
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 5u);
    EXPECT_STREQ(buffer, "line\n");
    EXPECT_TRUE(stream.AtEnd());
    // Each further call must also empty the buffer: a caller that looks only at the buffer would
    // otherwise see "line" again.
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_EQ(stream.ReadLine(buffer, kSceneBound), 0u);
        EXPECT_STREQ(buffer, "");
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(TextStreamTest, AtEndLooksPastTrailingCarriageReturns) {
    TextStream stream;
    // Two bytes remain after the line, but both are carriage returns that would be dropped, so no
    // read can deliver more text.
    stream.OpenBytes("x\n\r\r");
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 2u);
    EXPECT_TRUE(stream.AtEnd());
}

TEST(TextStreamTest, AClosedStreamDeliversNothing) {
    TextStream stream;
    // Starts with text in it to show that ReadLine writes the NUL even when no stream is open.
    char buffer[kSceneBound + 1] = "stale";
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.ReadLine(buffer, kSceneBound), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(stream.AtEnd());
}

TEST(TextStreamTest, AMovedStreamGoesOnWhereItStood) {
    TextStream first;
    first.OpenBytes("one\ntwo\n");
    char buffer[kSceneBound + 1];
    ASSERT_EQ(first.ReadLine(buffer, kSceneBound), 4u);
    // Only the new stream is used from here on. It must take over the position along with the
    // bytes, or "one" would come again.
    TextStream second = std::move(first);
    ASSERT_EQ(second.ReadLine(buffer, kSceneBound), 4u);
    EXPECT_STREQ(buffer, "two\n");
    EXPECT_TRUE(second.AtEnd());
}

// ---- files on disk ----

struct PlainLineCase {
    const char* name;
    std::string bytes;
    // Counts raw bytes with the line end: "abc" and CR LF make 5 here, though the text has 3
    // characters and ReadLine delivers 4.
    std::size_t taken;  // 0: not plain
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const PlainLineCase& c) {
    return out << c.name;
}

// A plain line is what ReadLine delivers: its characters and the LF, and
// the stream then stands after the line.
TEST(TextStreamTest, PlainLinesAreWhatReadLineDelivers) {
    const std::string line48(48, 'a');
    // 48 characters and the LF just fill the bound of 49, and a CR before the LF is free, so that
    // line takes 50 bytes. With 49 characters the LF no longer fits and the line is not plain, nor
    // is one with a second CR, a CR inside, or no LF.
    const std::vector<PlainLineCase> cases = {
        {"lf", "abc\nnext\n", 4, "abc"},
        {"crlf", "abc\r\nnext\n", 5, "abc"},
        {"empty", "\nnext\n", 1, ""},
        {"empty crlf", "\r\nnext\n", 2, ""},
        {"48 characters", line48 + "\nnext\n", 49, line48},
        {"48 characters crlf", line48 + "\r\nnext\n", 50, line48},
        {"nul inside", std::string("a\0b\n", 4), 4, std::string("a\0b", 3)},
        {"49 characters split", line48 + "b\nnext\n", 0, ""},
        {"cr inside", "a\rb\nnext\n", 0, ""},
        {"two crs", "a\r\r\nnext\n", 0, ""},
        {"no line end", "abc", 0, ""},
    };
    for (const PlainLineCase& c : cases) {
        SCOPED_TRACE(c);
        std::string_view text = "unchanged";
        const std::size_t taken = PlainLineBytes(c.bytes, kSceneBound, text);
        ASSERT_EQ(taken, c.taken);
        // For a line that is not plain the case ends here, as there is no text to hold against
        // ReadLine.
        if (taken == 0)
            continue;
        EXPECT_EQ(text, c.text);
        TextStream stream;
        stream.OpenBytes(c.bytes);
        char buffer[kSceneBound + 1];
        ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), c.text.size() + 1);
        EXPECT_EQ(std::string(buffer, c.text.size() + 1), c.text + "\n");
        // Both ways of reading must leave off at the same raw byte, so that a caller can change
        // from one to the other between lines.
        EXPECT_EQ(stream.Position(), taken);
    }
}

TEST(TextStreamTest, TextEndsAtTheSubstituteByteAndReadingGoesOnWhereMoved) {
    TextStream stream;
    // The literal is split after \x1A because the "a" that follows would otherwise be read as a
    // further hex digit. The line starts are at 0, 5 and 10, and the text ends at 15.
    stream.OpenBytes("one\r\ntwo\r\nthree\x1A" "after\n");
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 4u);
    EXPECT_EQ(stream.Text(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(stream.Position(), 5u);
    // 10 is the raw start of the third line, so "two" is skipped. Offsets count the carriage
    // returns: after the first read of 4 characters the position was 5.
    stream.MoveTo(10);
    EXPECT_EQ(ReadAll(stream, kSceneBound), std::vector<std::string>{"three"});
    EXPECT_EQ(stream.Position(), stream.Text().size());
    stream.Close();
    EXPECT_EQ(stream.Text(), "");
}

class TextStreamFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely on
    // the folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string PathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

    void WriteBytes(const std::string& path, const std::string& bytes) const {
        std::ofstream file(path, std::ios::binary);
        file << bytes;
        ASSERT_TRUE(file.good());
    }

    std::string BytesOf(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    QTemporaryDir folder_;
};

TEST_F(TextStreamFileTest, ReadsARealFile) {
    const std::string path = PathOf("scene.kro");
    // More than one read-ahead block, so lines cross the block boundary.
    std::string bytes = "KIRO C++v.1\r\n";
    std::vector<std::string> expected = {"KIRO C++v.1\n"};
    // Makes roughly 370 KB. The longest line has 17 characters, well under the bound, so each one
    // is expected as a single read.
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "circle line " + std::to_string(i);
        bytes += line + "\r\n";
        expected.push_back(line + "\n");
    }
    bytes += "tail\x1Aignored\r\n";
    expected.push_back("tail");
    WriteBytes(path, bytes);

    TextStream stream;
    ASSERT_TRUE(stream.OpenRead(path, WorkerPool::Shared())) << stream.ErrorText();
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(ReadAll(stream, kSceneBound), expected);
    EXPECT_TRUE(stream.AtEnd());
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
}

// A file of many megabytes is read in pieces at once: the pieces join up
// in order, and the reading goes on after them.
TEST_F(TextStreamFileTest, ALargeFileReadsWholeInPieces) {
    const std::string path = PathOf("large.kro");
    std::string bytes = "first\n";
    // Adds numbered lines up to 19 MiB, each seventh with CR LF. The running numbers make pieces
    // that are swapped, repeated or missing show up in the comparison.
    for (int i = 0; bytes.size() < (std::size_t{19} << 20); ++i)
        bytes += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    WriteBytes(path, bytes + "\x1A" "after");
    TextStream stream;
    ASSERT_TRUE(stream.OpenRead(path, WorkerPool::Shared())) << stream.ErrorText();
    ASSERT_EQ(stream.Text().size(), bytes.size());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print many megabytes on a failure. The
    // carriage returns are still in Text, since only ReadLine drops them.
    EXPECT_TRUE(stream.Text() == bytes);
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 6u);
    stream.MoveTo(bytes.size());
    EXPECT_EQ(stream.ReadLine(buffer, kSceneBound), 0u);
}

TEST_F(TextStreamFileTest, AFileIsReadAsItStoodAtTheOpen) {
    const std::string path = PathOf("scene.kro");
    WriteBytes(path, "0123456789");
    TextStream stream;
    // The last argument is the largest size accepted: ten bytes with a limit of 10 pass, and the
    // sixteen written next do not.
    ASSERT_TRUE(stream.OpenRead(path, WorkerPool::Shared(), 10)) << stream.ErrorText();
    WriteBytes(path, "0123456789abcdef");
    EXPECT_EQ(stream.Text(), "0123456789");
    stream.Close();
    EXPECT_FALSE(stream.OpenRead(path, WorkerPool::Shared(), 10));
    EXPECT_EQ(stream.ErrorText(), "File too large");
    // A file refused for its size is not a failed read, and the two can be told apart although
    // OpenRead returns false for both.
    EXPECT_FALSE(stream.ReadFailed());
    ASSERT_TRUE(stream.OpenRead(path, WorkerPool::Shared())) << stream.ErrorText();
    EXPECT_EQ(stream.Text(), "0123456789abcdef");
}

// Reads that go wrong on the way: failing with the system's error, finding
// the end before the size the file had at the open (it shrank), or finding
// more (it grew, and only the bytes of the open are read). Each for a small
// file, read in one piece, and a large one, read in pieces in parallel.
struct FailingReadCase {
    const char* name;
    // Takes the same arguments as pread and reports in the same way: a byte count, 0 at the end,
    // or -1 with errno set.
    TextStream::PositionalRead read;
    std::string error;  // empty: the read succeeds
};

// Where the reads below go wrong: half way through the file. A read that
// begins before it stops there.
std::atomic<off_t> halfWay{0};

// With halfWay at 2500, a read of 5000 bytes from offset 2000 is cut to 500. The next read then
// starts exactly at halfWay, where the functions below do their damage. From there on the count is
// left as it is.
std::size_t UpToHalfWay(std::size_t count, off_t offset) {
    return offset < halfWay ? std::min(count, static_cast<std::size_t>(halfWay - offset)) : count;
}

ssize_t FailsWithEioHalfWay(int fd, void* into, std::size_t count, off_t offset) {
    if (offset >= halfWay) {
        errno = EIO;
        return -1;
    }
    return ::pread(fd, into, UpToHalfWay(count, offset), offset);
}

// Opening the descriptor's entry under /proc gives a second, writable way to the same file,
// however the stream opened it. After the cut, pread at or past halfWay returns 0, an end that
// comes before the size seen at the open.
ssize_t ShrinksHalfWay(int fd, void* into, std::size_t count, off_t offset) {
    if (offset >= halfWay) {
        // The file is cut while it is read, as another program might do.
        const int writable = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY);
        EXPECT_GE(writable, 0);
        EXPECT_EQ(::ftruncate(writable, halfWay), 0);
        ::close(writable);
    }
    return ::pread(fd, into, UpToHalfWay(count, offset), offset);
}

// Each read at or past the middle appends six more bytes, so the file may grow several times
// during one open. None of them may turn up in the text.
ssize_t GrowsHalfWay(int fd, void* into, std::size_t count, off_t offset) {
    if (offset >= halfWay) {
        const int writable = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_APPEND);
        EXPECT_GE(writable, 0);
        EXPECT_EQ(::write(writable, "grown\n", 6), 6);
        ::close(writable);
    }
    return ::pread(fd, into, UpToHalfWay(count, offset), offset);
}

// Fails each second call with EINTR and otherwise delivers at most 1000 bytes, so the open
// succeeds only if it repeats interrupted reads and goes on after short ones. The counter is
// atomic because pieces may be read by several threads, and static, so it runs on from one size to
// the next.
ssize_t InterruptedEveryOtherRead(int fd, void* into, std::size_t count, off_t offset) {
    static std::atomic<int> calls{0};
    if (calls++ % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::pread(fd, into, std::min<std::size_t>(count, 1000), offset);
}

TEST_F(TextStreamFileTest, AReadThatGoesWrongFailsTheOpen) {
    const std::vector<FailingReadCase> cases = {
        {"eio half way", FailsWithEioHalfWay, "Input/output error"},
        {"shrinks half way", ShrinksHalfWay, "The file changed while it was read"},
        {"grows half way", GrowsHalfWay, ""},
        {"interrupted and short reads", InterruptedEveryOtherRead, ""},
    };
    for (const std::size_t size : {std::size_t{5000}, std::size_t{9} << 20}) {
        std::string bytes;
        for (int i = 0; bytes.size() < size; ++i)
            bytes += std::to_string(i) + "\n";
        // Set before any stream is opened, as the functions above take it from this global. The
        // bytes slightly exceed the wanted size, so the middle is worked out from their real
        // length.
        halfWay = static_cast<off_t>(bytes.size() / 2);
        for (const FailingReadCase& c : cases) {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, " + c.name);
            const std::string path = PathOf("scene.kro");
            // Written anew for each case, since the shrinking and growing reads leave the file
            // changed.
            WriteBytes(path, bytes);
            TextStream stream;
            // Has to come before OpenRead, which does all the reading the case is about.
            stream.ReadWith(c.read);
            const bool opened = stream.OpenRead(path, WorkerPool::Shared());
            if (c.error.empty()) {
                ASSERT_TRUE(opened) << stream.ErrorText();
                EXPECT_TRUE(stream.Text() == bytes);
                continue;
            }
            EXPECT_FALSE(opened);
            // True here, unlike for a file over the size limit. A failed open must also leave the
            // stream closed and without the part that was read before the error.
            EXPECT_TRUE(stream.ReadFailed());
            EXPECT_EQ(stream.ErrorText(), c.error);
            EXPECT_FALSE(stream.IsOpen());
            EXPECT_EQ(stream.Text(), "");
        }
    }
}

TEST_F(TextStreamFileTest, OpeningAMissingFileGivesTheSystemsReason) {
    TextStream stream;
    EXPECT_FALSE(stream.OpenRead(PathOf("missing.kro"), WorkerPool::Shared()));
    EXPECT_EQ(stream.ErrorText(), "No such file or directory");
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(TextStreamFileTest, OpeningAFolderForReadingFails) {
    TextStream stream;
    // "." makes the path name the folder itself. Linux lets a folder be opened for reading and
    // reports the error only on a read, so a successful open alone does not show that there is a
    // file.
    EXPECT_FALSE(stream.OpenRead(PathOf("."), WorkerPool::Shared()));
    EXPECT_EQ(stream.ErrorText(), "Is a directory");
}

}  // namespace
