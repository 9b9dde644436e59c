#pragma once

// An animated GIF as giflib reads it back, each frame composed over the ones
// before, for tests of what the batch tool writes.

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

struct GifAnimation {
    int width = 0;
    int height = 0;
    // A NETSCAPE2.0 block with a loop count of 0.
    bool loopsForever = false;
    // Per frame: its delay in hundredths of a second, the rectangle it
    // stores, and the whole picture once it is shown (RGB32).
    std::vector<int> delays;
    std::vector<QRect> areas;
    std::vector<QImage> frames;
};

// Raise std::runtime_error with giflib's reason when the file, or the bytes,
// do not decode.
GifAnimation ReadGif(const std::string& path);
GifAnimation ReadGifBytes(const std::string& bytes);
