#include "export/gif_encoding.h"

#include "platform/exceptions.h"

#include <gif_lib.h>

#include <algorithm>
#include <exception>
#include <cstdint>
#include <unordered_map>
#include <utility>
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
        std::unordered_map<std::uint32_t, std::size_t> counts;
        for (int y = top; y < top + height; ++y) {
            const std::uint32_t* row = Row(frame, y);
            for (int x = left; x < left + width; ++x)
                ++counts[row[x] & 0xFFFFFFu];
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

}  // namespace

// An error of the sink must not unwind through giflib's C frames: it is kept
// and raised again once giflib has returned its write error.
int GifEncoder::ToSink(GifFileType* gif, const GifByteType* bytes, int size) {
    auto& encoder = *static_cast<GifEncoder*>(gif->UserData);
    try {
        encoder.sink_(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        return size;
    } catch (...) {
        encoder.sinkError_ = std::current_exception();
        return 0;
    }
}

GifEncoder::GifEncoder(int width, int height, int delay, Sink sink)
    : sink_(std::move(sink)), width_(width), height_(height), delay_(delay) {
    int error = 0;
    gif_ = EGifOpen(this, ToSink, &error);
    if (gif_ == nullptr)
        Fail(error);
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) == GIF_ERROR)
        Fail(gif_->Error);
    // The application block that makes viewers loop: NETSCAPE2.0, sub-block
    // 1, a loop count of 0 (for ever).
    static const GifByteType loopName[] = "NETSCAPE2.0";
    static const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, loopName) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loopForever) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        Fail(gif_->Error);
}

GifEncoder::~GifEncoder() {
    if (gif_ != nullptr) {
        // Unfinished: giflib's memory is freed and nothing more is written.
        sink_ = [](const char*, std::size_t) {};
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void GifEncoder::AddFrame(const QImage& frame) {
    const Area area = ChangedArea(frame);
    WriteArea(frame, area);
    previous_ = frame;
}

void GifEncoder::Finish() {
    int error = 0;
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail(error);
}

GifEncoder::Area GifEncoder::ChangedArea(const QImage& frame) const {
    if (previous_.isNull())
        return {0, 0, width_, height_};
    int left = width_, right = -1, top = height_, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* now = Row(frame, y);
        const std::uint32_t* before = Row(previous_, y);
        int x = 0;
        while (x < width_ && now[x] == before[x])
            ++x;
        if (x == width_)
            continue;
        int last = width_ - 1;
        while (now[last] == before[last])
            --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    // An unchanged frame still takes its time on the screen: one pixel.
    if (bottom < 0)
        return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

void GifEncoder::WriteArea(const QImage& frame, const Area& area) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const std::size_t controlSize = EGifGCBToExtension(&control, controlBytes);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlSize), controlBytes) == GIF_ERROR)
        Fail(gif_->Error);

    Palette palette(frame, area.left, area.top, area.width, area.height);
    approximated_ = approximated_ || palette.Approximated();
    ColorMapObject* map = palette.MakeMap();
    const int described = EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, map);
    GifFreeMapObject(map);
    if (described == GIF_ERROR)
        Fail(gif_->Error);

    std::vector<GifPixelType> line(static_cast<std::size_t>(area.width));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::uint32_t* row = Row(frame, y);
        for (int x = 0; x < area.width; ++x)
            line[static_cast<std::size_t>(x)] = palette.IndexOf(row[area.left + x]);
        if (EGifPutLine(gif_, line.data(), area.width) == GIF_ERROR)
            Fail(gif_->Error);
    }
}

void GifEncoder::Fail(int error) const {
    if (sinkError_)
        std::rethrow_exception(sinkError_);
    const char* reason = GifErrorString(error);
    throw Exception(std::string("The animation could not be encoded: ") + (reason ? reason : "unknown error"));
}
