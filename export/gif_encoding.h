#pragma once

#include <QImage>

#include <cstddef>
#include <exception>
#include <functional>

struct GifFileType;

// An animated GIF built frame by frame and handed to a sink as it grows:
// looping for ever, every frame shown for `delay` hundredths of a second.
// A frame stores only the rectangle in which it differs from the one before,
// with a colour table of the colours in that rectangle, so no colour changes;
// a rectangle of more than 256 colours gets the 256 most frequent ones and
// every other pixel the nearest of them. Raises Exception with giflib's reason
// when encoding fails.
class GifEncoder {
public:
    using Sink = std::function<void(const char* bytes, std::size_t size)>;

    // Writes the header and the loop block.
    GifEncoder(int width, int height, int delay, Sink sink);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // A frame of the encoder's size in a 32-bit RGB format.
    void AddFrame(const QImage& frame);
    // Writes the trailer; nothing may be added after.
    void Finish();

    // Whether some frame had more than 256 colours.
    bool Approximated() const { return approximated_; }

private:
    struct Area {
        int left, top, width, height;
    };
    Area ChangedArea(const QImage& frame) const;
    void WriteArea(const QImage& frame, const Area& area);
    static int ToSink(GifFileType* gif, const unsigned char* bytes, int size);
    [[noreturn]] void Fail(int error) const;

    GifFileType* gif_ = nullptr;
    Sink sink_;
    int width_;
    int height_;
    int delay_;
    QImage previous_;
    bool approximated_ = false;
    std::exception_ptr sinkError_;
};
