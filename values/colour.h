#pragma once

#include <cstdint>

// A colour value, as the scene files and the window hold it: plain colours
// are 0x00BBGGRR (red in the lowest byte); a value with the top bit set names
// a system colour of the desktop by the index in its low byte.
using Colour = std::int32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

constexpr Colour SystemColour(int index) {
    return static_cast<Colour>(0x80000000u | static_cast<std::uint32_t>(index));
}

// A system colour becomes the plain colour it stands for (the default scheme
// of the classic Windows desktop; black for an index it lacks); a plain colour
// is returned unchanged.
Colour PlainColour(Colour colour);
