// The GIF encoder's own LZW code, read back by giflib's decoder: every
// pattern of indices must come back exactly, through dictionary resets and
// code widths from 3 to 12 bits.

#include "export/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writing appends to bytes and reading moves read forward, so one object serves first the encoder
// and then the decoder. read never passes bytes.size(), which keeps the subtraction in
// ReadFromMemory from wrapping.
struct Memory {
    std::string bytes;
    std::size_t read = 0;
};

int WriteToMemory(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<Memory*>(gif->UserData)->bytes.append(reinterpret_cast<const char*>(bytes), std::size_t(size));
    return size;
}

int ReadFromMemory(GifFileType* gif, GifByteType* bytes, int size) {
    auto* memory = static_cast<Memory*>(gif->UserData);
    // At the end of the bytes the count falls short of size, down to 0, which giflib takes as a
    // failed read.
    const std::size_t count = std::min<std::size_t>(std::size_t(size), memory->bytes.size() - memory->read);
    std::memcpy(bytes, memory->bytes.data() + memory->read, count);
    memory->read += count;
    return static_cast<int>(count);
}

// RoundTrip returns a value, so it can't use the ASSERT macros; a thrown exception ends the test
// as a failure instead.
void Check(int result, const char* step) {
    if (result == GIF_ERROR)
        throw std::runtime_error(step);
}

// A one-image GIF of the given indices, its data made by GifLzwBlocks, and
// the indices giflib decodes from it.
std::vector<GifByteType> RoundTrip(const std::vector<GifByteType>& indices, int width, int codeSize) {
    Memory memory;
    int error = 0;
    GifFileType* out = EGifOpen(&memory, WriteToMemory, &error);
    // The colours don't matter, but their number does: giflib derives the code size it writes
    // before the data from the map, so the map needs 2^codeSize entries, 4 for 2 bits.
    std::vector<GifColorType> entries(std::size_t{1} << codeSize, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
    const int height = static_cast<int>(indices.size()) / width;
    Check(EGifPutScreenDesc(out, width, height, 8, 0, nullptr), "screen");
    Check(EGifPutImageDesc(out, 0, 0, width, height, false, map), "image");
    // giflib has made its own copy of the map by now.
    GifFreeMapObject(map);
    const std::string blocks = GifLzwBlocks(indices.data(), indices.size(), codeSize);
    // Each sub-block is a length byte and that many data bytes, so a full one of 255 moves at by
    // 256. The cast to unsigned matters where char is signed and 255 would read as -1.
    for (std::size_t at = 0; at < blocks.size(); at += 1 + std::size_t(GifByteType(blocks[at]))) {
        EXPECT_NE(blocks[at], '\0') << "an empty block would end the data early";
        Check(EGifPutCodeNext(out, reinterpret_cast<const GifByteType*>(blocks.data() + at)), "code");
    }
    // The null pointer makes giflib write the empty sub-block that closes the image data.
    Check(EGifPutCodeNext(out, nullptr), "end of code");
    Check(EGifCloseFile(out, &error), "close");

    GifFileType* in = DGifOpen(&memory, ReadFromMemory, &error);
    if (in == nullptr)
        throw std::runtime_error("open for reading");
    const int slurped = DGifSlurp(in);
    // The error text and the indices are copied out before DGifCloseFile frees what they come
    // from, and the throw waits until after it.
    const std::string reason = slurped == GIF_ERROR ? GifErrorString(in->Error) : "";
    std::vector<GifByteType> decoded;
    if (slurped != GIF_ERROR && in->ImageCount == 1)
        decoded.assign(in->SavedImages[0].RasterBits, in->SavedImages[0].RasterBits + indices.size());
    DGifCloseFile(in, &error);
    if (slurped == GIF_ERROR)
        throw std::runtime_error("decode: " + reason);
    return decoded;
}

struct Pattern {
    const char* name;
    int codeSize;
    int width;
    int height;
    // Index of pixel i; `random` is a generator of 32-bit numbers.
    int (*index)(std::size_t i, std::mt19937& random, int colours);
};

int Single(std::size_t, std::mt19937&, int) { return 1; }
// One long run of the highest index, which gives the dictionary ever longer strings.
int Flat(std::size_t, std::mt19937&, int colours) { return colours - 1; }
int Noise(std::size_t, std::mt19937& random, int colours) { return static_cast<int>(random() % unsigned(colours)); }
// With 8 colours the stripes repeat after 56 pixels, and a row of 1008 holds 18 repeats, so the
// rows are alike.
int Stripes(std::size_t i, std::mt19937&, int colours) { return static_cast<int>((i / 7) % std::size_t(colours)); }
// Long runs broken by noise, as outlines cross a background.
int Runs(std::size_t i, std::mt19937& random, int colours) {
    return (i / 37) % 3 == 0 ? static_cast<int>(random() % unsigned(colours)) : 0;
}

class GifLzwTest : public testing::TestWithParam<Pattern> {};

TEST_P(GifLzwTest, GiflibDecodesTheIndicesBack) {
    const Pattern& pattern = GetParam();
    // The fixed seed gives the same indices on each run.
    std::mt19937 random(12345);
    std::vector<GifByteType> indices(std::size_t(pattern.width) * std::size_t(pattern.height));
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<GifByteType>(pattern.index(i, random, 1 << pattern.codeSize));
    EXPECT_EQ(RoundTrip(indices, pattern.width, pattern.codeSize), indices);
}

// The 8-bit noise has 307200 pixels, so it fills the 4096 codes of the dictionary many times over;
// one_pixel is the shortest input, and one_column has rows a single pixel wide.
INSTANTIATE_TEST_SUITE_P(Patterns, GifLzwTest,
                         testing::Values(Pattern{"one_pixel", 2, 1, 1, Single},
                                         Pattern{"flat_two_bits", 2, 300, 200, Flat},
                                         Pattern{"flat_eight_bits", 8, 1000, 400, Flat},
                                         Pattern{"noise_two_bits", 2, 640, 480, Noise},
                                         Pattern{"noise_four_bits", 4, 640, 480, Noise},
                                         Pattern{"noise_eight_bits", 8, 640, 480, Noise},
                                         Pattern{"stripes_three_bits", 3, 1008, 378, Stripes},
                                         Pattern{"runs_four_bits", 4, 1008, 378, Runs},
                                         Pattern{"runs_eight_bits", 8, 1008, 378, Runs},
                                         Pattern{"one_column", 5, 1, 5000, Noise}),
                         [](const testing::TestParamInfo<Pattern>& info) { return std::string(info.param.name); });

}  // namespace
