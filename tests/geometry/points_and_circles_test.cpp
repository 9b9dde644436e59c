/*
 * Checks point arithmetic, lengths, the integer rectangle around a circle, and that copied circles
 * are independent. The arithmetic, length and rectangle tests walk tables of named rows, and each
 * row's name is traced so that a failure says which one it was. The rectangle rows also fix what
 * becomes of coordinates outside the 32-bit range. The copy tests share a fixture whose source
 * circle is built anew for each test, so changes made in one cannot reach the other.
 */
#include "geometry/Unit5.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct PointArithmeticCase {
    std::string name;
    point2 actual;
    point2 expected;
};

TEST(PointArithmetic, GivesComponentwiseResults) {
    // The values here are exact in binary, so the results are compared without a tolerance. -9 * 0
    // gives -0.0, which compares equal to 0 as a double.
    const std::vector<PointArithmeticCase> cases = {
        {"sum", point2(1, 2) + point2(4, 6), point2(5, 8)},
        {"difference", point2(1, 2) - point2(4, 6), point2(-3, -4)},
        {"scalar multiple", point2(1.5, -2) * 2, point2(3, -4)},
        {"multiple by zero", point2(7, -9) * 0, point2(0, 0)},
        {"multiple by a negative", point2(1, -1) * -0.5, point2(-0.5, 0.5)},
        {"difference of equal points", point2(2.25, -8) - point2(2.25, -8), point2(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(PointArithmetic, LeavesItsOperandsUnchanged) {
    const point2 a(1, 2);
    const point2 b(4, 6);
    const point2 sum = a + b;
    const point2 scaled = a * 3;
    EXPECT_EQ(sum, point2(5, 8));
    EXPECT_EQ(scaled, point2(3, 6));
    EXPECT_EQ(a, point2(1, 2));
    EXPECT_EQ(b, point2(4, 6));
}

struct LengthCase {
    std::string name;
    point2 p;
    double expected;
};

TEST(Length, IsTheRootOfTheSumOfSquares) {
    // 1e-200 squared is 1e-400, below the smallest double, so the length is 0; std::hypot would
    // give about 1.4e-200 and fail that row. At the other end the sum of squares, 2e300, still
    // fits.
    const std::vector<LengthCase> cases = {
        {"3-4-5 triangle", point2(3, 4), 5},
        {"origin", point2(0, 0), 0},
        {"negative components", point2(-3, -4), 5},
        {"on an axis", point2(0, -7.5), 7.5},
        {"unit diagonal", point2(1, 1), std::sqrt(2.0)},
        {"large but finite squares", point2(1e150, 1e150), std::sqrt(2.0) * 1e150},
        // Squares below the double range vanish silently.
        {"squares underflow to zero", point2(1e-200, 1e-200), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is relative, so it is 0 where 0 is expected and those rows must match
        // exactly.
        EXPECT_ARE_NEAR(Length(c.p), c.expected, std::fabs(c.expected) * 1e-15);
    }
}

struct BoundingRectCase {
    std::string name;
    circle c;
    IntRect expected;
};

TEST(BoundingRect, TruncatesEachSideTowardZero) {
    // 10.7 - 2.5 = 8.2 gives 8, and -3.2 - 2.5 = -5.7 gives -5 where rounding down would give -6.
    // A side that fits in 64 bits keeps its low 32: 4294967300.5 becomes 2^32 + 4, hence 4. One
    // beyond 64 bits, or infinite, gives 0.
    const std::vector<BoundingRectCase> cases = {
        {"fractional centre", circle(10.7, -3.2, 2.5), {8, -5, 13, 0}},
        {"radius zero", circle(100, 100, 0), {100, 100, 100, 100}},
        {"negative radius swaps the sides", circle(0, 0, -2), {2, 2, -2, -2}},
        {"-0.7 and 0.7 both give 0", circle(0.3, -0.3, 1), {0, -1, 1, 0}},
        {"negative fractions toward zero", circle(-5.2, -12.4, 0.5), {-5, -12, -4, -11}},
        {"largest 32-bit value", circle(2147483647.5, 0, 0), {2147483647, 0, 2147483647, 0}},
        {"2^31 wraps to the smallest value", circle(2147483648.0, 0, 0), {-2147483647 - 1, 0, -2147483647 - 1, 0}},
        {"one below -2^31 wraps to the largest", circle(-2147483649.0, 0, 0), {2147483647, 0, 2147483647, 0}},
        {"2^32 plus a fraction keeps the low bits", circle(4294967301.0, 0, 0.5), {4, 0, 5, 0}},
        {"2^40 plus 7", circle(1099511627783.0, -1099511627783.0, 0), {7, -7, 7, -7}},
        {"beyond the 64-bit range gives 0", circle(1e20, -1e300, 1), {0, 0, 0, 0}},
        {"a side that overflows gives 0, no error", circle(1.7e308, 0, -1.7e308), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoundingRect(c.c), c.expected);
    }
}

TEST(Circle, ThreeValueConstructorSetsCentreRadiusAndClearsFillAndPath) {
    const circle c(1.5, -2, 7);
    EXPECT_EQ(c.centre, point2(1.5, -2));
    EXPECT_EQ(c.radius, 7);
    EXPECT_FALSE(c.fill);
    EXPECT_EQ(c.path, "");
    EXPECT_EQ(circle().path, "");
}

class CircleCopy : public ::testing::Test {
protected:
    CircleCopy() {
        source.colour = 255;
        source.fill = true;
        source.path = "n012";
    }

    circle source{10, 20, 5};
};

TEST_F(CircleCopy, CopyHasItsOwnPath) {
    circle copy = source;
    EXPECT_EQ(copy, source);
    copy.path += "3";
    // Writes in place as well as appending: "n0123" becomes "n9123", and characters shared between
    // the copies would show the 9 in the source.
    copy.path[1] = '9';
    EXPECT_EQ(source.path, "n012");
    EXPECT_EQ(copy.path, "n9123");
}

TEST_F(CircleCopy, AssignedCircleHasItsOwnPath) {
    circle target(0, 0, 1);
    target = source;
    target.path.clear();
    target.radius = 6;
    EXPECT_EQ(source.path, "n012");
    EXPECT_EQ(source.radius, 5);
}

}  // namespace
