#pragma once

// Named colours for the tests, as 0x00BBGGRR, and the system colours they use
// by their index in the desktop's scheme.

#include "values/colour.h"

constexpr Colour kMaroon = 0x000080;
constexpr Colour kGreen = 0x008000;
constexpr Colour kOlive = 0x008080;
constexpr Colour kNavy = 0x800000;
constexpr Colour kPurple = 0x800080;
constexpr Colour kTeal = 0x808000;
constexpr Colour kGray = 0x808080;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kLime = 0x00FF00;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kFuchsia = 0xFF00FF;
constexpr Colour kAqua = 0xFFFF00;

constexpr Colour kWindowColour = SystemColour(5);
constexpr Colour kWindowText = SystemColour(8);
constexpr Colour kHighlight = SystemColour(13);
constexpr Colour kButtonFace = SystemColour(15);
constexpr Colour kButtonShadow = SystemColour(16);
constexpr Colour kGreyText = SystemColour(17);
constexpr Colour kTooltipBackground = SystemColour(24);
