#pragma once

#include <QImage>

#include <string>
#include <string_view>

// An animated GIF that loops for ever, in pieces that can be made apart and
// joined in order: GifHeader, one GifFrame per picture, GifTrailer. A frame
// stores only the rectangle in which it differs from the one before, with a
// colour table of the colours in that rectangle, so no colour changes; a
// rectangle of more than 256 colours gets the 256 most frequent ones and
// every other pixel the nearest of them.

// The signature, the screen of width by height pixels (no global colour
// table) and the block that makes viewers loop; then a scene (the bytes a
// save writes, which begin with the scene header; none when empty) as a
// comment, in sub-blocks of at most 255 bytes.
std::string GifHeader(int width, int height, std::string_view scene = {});

struct GifFrame {
    std::string bytes;
    // More than 256 colours: some pixels show the nearest colour.
    bool approximated = false;
};

// One frame (32-bit RGB, the screen's size), shown for `delay` hundredths of a
// second, drawn over `previous` (a null image for the first frame).
GifFrame EncodeGifFrame(const QImage& frame, const QImage& previous, int delay);

std::string GifTrailer();
