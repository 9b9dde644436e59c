#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The LZW code of a GIF image's pixels (at least one; colour indices below
// 2^codeSize, codeSize from 2 to 8) as the image's data sub-blocks: each a length byte
// and up to 255 bytes of codes, without the code size that leads them and
// without the empty block that ends them. The dictionary starts afresh
// (a clear code) whenever it is full.
std::string GifLzwBlocks(const std::uint8_t* pixels, std::size_t count, int codeSize);
