/*
 * Checks that a double loses its fraction toward zero and is then cut to its low 32 bits, read as
 * signed. Values outside the signed 64-bit range, infinities and NaN give 0.
 */
#include "text/truncation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

struct TruncCase {
    const char* name;
    double value;
    std::int32_t expected;
};

// The name identifies the row, since the stream's six digits show 2147483647.9 as 2.14748e+09.
std::ostream& operator<<(std::ostream& out, const TruncCase& c) {
    return out << c.name << " (" << c.value << ")";
}

TEST(Trunc32Test, TruncatesTowardZeroToTheLow32Bits) {
    // Powers of two are exact doubles, so the cases sit precisely on the edges. 2^32 + 5 keeps 5,
    // and 2^63 - 1024 has the low bits 0xFFFFFC00, which is -1024. -2^63 is still in range but
    // gives 0 because its low 32 bits are zero.
    const double two31 = std::ldexp(1.0, 31);
    const double two32 = std::ldexp(1.0, 32);
    const double two63 = std::ldexp(1.0, 63);
    const std::vector<TruncCase> cases = {
        {"positive fraction", 12.9, 12},
        {"negative fraction", -5.7, -5},
        {"small negative", -0.7, 0},
        {"negative zero", -0.0, 0},
        {"largest int32", 2147483647.9, 2147483647},
        {"smallest int32", -2147483648.9, std::numeric_limits<std::int32_t>::min()},
        {"2^31 wraps", two31, std::numeric_limits<std::int32_t>::min()},
        {"below -2^31 wraps", -two31 - 1.0, 2147483647},
        {"2^32 + 5 keeps the low bits", two32 + 5.0, 5},
        {"negative beyond 32 bits", -(two32 + 5.0), -5},
        {"2^40", std::ldexp(1.0, 40), 0},
        {"largest below 2^63 (2^63 - 1024)", std::nextafter(two63, 0.0), -1024},
        {"-2^63", -two63, 0},
        {"2^63 is beyond the range", two63, 0},
        {"below -2^63", std::nextafter(-two63, -INFINITY), 0},
        {"1E300", 1e300, 0},
        {"-1E300", -1e300, 0},
        {"infinity", std::numeric_limits<double>::infinity(), 0},
        {"minus infinity", -std::numeric_limits<double>::infinity(), 0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
        // Colour values beyond int32 as a file holds them: 0x80000010 read as a number.
        {"system colour as a double", 2147483664.0, static_cast<std::int32_t>(0x80000010u)},
    };
    for (const TruncCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Trunc32(c.value), c.expected);
    }
}

}  // namespace
