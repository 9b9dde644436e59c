#include "export/scene_in_picture.h"

#include "export/png_encoding.h"
#include "export/svg_writing.h"
#include "scene/scene_lines.h"
#include "text/exceptions.h"

#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

[[noreturn]] void TooLarge() { throw Exception("File too large"); }

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The deflated stream inflated whole; none when it is damaged or ends
// early. Output grows as it comes, so a lying stream costs at most the bound.
std::optional<std::string> Inflated(std::string_view deflated, std::uint64_t bound) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string out;
    int result = Z_OK;
    while (result == Z_OK) {
        const std::size_t filled = out.size();
        out.resize(filled + std::min<std::uint64_t>(std::max<std::size_t>(filled, 1 << 16), bound + 1 - filled));
        stream.next_out = reinterpret_cast<Bytef*>(&out[filled]);
        stream.avail_out = static_cast<uInt>(out.size() - filled);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(filled + (out.size() - filled - stream.avail_out));
        if (out.size() > bound) {
            inflateEnd(&stream);
            TooLarge();
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// Chunks in order, each its length, type, data and CRC of type and data;
// ours is found by type and keyword, and trusted only when its CRC holds.
std::optional<std::string> SceneInPng(std::string_view png, std::uint64_t bound) {
    const std::string_view keyword(kSceneKeyword, sizeof kSceneKeyword);  // with its NUL
    for (std::size_t at = kPngSignature.size(); png.size() - at >= 12;) {
        const std::uint32_t length = BigEndian(png, at);
        if (length > png.size() - at - 12)
            return std::nullopt;
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view data = png.substr(at + 8, length);
        if (type == "IEND")
            return std::nullopt;
        if (type == "zTXt" && data.substr(0, keyword.size()) == keyword) {
            const auto* checked = reinterpret_cast<const Bytef*>(png.data() + at + 4);
            if (crc32(0, checked, 4 + length) != BigEndian(png, at + 8 + length) || data.size() <= keyword.size() ||
                data[keyword.size()] != '\0')
                return std::nullopt;
            return Inflated(data.substr(keyword.size() + 1), bound);
        }
        at += 12 + std::size_t{length};
    }
    return std::nullopt;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The base64 text between our element's tags, without its line breaks.
std::optional<std::string> SceneInSvg(std::string_view svg, std::uint64_t bound) {
    const std::size_t open = svg.find(kSvgSceneOpening);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = open + std::strlen(kSvgSceneOpening);
    const std::size_t close = svg.find(kSvgSceneClosing, start);
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = svg.substr(start, close - start);
    QByteArray base64;
    base64.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text)
        if (!IsSpace(c))
            base64 += c;
    // Four letters stand for three bytes, less the padding's one or two.
    if (static_cast<std::uint64_t>(base64.size()) / 4 * 3 > bound + 2)
        TooLarge();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    if (static_cast<std::uint64_t>(decoded.decoded.size()) > bound)
        TooLarge();
    return decoded.decoded.toStdString();
}

// Blocks in order after the screen descriptor and its colour table:
// extensions (a label, then sub-blocks of a length byte each, ended by an
// empty one), images (a descriptor, a colour table, the code size, then
// sub-blocks) and the trailer. Ours is the first comment that begins with the
// scene header.
class GifBlocks {
public:
    GifBlocks(std::string_view gif, std::uint64_t bound) : gif_(gif), bound_(bound) {}

    std::optional<std::string> Scene() {
        if (gif_.size() < 13)
            return std::nullopt;
        at_ = 13 + ColourTableBytes(static_cast<unsigned char>(gif_[10]));
        while (at_ < gif_.size()) {
            const auto block = static_cast<unsigned char>(gif_[at_++]);
            if (block == 0x3B)
                return std::nullopt;
            if (block == 0x21) {
                if (at_ >= gif_.size())
                    return std::nullopt;
                const auto label = static_cast<unsigned char>(gif_[at_++]);
                std::string comment;
                if (!SubBlocks(label == 0xFE ? &comment : nullptr))
                    return std::nullopt;
                if (label == 0xFE && comment.compare(0, std::strlen(kHeader), kHeader) == 0)
                    return comment;
            } else if (block == 0x2C) {
                if (gif_.size() - at_ < 10)
                    return std::nullopt;
                at_ += 9 + ColourTableBytes(static_cast<unsigned char>(gif_[at_ + 8]));
                ++at_;  // the LZW code size
                if (at_ > gif_.size() || !SubBlocks(nullptr))
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    static std::size_t ColourTableBytes(unsigned flags) { return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0; }

    // Skips the sub-blocks, or gathers them into `into`; false when they run
    // past the end. A comment that is ours and longer than the bound is
    // refused as it grows.
    bool SubBlocks(std::string* into) {
        for (;;) {
            if (at_ >= gif_.size())
                return false;
            const std::size_t size = static_cast<unsigned char>(gif_[at_++]);
            if (size == 0)
                return true;
            if (gif_.size() - at_ < size)
                return false;
            if (into != nullptr) {
                into->append(gif_.data() + at_, size);
                if (into->size() > bound_ && into->compare(0, std::strlen(kHeader), kHeader) == 0)
                    TooLarge();
            }
            at_ += size;
        }
    }

    std::string_view gif_;
    std::uint64_t bound_;
    std::size_t at_ = 0;
};

// The root element is an SVG one: after an optional byte order mark, the
// prolog (spaces, the XML declaration, comments, a doctype), "<svg".
bool LooksLikeSvg(std::string_view bytes) {
    std::string_view rest = bytes.substr(0, 4096);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    for (;;) {
        const std::size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return false;
        rest.remove_prefix(start);
        const std::string_view end = rest.substr(0, 4) == "<!--" ? "-->" : rest.substr(0, 2) == "<?" ? "?>"
                                     : rest.substr(0, 2) == "<!"  ? ">"
                                                                   : "";
        if (end.empty())
            return rest.substr(0, 4) == "<svg";
        const std::size_t after = rest.find(end, 2);
        if (after == std::string_view::npos)
            return false;
        rest.remove_prefix(after + end.size());
    }
}

}  // namespace

std::optional<PictureKind> PictureKindOf(std::string_view bytes) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature)
        return PictureKind::Png;
    if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")
        return PictureKind::Gif;
    if (LooksLikeSvg(bytes))
        return PictureKind::Svg;
    return std::nullopt;
}

std::optional<std::string> SceneInPicture(std::string_view picture, std::uint64_t bound) {
    const std::optional<PictureKind> kind = PictureKindOf(picture);
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case PictureKind::Png:
        return SceneInPng(picture, bound);
    case PictureKind::Svg:
        return SceneInSvg(picture, bound);
    case PictureKind::Gif:
        return GifBlocks(picture, bound).Scene();
    }
    return std::nullopt;
}
