// The records of a large random scene written in parts on the worker pool,
// against the same scene written line by line as a text-mode stream writes
// it, each number by printf("%.14e") (support/printf_float_text.h): byte for
// byte, for any size of part and wave, through "Save" and straight through
// WriteRecords; and a write that fails stops the writing.

#include "threads/worker_pool.h"
#include "scene_window.h"
#include "support/colour_names.h"

#include "values/colour.h"
#include "text/conversions.h"
#include "scene/saved_records.h"
#include "support/printf_float_text.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Lines as a text-mode stream writes them: each ended by LF, every LF
// written as CR LF.
class TextModeLines {
public:
    void Line(const std::string& text) {
        for (const char c : text + "\n") {
            if (c == '\n')
                bytes_ += '\r';
            bytes_ += c;
        }
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

std::string LineByLineRecords(const std::deque<circle>& circles, char separator) {
    TextModeLines lines;
    for (const circle& c : circles) {
        lines.Line("circle:");
        lines.Line(PrintfFloatText(c.radius, separator));
        lines.Line(PrintfFloatText(c.centre.x, separator));
        lines.Line(PrintfFloatText(c.centre.y, separator));
        lines.Line(std::to_string(c.colour));
        lines.Line(c.fill ? "-1" : "0");
        lines.Line(c.path);
    }
    return lines.Bytes();
}

// Numbers of every kind: any bit pattern (NaN, the infinities, denormals,
// negative zero among them), coordinates with many digits, and the values
// that round up to a new power of ten at 15 digits.
double RandomNumber(std::mt19937_64& random) {
    switch (random() % 4) {
    case 0: {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 1:
        return std::uniform_real_distribution<double>(-2000, 2000)(random);
    case 2: {
        const double edges[] = {9.99999999999999951e14, 9.99999999999999951e-5, 1e15, 0.0001, -0.0,
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
        return edges[random() % std::size(edges)];
    }
    default:
        return std::uniform_real_distribution<double>(0.001, 500)(random);
    }
}

// Paths of digits of any length (empty most often), some with a leading
// "n", a few holding a CR or an LF.
std::string RandomPath(std::mt19937_64& random) {
    std::string path;
    const std::size_t length = random() % 3 == 0 ? 0 : random() % 60;
    for (std::size_t i = 0; i < length; ++i)
        path += static_cast<char>('0' + random() % 10);
    if (!path.empty() && random() % 5 == 0)
        path[0] = 'n';
    if (!path.empty() && random() % 50 == 0)
        path[random() % path.size()] = random() % 2 == 0 ? '\n' : '\r';
    return path;
}

std::deque<circle> RandomScene(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::deque<circle> circles;
    for (std::size_t i = 0; i < count; ++i) {
        circle c(RandomNumber(random), RandomNumber(random), RandomNumber(random));
        c.colour = static_cast<Colour>(static_cast<std::uint32_t>(random()));
        c.fill = random() % 2 == 0;
        c.path = RandomPath(random);
        circles.push_back(c);
    }
    return circles;
}

std::string WrittenInParts(const std::deque<circle>& circles, char separator, const RecordWriting& how) {
    std::string bytes;
    WriteRecords(
        circles, separator, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); },
        WorkerPool::Shared(), how);
    return bytes;
}

struct PartingCase {
    const char* name;
    RecordWriting how;
};

class SavedRecordsTest : public SceneWindowTest {};

TEST_F(SavedRecordsTest, AnyPartingWritesTheBytesOfTheLineByLineWriting) {
    const std::deque<circle> circles = RandomScene(30000, 19);
    for (const char separator : {'.', ','}) {
        const std::string expected = LineByLineRecords(circles, separator);
        for (const PartingCase& c : {PartingCase{"as the save parts", RecordWriting{}},
                                     PartingCase{"one circle a part", RecordWriting{1, 64}},
                                     PartingCase{"parts of 7, waves of 5", RecordWriting{7, 5}},
                                     PartingCase{"one part a wave", RecordWriting{1000, 1}},
                                     PartingCase{"one part", RecordWriting{1000000, 1}}}) {
            SCOPED_TRACE(std::string(c.name) + ", separator " + separator);
            const std::string written = WrittenInParts(circles, separator, c.how);
            ASSERT_EQ(written.size(), expected.size());
            EXPECT_TRUE(written == expected);
        }
    }
}

TEST_F(SavedRecordsTest, NoCirclesWriteNothing) {
    EXPECT_EQ(WrittenInParts({}, '.', RecordWriting{}), "");
}

TEST_F(SavedRecordsTest, NothingIsWrittenAfterAWriteFails) {
    const std::deque<circle> circles = RandomScene(100, 7);
    std::vector<std::size_t> writes;
    const auto failThird = [&writes](const char*, std::size_t size) {
        writes.push_back(size);
        if (writes.size() == 3)
            throw std::runtime_error("disk full");
    };
    EXPECT_THROW(WriteRecords(circles, '.', failThird, WorkerPool::Shared(), RecordWriting{10, 2}), std::runtime_error);
    EXPECT_EQ(writes.size(), 3u);
}

TEST_F(SavedRecordsTest, SaveWritesALargeSceneAsTheLineByLineWriting) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        SetDecimalSeparator(separator);
        std::deque<circle> circles = RandomScene(150000, 2026);
        circles.push_back(CircleAt(1.5, -2).Radius(3).Colour(kRed).Path("n01"));
        form().scene.circles = circles;
        SetSceneColour(form(), kButtonFace);
        form().scene.secondGlobal = -7;
        form().scene.moverCount = 4;
        // Path words, as the file's count gives them.
        form().scene.pathTotal = 7 * 150000 + 3;
        const std::string path = InFolder("large.kro");

        PressSave(path);

        TextModeLines head;
        for (const std::string& line : {std::string("KIRO C++v.1"), std::string("global"),
                                        PrintfFloatText(PlainColour(kButtonFace), separator), std::string("global"),
                                        std::string("-7"), std::string("global"), std::string("4")})
            head.Line(line);
        const std::string expected = head.Bytes() + LineByLineRecords(circles, separator);
        EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{});
        const std::string written = ReadBytes(path);
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
        EXPECT_EQ(form().scene.current, circles.back());
    }
}

}  // namespace
