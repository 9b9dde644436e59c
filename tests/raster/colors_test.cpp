/*
 * Runs tables of colours through ColorToRGB and compares the results with fixed values. A system
 * colour is an index under a set top bit and is looked up in a default scheme; a plain colour
 * comes back as it went in, even with further bits above its low three bytes. SCOPED_TRACE streams
 * the case through the operator below, so a failure names the colour.
 */
#include "raster/colors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct ColorCase {
    const char* name;
    TColor color;
    TColor rgb;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) {
    return out << c.name << std::hex << " (0x" << static_cast<std::uint32_t>(c.color) << ")";
}

TEST(ColorToRGBTest, SystemColoursBecomeTheDefaultScheme) {
    // Red sits in the lowest byte, so the highlight 0xD77800 is blue 0xD7, green 0x78 and red 0.
    const std::vector<ColorCase> cases = {
        {"button shadow", clBtnShadow, 0xA0A0A0},
        {"button face", clBtnFace, 0xF0F0F0},
        {"window", clWindow, 0xFFFFFF},
        {"window text", clWindowText, 0x000000},
        {"highlight", clHighlight, 0xD77800},
        {"grey text", clGrayText, 0x6D6D6D},
        {"tooltip background", clInfoBk, 0xE1FFFF},
        {"index beyond the table", SystemColor(200), clBlack},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ColorToRGB(c.color), c.rgb);
    }
}

TEST(ColorToRGBTest, SystemColourConstantsHaveTheirIndex) {
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnShadow), 0x80000010u);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindow), 0x80000005u);
}

TEST(ColorToRGBTest, PlainColoursPassUnchanged) {
    const std::vector<ColorCase> cases = {
        {"black", clBlack, clBlack},
        {"white", clWhite, clWhite},
        {"blue", clBlue, 0xFF0000},
        {"red", clRed, 0x0000FF},
        {"an arbitrary colour", 0x123456, 0x123456},
        {"bits above the colour", 0x7F123456, 0x7F123456},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ColorToRGB(c.color), c.rgb);
    }
}

}  // namespace
