/*
 * Pins down how a text stream turns bytes into lines and lines back into bytes. Reading drops
 * carriage returns, ends the data at byte 0x1A and splits a line at the caller's bound; writing
 * puts a carriage return before each line feed. ReadLine, Unread and Skip share one position, so
 * several cases mix them to see that reading goes on at the right byte. For writing, the stream
 * sits on an open ReplacingFile and must be closed before that file is committed, or held text is
 * lost.
 */
#include "platform/text_stream.h"

#include "platform/replacing_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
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
    // The extra char is for the NUL that ReadLine puts after the text, and the '#' filling exposes
    // a missing one.
    std::vector<char> buffer(bound + 1, '#');
    // A count of 0 can stand for the end because an empty line still counts 1 for its LF.
    while (const std::size_t count = stream.ReadLine(buffer.data(), bound)) {
        EXPECT_EQ(buffer[count], '\0');
        // Takes the length from the count, since a line may itself contain NUL bytes.
        lines.emplace_back(buffer.data(), count);
    }
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // One entry for each read that delivers something, so a line longer than the bound takes
    // several.
    std::vector<std::string> reads;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

TEST(TextStreamTest, ReadsLinesInTextMode) {
    // The lengths lie around the bound of 49: 48 characters and the LF fit in one read, 49 leave
    // the LF for a second, and 100 give reads of 49, 49 and 3, the last being two characters and
    // the LF.
    const std::string line48(48, 'a');
    const std::string line49(49, 'b');
    const std::string line100(100, 'c');
    // Dropped carriage returns take no room: 48 characters, two CRs and an LF are 51 bytes but one
    // read of 49. The source with a NUL passes its length, because a string made from the bare
    // literal would end at the NUL.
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
    stream.OpenBytes("line\n\x1Ahidden\n");
    char buffer[kSceneBound + 1];
    EXPECT_FALSE(stream.AtEnd());
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 5u);
    EXPECT_STREQ(buffer, "line\n");
    // Bytes remain, but the next one is 0x1A, so the end is known without a read that fails first.
    EXPECT_TRUE(stream.AtEnd());
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_EQ(stream.ReadLine(buffer, kSceneBound), 0u);
        // The buffer still held "line\n" before the first of these reads. A read with nothing to
        // deliver must empty it, or a caller that looks at the buffer alone would take the old
        // line again.
        EXPECT_STREQ(buffer, "");
        EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(TextStreamTest, AtEndLooksPastTrailingCarriageReturns) {
    TextStream stream;
    stream.OpenBytes("x\n\r\r");
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 2u);
    // The two CRs left over yield no character. If AtEnd counted them as text, a loop testing it
    // would make one more read that delivers nothing.
    EXPECT_TRUE(stream.AtEnd());
}

TEST(TextStreamTest, AClosedStreamDeliversNothing) {
    TextStream stream;
    // The old content shows that ReadLine writes an empty string even when no source is open.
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
    // The move has to carry the position along with the bytes, or the second stream would start
    // again at "one".
    TextStream second = std::move(first);
    ASSERT_EQ(second.ReadLine(buffer, kSceneBound), 4u);
    EXPECT_STREQ(buffer, "two\n");
    EXPECT_TRUE(second.AtEnd());
}

// ---- files on disk ----

struct PlainLineCase {
    const char* name;
    std::string bytes;
    std::size_t taken;  // 0: not plain
    // The line without its line end; compared only for rows where a line was taken.
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const PlainLineCase& c) {
    return out << c.name;
}

// A plain line is what ReadLine delivers: its characters and the LF, and
// the stream then stands after the line.
TEST(TextStreamTest, PlainLinesAreWhatReadLineDelivers) {
    const std::string line48(48, 'a');
    // The number taken counts source bytes with the line end, so "abc\r\n" gives 5 for a text of
    // 3. It is 0 where ReadLine would have to drop a CR inside the line, split the line at the
    // bound, or deliver it without an LF.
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
        const std::size_t taken = PlainLineLength(c.bytes, kSceneBound, text);
        ASSERT_EQ(taken, c.taken);
        if (taken == 0)
            continue;
        EXPECT_EQ(text, c.text);
        TextStream stream;
        stream.OpenBytes(c.bytes);
        char buffer[kSceneBound + 1];
        // ReadLine counts the LF but not the CR, so the count is one more than the text for both
        // kinds of line end.
        ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), c.text.size() + 1);
        EXPECT_EQ(std::string(buffer, c.text.size() + 1), c.text + "\n");
        // Skipping the bytes taken thus leaves a stream exactly where ReadLine would.
        EXPECT_EQ(stream.Unread(), std::string_view(c.bytes).substr(taken));
    }
}

TEST(TextStreamTest, UnreadIsTheRestUpToTheSubstituteByte) {
    TextStream stream;
    // The literal is split because a hex escape swallows all hex digits after it, and the 'a' of
    // "after" is one.
    stream.OpenBytes("one\r\ntwo\r\nthree\x1A" "after\n");
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 4u);
    // Unread hands out the source bytes as they are, so the CR that ReadLine drops is still here.
    EXPECT_EQ(stream.Unread(), "two\r\nthree");
    // Skip counts source bytes too: "two\r\n" is five.
    stream.Skip(5);
    EXPECT_EQ(stream.Unread(), "three");
    EXPECT_EQ(ReadAll(stream, kSceneBound), std::vector<std::string>{"three"});
    EXPECT_EQ(stream.Unread(), "");
    stream.Close();
    EXPECT_EQ(stream.Unread(), "");
}

class TextStreamFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string PathOf(const char* name) const { return folder_.filePath(name).toStdString(); }

    void WriteBytes(const std::string& path, const std::string& bytes) const {
        // Binary mode keeps the helper from translating line ends, so the file holds exactly the
        // bytes given.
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
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "circle line " + std::to_string(i);
        bytes += line + "\r\n";
        expected.push_back(line + "\n");
    }
    // The substitute byte ends a file on disk as it does bytes in memory: "tail" comes without an
    // LF and the rest is not delivered.
    bytes += "tail\x1Aignored\r\n";
    expected.push_back("tail");
    WriteBytes(path, bytes);

    TextStream stream;
    ASSERT_TRUE(stream.OpenRead(path)) << stream.ErrorText();
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(ReadAll(stream, kSceneBound), expected);
    EXPECT_TRUE(stream.AtEnd());
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
}

// The whole rest of a file after lines read through the read-ahead block;
// then reading goes on where Skip leaves it.
TEST_F(TextStreamFileTest, UnreadReadsTheRestOfAFileWhole) {
    const std::string path = PathOf("scene.kro");
    std::string bytes = "first\r\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    bytes += "tail";
    WriteBytes(path, bytes);
    TextStream stream;
    ASSERT_TRUE(stream.OpenRead(path)) << stream.ErrorText();
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 6u);
    const std::string_view rest = stream.Unread();
    // The first line was delivered as 6 characters but took 7 bytes with its CR, so the rest
    // starts at byte 7.
    EXPECT_EQ(rest, std::string_view(bytes).substr(7));
    stream.Skip(rest.size() - 10);
    EXPECT_EQ(ReadAll(stream, kSceneBound), (std::vector<std::string>{"9999\n", "tail"}));
    stream.Close();
}

// A file of many megabytes is read in pieces at once: the pieces join up
// in order, and the reading goes on after them.
TEST_F(TextStreamFileTest, ALargeFileReadsWholeInPieces) {
    const std::string path = PathOf("large.kro");
    std::string bytes = "first\n";
    // Adds lines until the text reaches 19 MiB. Those whose number divides by 7 end in CR LF, so
    // both kinds of line end are spread through the data.
    for (int i = 0; bytes.size() < (std::size_t{19} << 20); ++i)
        bytes += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    WriteBytes(path, bytes + "\x1A" "after");
    TextStream stream;
    ASSERT_TRUE(stream.OpenRead(path)) << stream.ErrorText();
    char buffer[kSceneBound + 1];
    ASSERT_EQ(stream.ReadLine(buffer, kSceneBound), 6u);
    const std::string_view rest = stream.Unread();
    // The 0x1A and what follows went to the file but not into bytes, so only the 6 bytes of
    // "first\n" are subtracted.
    ASSERT_EQ(rest.size(), bytes.size() - 6);
    // A plain comparison, as EXPECT_EQ would print megabytes of text on failure.
    EXPECT_TRUE(rest == std::string_view(bytes).substr(6));
    stream.Skip(rest.size());
    EXPECT_EQ(stream.ReadLine(buffer, kSceneBound), 0u);
}

TEST_F(TextStreamFileTest, UnreadStopsAtTheOpensBound) {
    const std::string path = PathOf("scene.kro");
    WriteBytes(path, "0123456789");
    TextStream stream;
    // A file that grows after the open is read no further than its size then.
    ASSERT_TRUE(stream.OpenRead(path, 10)) << stream.ErrorText();
    // Rewrites the same file with 16 bytes while the stream is open; the stream must still stop
    // after 10.
    WriteBytes(path, "0123456789abcdef");
    EXPECT_EQ(stream.Unread(), "0123456789");
    stream.Close();
    ASSERT_TRUE(stream.OpenRead(path)) << stream.ErrorText();
    EXPECT_EQ(stream.Unread(), "0123456789abcdef");
}

TEST_F(TextStreamFileTest, OpeningAMissingFileGivesTheSystemsReason) {
    TextStream stream;
    EXPECT_FALSE(stream.OpenRead(PathOf("missing.kro")));
    EXPECT_EQ(stream.ErrorText(), "No such file or directory");
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(TextStreamFileTest, OpeningAFolderForReadingFails) {
    TextStream stream;
    // On Linux the system lets a folder be opened for reading, so a successful open alone does not
    // prove that there is a file to read.
    EXPECT_FALSE(stream.OpenRead(PathOf(".")));
    EXPECT_EQ(stream.ErrorText(), "Is a directory");
}

TEST_F(TextStreamFileTest, WritesEachLineFeedAsCrLfIntoTheFileItReplaces) {
    const std::string path = PathOf("saved.kro");
    WriteBytes(path, "an older and longer content\n");
    ReplacingFile file(path);
    file.Open();
    TextStream stream;
    stream.OpenWrite(file);
    stream.Write("KIRO C++v.1\n");
    stream.Write("global\n\n");
    stream.Write("no line end");
    // Continues the line begun by the call before. A CR in the text is kept and the LF gets its
    // own, so "here\r\n" is stored as "here\r\r\n".
    stream.Write(" here\r\n");
    stream.Close();
    // Closing the stream passes its text to the ReplacingFile, but the target changes only at
    // Commit.
    EXPECT_EQ(BytesOf(path), "an older and longer content\n");
    file.Commit();
    EXPECT_EQ(BytesOf(path), "KIRO C++v.1\r\nglobal\r\n\r\nno line end here\r\r\n");
}

TEST_F(TextStreamFileTest, AWrittenFileReadsBack) {
    const std::string path = PathOf("round.kro");
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += std::to_string(i) + "\n";
    ReplacingFile file(path);
    file.Open();
    TextStream writer;
    writer.OpenWrite(file);
    writer.Write(text);
    writer.Close();
    file.Commit();

    TextStream reader;
    ASSERT_TRUE(reader.OpenRead(path));
    std::string read;
    // Reading drops the CRs that writing added, so the joined lines equal the text. This works
    // because the text holds neither a CR nor a 0x1A of its own.
    for (const std::string& line : ReadAll(reader, kSceneBound))
        read += line;
    EXPECT_EQ(read, text);
}

TEST_F(TextStreamFileTest, AStreamDestroyedWhileWritingDropsWhatItHolds) {
    const std::string path = PathOf("saved.kro");
    ReplacingFile file(path);
    file.Open();
    {
        TextStream stream;
        stream.OpenWrite(file);
        stream.Write("held back\n");
    }
    // The destructor, unlike Close, does not pass on the held text, so an empty file is committed.
    file.Commit();
    EXPECT_EQ(BytesOf(path), "");
}

TEST(TextStreamWriteTest, WritingToAStreamNotOpenForWritingIsRefused) {
    TextStream stream;
    stream.OpenBytes("text\n");
    // OpenBytes opens a source for reading, so a write is a misuse by the caller and is reported
    // as a logic error.
    EXPECT_THROW(stream.Write("x\n"), std::logic_error);
}

}  // namespace
