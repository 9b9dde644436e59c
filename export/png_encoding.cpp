#include "export/png_encoding.h"

#include "export/colour_table.h"
#include "export/pixel_runs.h"
#include "text/exceptions.h"

#include <QImage>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFFu);
}

// A chunk: its length, type and data, and the CRC of type and data.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.append(type, 4);
    out += data;
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeStart);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

[[noreturn]] void Fail() { throw Exception("The picture could not be encoded"); }

// The colours of a picture of at most 256 of them, and each pixel's index;
// none for a picture of more. Pixels come in runs of one colour, so each run
// looks its colour up once.
struct Indexed {
    std::vector<std::uint32_t> colours;
    std::vector<Bytef> rows;  // each row led by its filter byte
};

bool IndexColours(const QImage& rgb, Indexed& indexed) {
    const int width = rgb.width();
    const int height = rgb.height();
    ColourTable index;
    indexed.rows.resize(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width)));
    Bytef* at = indexed.rows.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        *at++ = 0;  // filter: none
        for (int x = 0; x < width;) {
            const std::uint32_t colour = row[x] & 0xFFFFFFu;
            bool inserted = false;
            const auto value =
                static_cast<Bytef>(index.FindOrInsert(colour, static_cast<std::uint32_t>(indexed.colours.size()), inserted));
            if (inserted) {
                if (indexed.colours.size() == 256)
                    return false;
                indexed.colours.push_back(colour);
            }
            const int end = RunEnd(row, x, width);
            std::memset(at, value, static_cast<std::size_t>(end - x));
            at += end - x;
            x = end;
        }
    }
    return true;
}

// The fewest bits per index that hold every colour of the table: PNG packs
// 1, 2 or 4 of them into a byte, leftmost pixel in the high bits, which
// leaves deflate half the bytes or fewer for a picture of a few colours.
int IndexBits(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

std::vector<Bytef> PackedRows(const std::vector<Bytef>& rows, int width, int height, int bits) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 7) / 8;
    const int perByte = 8 / bits;
    std::vector<Bytef> packed(static_cast<std::size_t>(height) * (1 + rowBytes));
    const Bytef* from = rows.data();
    Bytef* at = packed.data();
    for (int y = 0; y < height; ++y) {
        *at++ = *from++;  // the filter byte
        for (int x = 0; x < width; x += perByte) {
            unsigned byte = 0;
            for (int i = 0; i < perByte; ++i)
                byte = byte << bits | (x + i < width ? from[x + i] : 0u);
            *at++ = static_cast<Bytef>(byte);
        }
        from += width;
    }
    return packed;
}

std::vector<Bytef> RgbRows(const QImage& rgb) {
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<Bytef> rows(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    Bytef* at = rows.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        *at++ = 0;  // filter: none
        for (int x = 0; x < width; ++x) {
            *at++ = static_cast<Bytef>(row[x] >> 16);
            *at++ = static_cast<Bytef>(row[x] >> 8);
            *at++ = static_cast<Bytef>(row[x]);
        }
    }
    return rows;
}

std::string Deflated(const Bytef* raw, std::size_t size, int level, int strategy) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy) != Z_OK)
        Fail();
    std::string deflated(deflateBound(&stream, static_cast<uLong>(size)), '\0');
    stream.next_in = const_cast<Bytef*>(raw);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(&deflated[0]);
    stream.avail_out = static_cast<uInt>(deflated.size());
    const int result = deflate(&stream, Z_FINISH);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        Fail();
    return deflated;
}

std::string Deflated(const std::vector<Bytef>& raw) { return Deflated(raw.data(), raw.size(), 1, Z_RLE); }

// The keyword, its terminating NUL, compression method 0 (deflate), and the
// scene deflated: numbers in text repeat their digits, which the default
// strategy finds.
std::string SceneChunkData(std::string_view scene) {
    std::string data(kSceneKeyword, sizeof kSceneKeyword);
    data += '\0';
    data += Deflated(reinterpret_cast<const Bytef*>(scene.data()), scene.size(), Z_DEFAULT_COMPRESSION,
                     Z_DEFAULT_STRATEGY);
    return data;
}

}  // namespace

// A picture of at most 256 colours as an indexed PNG of as few bits as its
// colours need, any other as 8-bit RGB; every row unfiltered and deflated
// at the fastest level, matching runs only: a recording encodes one per
// tick, and pictures of flat colours compress well even so.
PngSceneChunk ScenePngChunk(std::string_view scene) {
    PngSceneChunk chunk;
    if (!scene.empty())
        PutChunk(chunk.bytes, "zTXt", SceneChunkData(scene));
    return chunk;
}

std::string EncodePng(const QImage& image, std::string_view scene) { return EncodePng(image, ScenePngChunk(scene)); }

std::string EncodePng(const QImage& image, const PngSceneChunk& scene) {
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        Fail();
    Indexed indexed;
    const bool fewColours = IndexColours(rgb, indexed);
    const int bits = fewColours ? IndexBits(indexed.colours.size()) : 8;

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(rgb.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(rgb.height()));
    // The bits of an index or a channel; indexed (3) or RGB (2); deflate,
    // filter method 0, no interlace.
    header += static_cast<char>(bits);
    header += static_cast<char>(fewColours ? 3 : 2);
    header += std::string(3, '\0');
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    png += scene.bytes;
    if (fewColours) {
        std::string palette;
        for (const std::uint32_t colour : indexed.colours) {
            palette += static_cast<char>(colour >> 16);
            palette += static_cast<char>(colour >> 8);
            palette += static_cast<char>(colour);
        }
        PutChunk(png, "PLTE", palette);
        PutChunk(png, "IDAT", Deflated(bits == 8 ? indexed.rows
                                                 : PackedRows(indexed.rows, rgb.width(), rgb.height(), bits)));
    } else {
        PutChunk(png, "IDAT", Deflated(RgbRows(rgb)));
    }
    PutChunk(png, "IEND", std::string());
    return png;
}
