#include "values/colour.h"
#include "support/colour_names.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kIndexes = 256;

// Whatever the scheme holds, a system colour resolves to a plain colour that
// names itself: resolving twice changes nothing.
TEST(PlainColourTest, EverySystemColourResolvesToAPlainOne) {
    for (int index = 0; index < kIndexes; ++index) {
        SCOPED_TRACE(index);
        const Colour plain = PlainColour(SystemColour(index));
        EXPECT_GE(plain, 0);
        EXPECT_LE(plain, 0xFFFFFF);
        EXPECT_EQ(PlainColour(plain), plain);
    }
}

// Only the low byte names the system colour.
TEST(PlainColourTest, TheIndexIsTheLowByte) {
    for (int index = 0; index < kIndexes; ++index) {
        SCOPED_TRACE(index);
        const auto withHighBits = static_cast<Colour>(0x80FFFF00u | static_cast<std::uint32_t>(index));
        EXPECT_EQ(PlainColour(withHighBits), PlainColour(SystemColour(index)));
    }
}

TEST(PlainColourTest, IndexesBeyondTheSchemeAreBlack) {
    EXPECT_EQ(PlainColour(SystemColour(200)), kBlack);
    EXPECT_EQ(PlainColour(SystemColour(255)), kBlack);
}

// The scheme is the classic desktop's: light buttons, a white window, black
// window text.
TEST(PlainColourTest, TheSchemeIsALightDesktop) {
    EXPECT_EQ(PlainColour(kWindowColour), kWhite);
    EXPECT_EQ(PlainColour(kWindowText), kBlack);
    EXPECT_NE(PlainColour(kButtonFace), PlainColour(kButtonShadow));
}

TEST(PlainColourTest, PlainColoursPassUnchanged) {
    for (const Colour colour : {kBlack, kWhite, kBlue, kRed, Colour{0x123456}, Colour{0x7F123456}}) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(PlainColour(colour), colour);
    }
}

}  // namespace
