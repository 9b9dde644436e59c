// The GIF container our encoder writes: byte by byte where its layout is
// fixed (signature, screen, loop block, control block, image descriptor,
// colour table, code size, the chain of data sub-blocks), and read back whole
// by giflib's decoder.

#include "export/gif_encoding.h"
#include "support/gif_reading.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

int At(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); }

int WordAt(const std::string& bytes, std::size_t at) { return At(bytes, at) | At(bytes, at + 1) << 8; }

// Colour number k, distinct for every k below 2^24 (an odd multiplier is a
// bijection modulo 2^24).
std::uint32_t Colour(int k) { return 0xFF000000u | ((static_cast<std::uint32_t>(k) * 2654435761u) & 0xFFFFFFu); }

// Pixel i, row by row, of colour i % colours: the colours first appear in
// the order of their numbers.
QImage Picture(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < width * height; ++i)
        image.setPixel(i % width, i / width, Colour(i % colours));
    return image;
}

std::string Animation(std::initializer_list<std::string> frames, int width, int height) {
    std::string gif = GifHeader(width, height);
    for (const std::string& frame : frames)
        gif += frame;
    return gif + GifTrailer();
}

TEST(GifContainer, HeaderIsTheSignatureTheScreenWithoutTableAndTheLoopBlock) {
    const std::string loop = Bytes({0x21, 0xFF, 11}) + "NETSCAPE2.0" + Bytes({3, 1, 0, 0, 0});
    // Width and height low byte first; no global table (its size field set
    // all the same), 8 bits of colour resolution; background 0, square pixels.
    EXPECT_EQ(GifHeader(1008, 378), "GIF89a" + Bytes({0xF0, 0x03, 0x7A, 0x01, 0x77, 0, 0}) + loop);
    EXPECT_EQ(GifHeader(1, 16384), "GIF89a" + Bytes({1, 0, 0x00, 0x40, 0x77, 0, 0}) + loop);
    EXPECT_EQ(GifTrailer(), ";");
}

struct Table {
    const char* name;
    int colours;
    // The local table's size is 2^bits entries; the code starts at codeSize bits.
    int bits;
    int codeSize;
};

class GifFrameLayout : public testing::TestWithParam<Table> {};

TEST_P(GifFrameLayout, ControlBlockDescriptorTableCodeSizeAndSubBlocks) {
    const Table& table = GetParam();
    constexpr int kWidth = 37, kHeight = 11;
    const QImage picture = Picture(kWidth, kHeight, table.colours);
    const GifFrame frame = EncodeGifFrame(picture, QImage(), 0x1234);
    const std::string& bytes = frame.bytes;
    EXPECT_EQ(frame.approximated, table.colours > 256);

    // Do not dispose, no transparent colour; the delay low byte first.
    EXPECT_EQ(bytes.substr(0, 8), Bytes({0x21, 0xF9, 4, 0x04, 0x34, 0x12, 0xFF, 0}));
    EXPECT_EQ(bytes.substr(8, 9), Bytes({',', 0, 0, 0, 0, kWidth, 0, kHeight, 0})) << "the whole picture";
    EXPECT_EQ(At(bytes, 17), 0x80 | (table.bits - 1)) << "a local table, not interlaced";

    const std::size_t tableSize = std::size_t{3} << table.bits;
    if (!frame.approximated) {
        std::string entries;
        for (int k = 0; k < table.colours; ++k)
            entries += Bytes({int(Colour(k) >> 16 & 0xFF), int(Colour(k) >> 8 & 0xFF), int(Colour(k) & 0xFF)});
        entries.resize(tableSize, '\0');
        EXPECT_EQ(bytes.substr(18, tableSize), entries) << "the colours in their order, then black";
    }
    const std::size_t codeSizeAt = 18 + tableSize;
    EXPECT_EQ(At(bytes, codeSizeAt), table.codeSize);
    std::size_t block = codeSizeAt + 1;
    while (block < bytes.size() && At(bytes, block) != 0)
        block += 1 + std::size_t(At(bytes, block));
    EXPECT_EQ(block, bytes.size() - 1) << "the sub-blocks end with the frame, in an empty one";

    const GifAnimation read = ReadGifBytes(Animation({bytes}, kWidth, kHeight));
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    EXPECT_TRUE(read.loopsForever);
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.delays[0], 0x1234);
    if (!frame.approximated) {
        EXPECT_EQ(read.frames[0], picture);
    }
}

INSTANTIATE_TEST_SUITE_P(ColourCounts, GifFrameLayout,
                         testing::Values(Table{"one_colour", 1, 1, 2}, Table{"two_colours", 2, 1, 2},
                                         Table{"three_colours", 3, 2, 2}, Table{"four_colours", 4, 2, 2},
                                         Table{"five_colours", 5, 3, 3}, Table{"seventeen_colours", 17, 5, 5},
                                         Table{"all_the_table", 256, 8, 8},
                                         Table{"more_than_the_table", 300, 8, 8}),
                         [](const testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

struct Change {
    const char* name;
    // Pixels of the frame before that the frame changes.
    std::vector<QPoint> changed;
    QRect stored;
};

class GifFrameArea : public testing::TestWithParam<Change> {};

TEST_P(GifFrameArea, DescriptorPlacesTheChangedRectangle) {
    constexpr int kWidth = 300, kHeight = 20;
    const QImage before = Picture(kWidth, kHeight, 3);
    QImage after = before;
    for (const QPoint& pixel : GetParam().changed)
        after.setPixel(pixel, Colour(7));
    const GifFrame frame = EncodeGifFrame(after, before, 4);
    const QRect stored = GetParam().stored;
    EXPECT_EQ(WordAt(frame.bytes, 9), stored.left());
    EXPECT_EQ(WordAt(frame.bytes, 11), stored.top());
    EXPECT_EQ(WordAt(frame.bytes, 13), stored.width());
    EXPECT_EQ(WordAt(frame.bytes, 15), stored.height());

    const GifAnimation read =
        ReadGifBytes(Animation({EncodeGifFrame(before, QImage(), 4).bytes, frame.bytes}, kWidth, kHeight));
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.areas[1], stored);
    EXPECT_EQ(read.frames[1], after);
}

INSTANTIATE_TEST_SUITE_P(Changes, GifFrameArea,
                         testing::Values(Change{"unchanged_one_pixel", {}, QRect(0, 0, 1, 1)},
                                         Change{"one_pixel", {QPoint(5, 7)}, QRect(5, 7, 1, 1)},
                                         Change{"beyond_a_byte", {QPoint(260, 3), QPoint(290, 9)},
                                                QRect(260, 3, 31, 7)}),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
