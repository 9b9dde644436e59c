#pragma once

#include <string>

class QImage;

// The image as the bytes of a PNG file. Raises Exception("The picture could
// not be encoded") when the encoder fails.
std::string EncodePng(const QImage& image);
