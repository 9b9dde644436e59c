#include "raster/unsigned256.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 uint128;
__extension__ typedef __int128 int128;

// The 128-bit value in 256 bits, built from 32-bit pieces (the constructor
// takes signed 64-bit numbers).
Unsigned256 From128(uint128 value) {
    const Unsigned256 two32(std::int64_t(1) << 32);
    Unsigned256 result(0);
    for (int shift = 96; shift >= 0; shift -= 32)
        result = result * two32 + Unsigned256(std::int64_t((value >> shift) & 0xFFFFFFFFu));
    return result;
}

bool Same(const Unsigned256& a, const Unsigned256& b) { return !(a < b) && !(b < a); }

Unsigned256 Power(std::int64_t base, int exponent) {
    Unsigned256 value(1);
    for (int i = 0; i < exponent; ++i)
        value = value * Unsigned256(base);
    return value;
}

// Where the product fits 128 bits it is the built-in one's: checked through
// the order, the only way out besides the estimate. Negative factors give
// the product modulo 2^256, whose low 128 bits are the built-in one's.
TEST(Unsigned256, AgreesWithThe128BitTypeWhereThatHoldsTheResult) {
    struct Row {
        std::int64_t a, b;
    };
    for (const Row& row : {Row{0, 5}, Row{3, 7}, Row{4294967295, 4294967297}, Row{INT64_MAX, INT64_MAX},
                           Row{-1, -1}, Row{-3, -5}, Row{(std::int64_t(1) << 62) - 1, (std::int64_t(1) << 62) + 3}}) {
        SCOPED_TRACE(::testing::Message() << row.a << " * " << row.b);
        const Unsigned256 product = Unsigned256(row.a) * Unsigned256(row.b);
        if (row.a >= 0 && row.b >= 0) {
            EXPECT_TRUE(Same(product, From128(uint128(row.a) * uint128(row.b))));
        } else {
            const int128 exact = int128(row.a) * row.b;  // fits: |a|, |b| < 2^63
            const Unsigned256 magnitude = From128(uint128(exact < 0 ? -exact : exact));
            EXPECT_TRUE(Same(product, exact < 0 ? Unsigned256(0) - magnitude : magnitude));
        }
        EXPECT_TRUE(Same(product + Unsigned256(1) - Unsigned256(1), product));
    }
}

// Past 128 bits: carries across every limb, borrows back, and the order.
TEST(Unsigned256, KeepsCarriesAndBorrowsAcrossAllLimbs) {
    const Unsigned256 two62(std::int64_t(1) << 62);
    const Unsigned256 big = two62 * two62 * two62 + Unsigned256(12345);  // 2^186 + 12345
    const Unsigned256 other = two62 * two62 - Unsigned256(1);           // 2^124 - 1
    // (x + y)(x - y) = x² - y², with x² reaching 2^372 mod 2^256.
    EXPECT_FALSE((big + other) * (big - other) < big * big - other * other);
    EXPECT_FALSE(big * big - other * other < (big + other) * (big - other));
    // 2^248 - 1 and 2^248.
    const Unsigned256 top = Power(std::int64_t(1) << 62, 4);
    EXPECT_TRUE(top - Unsigned256(1) < top);
    EXPECT_FALSE(top < top - Unsigned256(1));
    EXPECT_TRUE(top <= top);
    // 2^255 + 2^255 wraps to 0; -1 is the largest.
    const Unsigned256 half = top * Unsigned256(128);
    EXPECT_FALSE(Unsigned256(0) < half + half);
    EXPECT_TRUE(half < Unsigned256(-1));
    EXPECT_EQ(Unsigned256(-1) + Unsigned256(1) < Unsigned256(1), true);
    // Squares of negative numbers are their squares.
    EXPECT_FALSE(Unsigned256(-7) * Unsigned256(-7) < Unsigned256(49));
    EXPECT_FALSE(Unsigned256(49) < Unsigned256(-7) * Unsigned256(-7));
}

TEST(Unsigned256, ConvertsToTheNearestLongDoubleButForItsLastPlaces) {
    const Unsigned256 two62(std::int64_t(1) << 62);
    const long double value = static_cast<long double>(two62 * two62 * two62 * two62 + Unsigned256(3) * two62);
    const long double expected = 0x1p248L;
    EXPECT_NEAR(double(value / expected), 1.0, 1e-18);
    EXPECT_EQ(static_cast<long double>(Unsigned256(123456789)), 123456789.0L);
}

}  // namespace
