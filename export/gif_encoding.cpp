#include "export/gif_encoding.h"

#include "platform/exceptions.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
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

// The colour table of one frame and each pixel's index into it.
class Palette {
public:
    // The distinct colours of the area, the most frequent first when there
    // are more than the table holds.
    Palette(const QImage& frame, int left, int top, int width, int height) {
        // Counted by runs: a picture of flat colours has few.
        std::unordered_map<std::uint32_t, std::size_t> counts;
        for (int y = top; y < top + height; ++y) {
            const std::uint32_t* row = Row(frame, y);
            for (int x = left; x < left + width;) {
                const int start = x;
                while (x < left + width && row[x] == row[start])
                    ++x;
                counts[row[start] & 0xFFFFFFu] += static_cast<std::size_t>(x - start);
            }
        }
        std::vector<std::pair<std::uint32_t, std::size_t>> byCount(counts.begin(), counts.end());
        std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        approximated_ = byCount.size() > kMaxColours;
        for (std::size_t i = 0; i < byCount.size() && i < kMaxColours; ++i) {
            index_[byCount[i].first] = static_cast<GifByteType>(i);
            colours_.push_back(byCount[i].first);
        }
    }

    bool Approximated() const { return approximated_; }

    GifByteType IndexOf(std::uint32_t pixel) {
        pixel &= 0xFFFFFFu;
        if (const auto found = index_.find(pixel); found != index_.end())
            return found->second;
        // Beyond the table: the nearest colour in it, remembered.
        std::size_t best = 0;
        for (std::size_t i = 1; i < colours_.size(); ++i)
            if (Distance(pixel, colours_[i]) < Distance(pixel, colours_[best]))
                best = i;
        const auto index = static_cast<GifByteType>(best);
        index_[pixel] = index;
        return index;
    }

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

private:
    std::unordered_map<std::uint32_t, GifByteType> index_;
    std::vector<std::uint32_t> colours_;
    bool approximated_ = false;
};

struct Area {
    int left, top, width, height;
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
    Palette palette(frame, area.left, area.top, area.width, area.height);
    ColorMapObject* map = palette.MakeMap();
    const int described = EGifPutImageDesc(writer.File(), area.left, area.top, area.width, area.height, false, map);
    GifFreeMapObject(map);
    writer.Check(described);

    std::vector<GifPixelType> line(static_cast<std::size_t>(area.width));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::uint32_t* row = Row(frame, y) + area.left;
        std::uint32_t last = row[0];
        GifPixelType index = palette.IndexOf(last);
        for (int x = 0; x < area.width; ++x) {
            if (row[x] != last) {
                last = row[x];
                index = palette.IndexOf(last);
            }
            line[static_cast<std::size_t>(x)] = index;
        }
        writer.Check(EGifPutLine(writer.File(), line.data(), area.width));
    }
    return GifFrame{writer.Take(false), palette.Approximated()};
}

std::string GifTrailer() { return ";"; }
