#include "export/png_encoding.h"

#include "platform/exceptions.h"

#include <QImage>

#include <zlib.h>

#include <cstdint>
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

}  // namespace

// An 8-bit RGB PNG, every row unfiltered, deflated at the fastest level: a
// recording encodes one per tick, and pictures of flat colours compress well
// even so.
std::string EncodePng(const QImage& image) {
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        Fail();
    const int width = rgb.width();
    const int height = rgb.height();

    std::vector<Bytef> raw(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    Bytef* at = raw.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        *at++ = 0;  // filter: none
        for (int x = 0; x < width; ++x) {
            *at++ = static_cast<Bytef>(row[x] >> 16);
            *at++ = static_cast<Bytef>(row[x] >> 8);
            *at++ = static_cast<Bytef>(row[x]);
        }
    }

    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        Fail();
    std::string deflated(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    stream.next_in = raw.data();
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(&deflated[0]);
    stream.avail_out = static_cast<uInt>(deflated.size());
    const int result = deflate(&stream, Z_FINISH);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        Fail();

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter method 0, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", deflated);
    PutChunk(png, "IEND", std::string());
    return png;
}
