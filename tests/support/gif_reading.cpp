/*
 * Reads an animated GIF through giflib and rebuilds each frame as the full picture a viewer would
 * see. ReadGif opens a file and ReadGifBytes opens a string in memory through a read callback;
 * both pass the open handle to Decode, which closes it. A failure on the way is thrown as
 * std::runtime_error.
 */
#include "support/gif_reading.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
    const char* reason = GifErrorString(error);
    throw std::runtime_error(what + ": " + (reason ? reason : "unknown error"));
}

// giflib keeps an application extension as a name block followed by its data block, so
// neighbouring pairs are examined. The data is a 1 and then the loop count, low byte first: 1, 0,
// 0 loops forever, while 1, 3, 0 does not.
bool IsLoopForever(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
            return data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
    return false;
}

// Holds a reference, so the string must outlive the GIF handle that reads from it.
struct ByteSource {
    const std::string& bytes;
    std::size_t at = 0;
};

// Near the end it hands over only what is left: with 10 bytes, at 8 and size 4, it copies 2 and
// returns 2.
int ReadBytes(GifFileType* gif, GifByteType* into, int size) {
    auto* source = static_cast<ByteSource*>(gif->UserData);
    const std::size_t count = std::min(static_cast<std::size_t>(size), source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

// The animation of an opened GIF, which it closes; `path` names it in errors.
GifAnimation Decode(GifFileType* opened, const std::string& path) {
    const auto close = [](GifFileType* gif) {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    };
    // Closes the handle on every way out, the throws below included.
    std::unique_ptr<GifFileType, decltype(close)> gif(opened, close);
    if (DGifSlurp(gif.get()) == GIF_ERROR)
        Fail("cannot decode " + path, gif->Error);

    GifAnimation animation;
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    animation.loopsForever = gif->ImageCount > 0 && IsLoopForever(gif->SavedImages[0]);
    // One canvas serves all frames, so a pixel that a frame leaves out keeps its earlier colour,
    // or black.
    QImage shown(animation.width, animation.height, QImage::Format_RGB32);
    shown.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_ERROR)
            Fail("frame without a control block in " + path, gif->Error);
        // A frame's own colour table takes precedence over the shared one.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr)
            throw std::runtime_error("frame without a colour table in " + path);
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                // Without transparency giflib sets this to -1, which no index from 0 to 255
                // equals.
                if (index == control.TransparentColor)
                    continue;
                const GifColorType& c = map->Colors[index];
                shown.setPixel(desc.Left + x, desc.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        animation.delays.push_back(control.DelayTime);
        animation.areas.push_back(QRect(desc.Left, desc.Top, desc.Width, desc.Height));
        // A deep copy, because later frames go on painting the canvas.
        animation.frames.push_back(shown.copy());
    }
    return animation;
}

}  // namespace

GifAnimation ReadGif(const std::string& path) {
    int error = 0;
    GifFileType* opened = DGifOpenFileName(path.c_str(), &error);
    if (opened == nullptr)
        Fail("cannot open " + path, error);
    return Decode(opened, path);
}

GifAnimation ReadGifBytes(const std::string& bytes) {
    // Lives until Decode has closed the GIF, as UserData points at it.
    ByteSource source{bytes};
    int error = 0;
    GifFileType* opened = DGifOpen(&source, ReadBytes, &error);
    if (opened == nullptr)
        Fail("cannot open the bytes", error);
    return Decode(opened, "the bytes");
}
