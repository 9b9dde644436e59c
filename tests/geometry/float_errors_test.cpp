/*
 * Runs point arithmetic, Length and the two inversions on extreme values and checks which floating
 * point error they raise, down to the message text. ErrorOf turns a thrown exception into one
 * string, and ExpectFaults compares that string for a table of named cases. The tests keep apart a
 * non-zero value over zero, 0/0, results too large for a double, and results too small, which
 * raise nothing.
 */
#include "geometry/Unit5.h"
#include "text/exceptions.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const circle kMirror(0, 0, 10);

// The class and the text of the error an operation raises, or "no error".
std::string ErrorOf(const std::function<void()>& operation) {
    // Handlers are tried from top to bottom, so Exception comes last: placed first, it would take
    // every class derived from it and the specific prefix would be lost.
    try {
        operation();
    } catch (const EZeroDivide& e) {
        return std::string("EZeroDivide: ") + e.what();
    } catch (const EOverflow& e) {
        return std::string("EOverflow: ") + e.what();
    } catch (const EInvalidOp& e) {
        return std::string("EInvalidOp: ") + e.what();
    } catch (const Exception& e) {
        return std::string("Exception: ") + e.what();
    }
    return "no error";
}

const std::string kZeroDivide = "EZeroDivide: Floating point division by zero";
const std::string kOverflow = "EOverflow: Floating point overflow";
const std::string kInvalidOp = "EInvalidOp: Invalid floating point operation";

struct FaultCase {
    std::string name;
    std::function<void()> operation;
    std::string expected;
};

void ExpectFaults(const std::vector<FaultCase>& cases) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing cases under
    // the names SCOPED_TRACE adds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.operation), c.expected);
    }
}

TEST(FloatErrors, DivisionByZeroInTheInversion) {
    // R·R is not zero in these cases but the squared distance is: for circle(3, 4, -5), d = 5 and
    // d + r = 0.
    ExpectFaults({
        // r = -d puts the far point B on the mirror's centre.
        {"source of radius -d on the axis", [] { InvertCircle(kMirror, circle(20, 0, -20)); }, kZeroDivide},
        {"source of radius -d off the axis", [] { InvertCircle(kMirror, circle(3, 4, -5)); }, kZeroDivide},
        {"source of radius -d, shifted mirror", [] { InvertCircle(circle(100, 50, 20), circle(130, 90, -50)); },
         kZeroDivide},
        {"point at the mirror's centre", [] { InvertPoint(kMirror, point2(0, 0)); }, kZeroDivide},
        // The squares inside Length vanish silently, leaving l = 0.
        {"point so close that its distance underflows", [] { InvertPoint(kMirror, point2(1e-200, 0)); },
         kZeroDivide},
    });
}

TEST(FloatErrors, ZeroOverZeroIsInvalid) {
    // Here R·R is 0 as well, so the quotient is 0/0, which has no value, rather than a non-zero
    // number over zero.
    ExpectFaults({
        {"centre of a mirror of radius zero", [] { InvertPoint(circle(2, 2, 0), point2(2, 2)); }, kInvalidOp},
        {"source of radius -d, mirror of radius zero", [] { InvertCircle(circle(0, 0, 0), circle(20, 0, -20)); },
         kInvalidOp},
    });
}

TEST(FloatErrors, OverflowAnywhereInTheComputation) {
    // A double ends near 1.797e308. In Length(1e154, 1e154) each square, 1e308, still fits and
    // only the sum, 2e308, does not; 1e150 squared over 1e-10 squared is 1e300 / 1e-20 = 1e320.
    ExpectFaults({
        {"sum", [] { (void)(point2(1.7e308, 0) + point2(1.7e308, 0)); }, kOverflow},
        {"difference", [] { (void)(point2(0, -1.7e308) - point2(0, 1.7e308)); }, kOverflow},
        {"scalar multiple", [] { (void)(point2(1e200, 0) * 1e200); }, kOverflow},
        {"square inside Length", [] { Length(point2(1e200, 0)); }, kOverflow},
        {"sum of squares inside Length", [] { Length(point2(1e154, 1e154)); }, kOverflow},
        {"huge point coordinates", [] { InvertPoint(kMirror, point2(1e200, 1e200)); }, kOverflow},
        {"huge source coordinates", [] { InvertCircle(kMirror, circle(1e200, 0, 5)); }, kOverflow},
        {"huge source radius", [] { InvertCircle(kMirror, circle(20, 0, 1e200)); }, kOverflow},
        {"R squared", [] { InvertPoint(circle(0, 0, 1e200), point2(5, 0)); }, kOverflow},
        {"R squared in the concentric case", [] { InvertCircle(circle(0, 0, 1e200), circle(0, 0, 5)); }, kOverflow},
        // A finite value over a tiny non-zero one.
        {"quotient R squared over l squared", [] { InvertPoint(circle(0, 0, 1e150), point2(1e-10, 0)); }, kOverflow},
        {"concentric quotient", [] { InvertCircle(circle(0, 0, 1e154), circle(0, 0, 2e-6)); }, kOverflow},
    });
}

// The first operation whose result is not finite decides the error: R·R is
// taken before the division by l·l.
TEST(FloatErrors, FirstFaultDecides) {
    ExpectFaults({
        {"R squared overflows before the division by zero", [] { InvertPoint(circle(0, 0, 1e200), point2(0, 0)); },
         kOverflow},
        {"R squared underflows, then 0/0", [] { InvertPoint(circle(0, 0, 1e-200), point2(0, 0)); }, kInvalidOp},
    });
}

TEST(FloatErrors, UnderflowIsSilent) {
    // R·R underflows to 0: every point goes to the mirror's centre.
    const circle tinyMirror(1, 2, 1e-200);
    EXPECT_EQ(ErrorOf([&] { InvertPoint(tinyMirror, point2(5, 0)); }), "no error");
    EXPECT_ARE_NEAR(InvertPoint(tinyMirror, point2(5, 0)), point2(1, 2), 0);
    // Both axis points land on (1, 2), so the image is that point with radius 0.
    EXPECT_ARE_NEAR(InvertCircle(tinyMirror, circle(20, 0, 5)), circle(1, 2, 0), 0);

    // A denormal product is kept, not flushed or reported.
    EXPECT_EQ(ErrorOf([] { (void)(point2(1e-300, 0) * 1e-10); }), "no error");
    // 1e-310 lies below the smallest normal double, about 2.2e-308, yet is still representable
    // with fewer digits.
    EXPECT_GT((point2(1e-300, 0) * 1e-10).x, 0);
    // R·R = 1e-320 and its quotient by 1e3, 1e-323, are both denormal, so the concentric division
    // stays quiet too.
    EXPECT_EQ(ErrorOf([] { InvertCircle(circle(0, 0, 1e-160), circle(0, 0, 1e3)); }), "no error");
}

}  // namespace
