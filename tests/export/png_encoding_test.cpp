// Our PNG encoder read back by Qt's own PNG reader: pictures of every
// colour count that changes the encoding (1, 2, 4 and 8-bit indices, RGB)
// and widths that leave a row's last byte part full.

#include "export/png_encoding.h"

#include <QImage>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct Picture {
    const char* name;
    int colours;
    int width;
    int height;
    // The header's bit depth and colour type (3 indexed, 2 RGB).
    int bits;
    int colourType;
};

// Colours in runs of random lengths, each run of any of the `colours`.
QImage Runs(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    std::mt19937 random(picture.colours * 7919 + picture.width);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.width;) {
            const std::uint32_t colour = 0xFF000000u | (static_cast<std::uint32_t>(random() % unsigned(picture.colours)) * 0x010203u);
            for (int end = std::min(picture.width, x + 1 + int(random() % 9)); x < end; ++x)
                row[x] = colour;
        }
    }
    return image;
}

class PngEncodingTest : public testing::TestWithParam<Picture> {};

TEST_P(PngEncodingTest, QtReadsThePictureBack) {
    const QImage picture = Runs(GetParam());
    const std::string png = EncodePng(picture);
    const QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(png[24], GetParam().bits);
    EXPECT_EQ(png[25], GetParam().colourType);
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncodingTest,
                         testing::Values(Picture{"one_colour", 1, 13, 3, 1, 3},
                                         Picture{"two_colours", 2, 1009, 5, 1, 3},
                                         Picture{"three_colours", 3, 7, 4, 2, 3},
                                         Picture{"four_colours", 4, 1, 9, 2, 3},
                                         Picture{"five_colours", 5, 1008, 6, 4, 3},
                                         Picture{"sixteen_colours", 16, 333, 7, 4, 3},
                                         Picture{"seventeen_colours", 17, 31, 8, 8, 3},
                                         Picture{"all_the_table", 256, 1000, 20, 8, 3},
                                         Picture{"beyond_the_table", 257, 1000, 20, 8, 2}),
                         [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

}  // namespace
