#include "export/gif_encoding.h"

#include "export/colour_table.h"
#include "export/gif_lzw.h"
#include "export/pixel_runs.h"
#include "platform/exceptions.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxColours = 256;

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
        GifByteType* at = indices_.data();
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
                std::memset(at, static_cast<GifByteType>(id), static_cast<std::size_t>(end - x));
                at += end - x;
                x = end;
            }
        }
        if (colours_.size() > kMaxColours)
            KeepMostFrequent(frame, area, counts);
    }

    bool Approximated() const { return approximated_; }
    const std::vector<GifByteType>& Indices() const { return indices_; }

    // A table of 2 to 256 entries, a power of two, the unused ones black.
    ColorMapObject* MakeMap() const {
        int size = 2;
        while (size < static_cast<int>(colours_.size()))
            size *= 2;
        std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
        for (std::size_t i = 0; i < colours_.size(); ++i)
            entries[i] = GifColorType{static_cast<GifByteType>(colours_[i] >> 16),
                                      static_cast<GifByteType>(colours_[i] >> 8),
                                      static_cast<GifByteType>(colours_[i])};
        return GifMakeMapObject(size, entries.data());
    }

    // The bits of the table's indices, at least 2 as the code needs.
    int CodeSize() const {
        int bits = 2;
        while ((std::size_t{1} << bits) < colours_.size())
            ++bits;
        return bits;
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
        GifByteType* at = indices_.data();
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
    GifByteType NearestIndex(ColourTable& nearest, std::uint32_t pixel) const {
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
        return static_cast<GifByteType>(index);
    }

    std::vector<GifByteType> indices_;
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

[[noreturn]] void Fail(int error) {
    const char* reason = GifErrorString(error);
    throw Exception(std::string("The animation could not be encoded: ") + (reason ? reason : "unknown error"));
}

int ToString(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes),
                                                      static_cast<std::size_t>(size));
    return size;
}

// giflib writing into a string; what it writes before the part wanted (the
// signature and screen) and its trailer are cut off.
class GifWriter {
public:
    GifWriter(int width, int height) {
        int error = 0;
        gif_ = EGifOpen(&bytes_, ToString, &error);
        if (gif_ == nullptr)
            Fail(error);
        EGifSetGifVersion(gif_, true);
        Check(EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr));
        screenEnd_ = bytes_.size();
    }
    ~GifWriter() {
        if (gif_ != nullptr) {
            int error = 0;
            EGifCloseFile(gif_, &error);
        }
    }
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    GifFileType* File() { return gif_; }
    void Check(int result) const {
        if (result == GIF_ERROR)
            Fail(gif_->Error);
    }

    // Everything written, with or without the signature and screen, without
    // the trailer.
    std::string Take(bool withScreen) {
        int error = 0;
        GifFileType* gif = gif_;
        gif_ = nullptr;
        if (EGifCloseFile(gif, &error) == GIF_ERROR)
            Fail(error);
        const std::size_t start = withScreen ? 0 : screenEnd_;
        return bytes_.substr(start, bytes_.size() - 1 - start);
    }

private:
    std::string bytes_;
    GifFileType* gif_ = nullptr;
    std::size_t screenEnd_ = 0;
};

}  // namespace

std::string GifHeader(int width, int height) {
    GifWriter writer(width, height);
    // The application block that makes viewers loop: NETSCAPE2.0, sub-block
    // 1, a loop count of 0 (for ever).
    static const GifByteType loopName[] = "NETSCAPE2.0";
    static const GifByteType loopForever[] = {1, 0, 0};
    writer.Check(EGifPutExtensionLeader(writer.File(), APPLICATION_EXT_FUNC_CODE));
    writer.Check(EGifPutExtensionBlock(writer.File(), 11, loopName));
    writer.Check(EGifPutExtensionBlock(writer.File(), 3, loopForever));
    writer.Check(EGifPutExtensionTrailer(writer.File()));
    return writer.Take(true);
}

GifFrame EncodeGifFrame(const QImage& frame, const QImage& previous, int delay) {
    GifWriter writer(frame.width(), frame.height());
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const std::size_t controlSize = EGifGCBToExtension(&control, controlBytes);
    writer.Check(EGifPutExtension(writer.File(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlSize), controlBytes));

    const Area area = ChangedArea(frame, previous);
    const IndexedArea indexed(frame, area);
    ColorMapObject* map = indexed.MakeMap();
    const int described = EGifPutImageDesc(writer.File(), area.left, area.top, area.width, area.height, false, map);
    GifFreeMapObject(map);
    writer.Check(described);

    // The pixels' code made here, in one pass over a dense dictionary, and
    // handed to giflib as data blocks.
    const std::vector<GifByteType>& indices = indexed.Indices();
    const std::string blocks = GifLzwBlocks(indices.data(), indices.size(), indexed.CodeSize());
    const auto* block = reinterpret_cast<const GifByteType*>(blocks.data());
    for (const auto* end = block + blocks.size(); block < end; block += 1 + block[0])
        writer.Check(EGifPutCodeNext(writer.File(), block));
    writer.Check(EGifPutCodeNext(writer.File(), nullptr));
    return GifFrame{writer.Take(false), indexed.Approximated()};
}

std::string GifTrailer() { return ";"; }
