/*
 * Checks a fast reader that either gives the exact double for a plainly written number or declines
 * and leaves the text to a general conversion. A table fixes which texts it takes, and random
 * texts around the limits check the values it gives. Both compare with std::from_chars bit by bit,
 * because a value that is merely close would make results depend on which reader handled the text.
 */
#include "text/plain_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The correctly rounded value of a text in the plain form, by the general
// conversion: from_chars takes no plus sign and only the point.
double GeneralValue(std::string text, char separator) {
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    for (char& c : text)
        if (c == separator)
            c = '.';
    double value = 0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    // The whole text must be consumed; otherwise a taken text with a malformed tail would be
    // compared with the value of its beginning.
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// Unlike ==, this tells -0.0 from 0.0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct PlainCase {
    const char* name;
    const char* text;
    bool taken;  // computed here rather than left to the general conversion
};

std::ostream& operator<<(std::ostream& out, const PlainCase& c) { return out << c.name << " \"" << c.text << "\""; }

// The limits keep the arithmetic exact: integers up to 2^53 and powers of ten up to 10^22 are
// exact doubles, so one multiplication or division rounds just once. The power counts after the
// separator is removed: 1.5e-21 is 15 / 10^22 and taken, 15e-23 is not. Leading zeros count
// towards the nineteen digits.
const std::vector<PlainCase> kPlainCases = {
    {"written coordinate", "-1234.56789012345", true},
    {"written small radius", "0.000123456789012345", true},
    {"written scientific", "1.5E-5", true},
    {"integer", "16777215", true},
    {"plus sign", "+.5", true},
    {"trailing separator", "5.", true},
    {"negative zero", "-0", true},
    {"zero with a large exponent", "0E999", false},
    {"largest exact mantissa", "9007199254740992", true},
    {"mantissa beyond 2^53", "9007199254740993", false},
    {"nineteen digits", "0.000000000000000001", true},
    {"twenty digits", "0.0000000000000000001", false},
    {"largest exact power", "1e22", true},
    {"power beyond", "1e23", false},
    {"smallest exact power", "1.5e-21", true},
    {"power below", "15e-23", false},
    {"three exponent digits", "1e-005", true},
    {"four exponent digits", "1e0005", false},
    {"leading space", " 5", false},
    {"trailing space", "5 ", false},
    {"other separator", "5,5", false},
    {"two separators", "5.5.5", false},
    {"no digits", ".", false},
    {"empty", "", false},
    {"exponent without digits", "5e", false},
    {"two signs", "+-5", false},
};

TEST(PlainDecimalTest, TakesPlainTextsAndGivesTheCorrectlyRoundedValue) {
    for (const PlainCase& c : kPlainCases) {
        SCOPED_TRACE(c);
        const std::optional<double> value = PlainDecimalValue(c.text, '.');
        // Declining is part of the contract too, so a text taken unexpectedly fails even if its
        // value is right.
        ASSERT_EQ(value.has_value(), c.taken);
        if (value) {
            EXPECT_TRUE(SameBits(*value, GeneralValue(c.text, '.'))) << *value;
        }
    }
}

// Random texts at the edges of the plain form, under both separators.
TEST(PlainDecimalTest, AgreesBitForBitWithTheGeneralConversion) {
    std::mt19937_64 random(2);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> small(0, 25);
    for (const char separator : {'.', ','}) {
        for (int i = 0; i < 200000; ++i) {
            std::string text = small(random) < 3 ? "-" : small(random) < 2 ? "+" : "";
            const int digits = 1 + small(random) % 19;
            // Ranges from 0 to digits + 1. With three digits, 0 puts the separator first, 3 puts
            // it last and 4 leaves it out.
            const int separatorAt = small(random) % (digits + 2);
            for (int d = 0; d < digits; ++d) {
                if (d == separatorAt)
                    text += separator;
                text += static_cast<char>('0' + digit(random));
            }
            if (separatorAt == digits)
                text += separator;
            // Exponents run from -25 to 25, so they cross the limit of 22 on both sides, more so
            // once decimals shift the power.
            if (small(random) < 8)
                text += (small(random) < 12 ? "e" : "E") + std::string(small(random) < 12 ? "-" : "") +
                        std::to_string(small(random));
            const std::optional<double> value = PlainDecimalValue(text, separator);
            // A declined text needs no check here, as only a given value can be wrong.
            if (value) {
                ASSERT_TRUE(SameBits(*value, GeneralValue(text, separator))) << text << " gave " << *value;
            }
        }
    }
}

}  // namespace
