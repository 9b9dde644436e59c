// The number formatter against printf("%.14e") spelt out the old way
// (support/printf_float_text.h), text for text, with both separators: the
// boundaries where the 15-digit rounding changes the form or the exponent,
// the ends of the double range, and random values of every magnitude.

#include "text/float_text.h"

#include "support/printf_float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Written(double value, char separator) {
    char text[kFloatTextBound];
    return std::string(text, WriteFloatText(text, value, separator));
}

double FromText(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Every value with its neighbours `steps` doubles either way.
void AddWithNeighbours(std::vector<double>& values, double value, int steps) {
    double below = value;
    double above = value;
    values.push_back(value);
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        values.push_back(below);
        values.push_back(above);
    }
}

// Where the 15-digit rounding changes the text's form or exponent, at every
// power of ten: the powers themselves, and the halfway points
// 9.99999999999999|5 x 10^k below them, from which the digits round up to
// the next power (9.99999999999999951E14 becomes "1E15", 9.99999999999999951E-5
// becomes "0.0001"). Both signs.
std::vector<double> Boundaries() {
    std::vector<double> values;
    for (int power = -324; power <= 308; ++power) {
        AddWithNeighbours(values, FromText("1e" + std::to_string(power)), 2);
        AddWithNeighbours(values, FromText("9.999999999999995e" + std::to_string(power)), 3);
    }
    const double smallestNormal = std::numeric_limits<double>::min();
    for (const double value :
         {0.0, std::numeric_limits<double>::denorm_min(), smallestNormal, std::nextafter(smallestNormal, 0.0),
          std::numeric_limits<double>::max(), 1.797693134862315e308, 1.7976931348623149e308,
          // exact ties at the fifteenth digit, rounded to even
          123456789012344.5, 123456789012345.5, 1000000000000005.0, 1000000000000015.0, 0.5, 0.25})
        AddWithNeighbours(values, value, 3);
    for (double value = std::numeric_limits<double>::max(), i = 0; i < 2000; ++i)
        values.push_back(value = std::nextafter(value, 0.0));
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

// Doubles from any bit pattern (every exponent, the denormals, NaN and the
// infinities) and short decimals of every magnitude, as drawn by hand.
std::vector<double> RandomValues(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> power(-330, 310);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        std::string decimal = (bits & 1) != 0 ? "-" : "";
        for (int n = digitCount(random); n > 0; --n)
            decimal += static_cast<char>('0' + random() % 10);
        values.push_back(FromText(decimal + "e" + std::to_string(power(random))));
    }
    return values;
}

class FloatTextTest : public ::testing::TestWithParam<char> {
protected:
    char separator() const { return GetParam(); }

    void ExpectAsPrintf(const std::vector<double>& values) const {
        int differences = 0;
        for (const double value : values) {
            const std::string expected = PrintfFloatText(value, separator());
            const std::string text = Written(value, separator());
            if (text != expected && ++differences <= 10)
                ADD_FAILURE() << "value " << AllDigits(value) << ": \"" << text << "\", printf gives \"" << expected
                              << "\"";
            EXPECT_LE(text.size(), kFloatTextBound) << text;
        }
    }

private:
    // Enough digits to name the double.
    static std::string AllDigits(double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
};

TEST_P(FloatTextTest, BoundariesOfTheRoundingAreWrittenAsPrintfGives) { ExpectAsPrintf(Boundaries()); }

TEST_P(FloatTextTest, RandomValuesAreWrittenAsPrintfGives) {
    ExpectAsPrintf(RandomValues(20261225u + static_cast<unsigned>(separator())));
}

TEST_P(FloatTextTest, TheTextsOfTheForms) {
    struct Case {
        double value;
        const char* text;  // with '.' for the separator
    };
    for (const Case& c : std::vector<Case>{{-0.0, "0"},
                                           {9.99999999999999951e14, "1E15"},
                                           {999999999999999.0, "999999999999999"},
                                           {9.99999999999999951e-5, "0.0001"},
                                           {0.0001, "0.0001"},
                                           {9.999e-5, "9.999E-5"},
                                           {-1234.5, "-1234.5"},
                                           {std::numeric_limits<double>::max(), "1.79769313486231E308"},
                                           {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247E-324"},
                                           {std::numeric_limits<double>::quiet_NaN(), "NAN"},
                                           {-std::numeric_limits<double>::infinity(), "-INF"}}) {
        std::string expected = c.text;
        for (char& ch : expected)
            if (ch == '.')
                ch = separator();
        EXPECT_EQ(Written(c.value, separator()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, FloatTextTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "Point" : "Comma"; });

}  // namespace
