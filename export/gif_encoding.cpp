#include "export/gif_encoding.h"

#include "export/colour_table.h"
#include "export/gif_lzw.h"
#include "export/pixel_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxColours = 256;
// The screen descriptor's packed byte: no global colour table (bit 7 clear),
// 8 bits of colour resolution (7 in bits 4 to 6), and the table size field
// (bits 0 to 2) at its largest, which means nothing without a table.
constexpr int kScreenFlags = 0x77;
// The graphic control block's packed byte: disposal 1 (do not dispose) in
// bits 2 to 4, no user input, no transparency.
constexpr int kControlFlags = 1 << 2;

const std::uint32_t* Row(const QImage& image, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

int Squared(int v) { return v * v; }

int Distance(std::uint32_t a, std::uint32_t b) {
    return Squared(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF)) +
           Squared(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF)) +
           Squared(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
}

struct Area {
    int left, top, width, height;
};

// The colour table of one frame's area and the index of each of its pixels,
// row by row. The colours come in their order of appearance; an area of
// more than the table holds keeps its most frequent ones, and every other
// pixel gets the nearest of them.
class IndexedArea {
public:
    IndexedArea(const QImage& frame, const Area& area)
        : indices_(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height)) {
        // One pass, by runs: a picture of flat colours has few. A count
        // fits: a frame has fewer than 2^32 pixels.
        ColourTable ids;
        std::vector<std::uint32_t> counts;
        std::uint8_t* at = indices_.data();
        for (int y = area.top; y < area.top + area.height; ++y) {
            const std::uint32_t* row = Row(frame, y);
            for (int x = area.left; x < area.left + area.width;) {
                const int end = RunEnd(row, x, area.left + area.width);
                bool inserted = false;
                const std::uint32_t id =
                    ids.FindOrInsert(row[x], static_cast<std::uint32_t>(colours_.size()), inserted);
                if (inserted) {
                    colours_.push_back(row[x] & 0xFFFFFFu);
                    counts.push_back(0);
                }
                counts[id] += static_cast<std::uint32_t>(end - x);
                std::memset(at, static_cast<std::uint8_t>(id), static_cast<std::size_t>(end - x));
                at += end - x;
                x = end;
            }
        }
        if (colours_.size() > kMaxColours)
            KeepMostFrequent(frame, area, counts);
    }

    bool Approximated() const { return approximated_; }
    const std::vector<std::uint8_t>& Indices() const { return indices_; }

    // The colour table holds 2^TableBits() entries, 2 to 256, enough for
    // the colours.
    int TableBits() const {
        int bits = 1;
        while ((std::size_t{1} << bits) < colours_.size())
            ++bits;
        return bits;
    }

    // The table's entries, red, green, blue; the unused ones black.
    void PutTable(std::string& out) const {
        const std::size_t size = std::size_t{1} << TableBits();
        for (const std::uint32_t colour : colours_) {
            out += static_cast<char>(colour >> 16);
            out += static_cast<char>(colour >> 8);
            out += static_cast<char>(colour);
        }
        out.append(3 * (size - colours_.size()), '\0');
    }

private:
    void KeepMostFrequent(const QImage& frame, const Area& area, const std::vector<std::uint32_t>& counts) {
        std::vector<std::size_t> byCount(colours_.size());
        for (std::size_t i = 0; i < byCount.size(); ++i)
            byCount[i] = i;
        std::sort(byCount.begin(), byCount.end(), [&](std::size_t a, std::size_t b) {
            return counts[a] != counts[b] ? counts[a] > counts[b] : colours_[a] < colours_[b];
        });
        std::vector<std::uint32_t> kept;
        ColourTable nearest;
        for (std::size_t i = 0; i < kMaxColours; ++i) {
            bool inserted = false;
            nearest.FindOrInsert(colours_[byCount[i]], static_cast<std::uint32_t>(i), inserted);
            kept.push_back(colours_[byCount[i]]);
        }
        colours_ = std::move(kept);
        approximated_ = true;
        std::uint8_t* at = indices_.data();
        for (int y = area.top; y < area.top + area.height; ++y) {
            const std::uint32_t* row = Row(frame, y);
            for (int x = area.left; x < area.left + area.width;) {
                const int end = RunEnd(row, x, area.left + area.width);
                std::memset(at, NearestIndex(nearest, row[x]), static_cast<std::size_t>(end - x));
                at += end - x;
                x = end;
            }
        }
    }

    // The index of the kept colour nearest to `pixel`, remembered.
    std::uint8_t NearestIndex(ColourTable& nearest, std::uint32_t pixel) const {
        bool inserted = false;
        std::uint32_t& index = nearest.FindOrInsert(pixel, 0, inserted);
        if (inserted) {
            pixel &= 0xFFFFFFu;
            std::size_t best = 0;
            for (std::size_t i = 1; i < colours_.size(); ++i)
                if (Distance(pixel, colours_[i]) < Distance(pixel, colours_[best]))
                    best = i;
            index = static_cast<std::uint32_t>(best);
        }
        return static_cast<std::uint8_t>(index);
    }

    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> colours_;
    bool approximated_ = false;
};

// The smallest rectangle in which the frame differs from the previous one;
// the whole frame when there is none. An unchanged frame still takes its
// time on the screen: one pixel.
Area ChangedArea(const QImage& frame, const QImage& previous) {
    const int width = frame.width(), height = frame.height();
    if (previous.isNull())
        return {0, 0, width, height};
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* now = Row(frame, y);
        const std::uint32_t* before = Row(previous, y);
        int x = 0;
        while (x < width && now[x] == before[x])
            ++x;
        if (x == width)
            continue;
        int last = width - 1;
        while (now[last] == before[last])
            --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (bottom < 0)
        return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

// A number of the container: two bytes, low byte first.
void PutWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string GifHeader(int width, int height, std::string_view scene) {
    std::string gif = "GIF89a";
    PutWord(gif, width);
    PutWord(gif, height);
    // No global colour table, background colour 0, square pixels.
    gif += static_cast<char>(kScreenFlags);
    gif += '\0';
    gif += '\0';
    // The application block that makes viewers loop: NETSCAPE2.0, sub-block
    // 1, a loop count of 0 (for ever), the end of the block.
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    if (!scene.empty()) {
        gif += "\x21\xFE";
        for (std::size_t at = 0; at < scene.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, scene.size() - at);
            gif += static_cast<char>(size);
            gif.append(scene.data() + at, size);
        }
        gif += '\0';
    }
    return gif;
}

GifFrame EncodeGifFrame(const QImage& frame, const QImage& previous, int delay) {
    std::string gif;
    // The graphic control block: the frame stays when the next is drawn over
    // it, no transparent colour (its index byte unused, all ones), the delay.
    gif.append("\x21\xF9\x04", 3);
    gif += static_cast<char>(kControlFlags);
    PutWord(gif, delay);
    gif.append("\xFF\x00", 2);

    const Area area = ChangedArea(frame, previous);
    const IndexedArea indexed(frame, area);
    gif += ',';
    PutWord(gif, area.left);
    PutWord(gif, area.top);
    PutWord(gif, area.width);
    PutWord(gif, area.height);
    // A local colour table follows; not interlaced.
    gif += static_cast<char>(0x80 | (indexed.TableBits() - 1));
    indexed.PutTable(gif);

    // The pixels' code in one pass over a dense dictionary, led by its code
    // size and ended by an empty sub-block.
    const int codeSize = std::max(2, indexed.TableBits());
    gif += static_cast<char>(codeSize);
    const std::vector<std::uint8_t>& indices = indexed.Indices();
    gif += GifLzwBlocks(indices.data(), indices.size(), codeSize);
    gif += '\0';
    return GifFrame{std::move(gif), indexed.Approximated()};
}

std::string GifTrailer() { return ";"; }
