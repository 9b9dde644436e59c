/*
 * Backs the two macros at the end with one AreNear overload each for doubles, points and circles.
 * An overload tests its values with WithinTolerance and, on a mismatch, describes what differs and
 * lets Failure build the message, with numbers spelt by Full.
 */
#pragma once

// Tolerance-aware assertions for doubles, points and circles. A failure
// prints both values in full precision and the tolerance.
//
//   EXPECT_ARE_NEAR(actual, expected, tolerance);
//
// Coordinates and radii compare within the absolute tolerance; a circle's
// colour, fill and path must be equal.

#include "geometry/Unit5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace near_detail {

// The limit itself passes: 1.5 against 1.0 is within 0.5. A NaN on either side makes the
// comparison false, so it is never near, not even to another NaN.
inline bool WithinTolerance(double actual, double expected, double tolerance) {
    return std::fabs(actual - expected) <= tolerance;
}

// At max_digits10, 17 for the usual double, two different doubles never print alike: 0.1 appears
// as 0.10000000000000001. T needs an operator<< to a stream.
template <typename T>
std::string Full(const T& value) {
    std::ostringstream out;
    out.precision(std::numeric_limits<double>::max_digits10);
    out << value;
    return out.str();
}

template <typename T>
::testing::AssertionResult Failure(const char* actualText, const char* expectedText, const T& actual,
                                   const T& expected, double tolerance, const std::string& detail) {
    return ::testing::AssertionFailure()
           << actualText << " and " << expectedText << " are not near: " << detail << "\n  actual:    "
           << Full(actual) << "\n  expected:  " << Full(expected) << "\n  tolerance: " << Full(tolerance);
}

}  // namespace near_detail

// The parameter order is the one EXPECT_PRED_FORMAT3 calls with: the three argument texts, then
// the three values. The unnamed text is that of the tolerance, whose value Failure prints instead.
inline ::testing::AssertionResult AreNear(const char* actualText, const char* expectedText, const char*,
                                          double actual, double expected, double tolerance) {
    if (near_detail::WithinTolerance(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return near_detail::Failure(actualText, expectedText, actual, expected, tolerance,
                                "they differ by " + near_detail::Full(std::fabs(actual - expected)));
}

// Each axis is held to the tolerance separately, not the distance: with tolerance 1, points apart
// by 1 in both x and y still pass.
inline ::testing::AssertionResult AreNear(const char* actualText, const char* expectedText, const char*,
                                          const point2& actual, const point2& expected, double tolerance) {
    if (near_detail::WithinTolerance(actual.x, expected.x, tolerance) &&
        near_detail::WithinTolerance(actual.y, expected.y, tolerance))
        return ::testing::AssertionSuccess();
    return near_detail::Failure(actualText, expectedText, actual, expected, tolerance,
                                "x differs by " + near_detail::Full(std::fabs(actual.x - expected.x)) +
                                    ", y by " + near_detail::Full(std::fabs(actual.y - expected.y)));
}

inline ::testing::AssertionResult AreNear(const char* actualText, const char* expectedText, const char*,
                                          const circle& actual, const circle& expected, double tolerance) {
    // Collects every mismatch instead of stopping at the first, so one failure can read "colours
    // differ; paths differ; ". Staying empty is what marks success, so a new check must append to
    // it.
    std::string detail;
    if (!near_detail::WithinTolerance(actual.centre.x, expected.centre.x, tolerance) ||
        !near_detail::WithinTolerance(actual.centre.y, expected.centre.y, tolerance))
        detail += "centres differ; ";
    if (!near_detail::WithinTolerance(actual.radius, expected.radius, tolerance))
        detail += "radii differ by " + near_detail::Full(std::fabs(actual.radius - expected.radius)) + "; ";
    if (actual.colour != expected.colour)
        detail += "colours differ; ";
    if (actual.fill != expected.fill)
        detail += "fills differ; ";
    if (actual.path != expected.path)
        detail += "paths differ; ";
    if (detail.empty())
        return ::testing::AssertionSuccess();
    return near_detail::Failure(actualText, expectedText, actual, expected, tolerance, detail);
}

// The macro pastes AreNear into a direct call, so the argument types choose the overload. The
// ASSERT form returns from the calling function on failure and so fits only one that returns void.
#define EXPECT_ARE_NEAR(actual, expected, tolerance) EXPECT_PRED_FORMAT3(AreNear, actual, expected, tolerance)
#define ASSERT_ARE_NEAR(actual, expected, tolerance) ASSERT_PRED_FORMAT3(AreNear, actual, expected, tolerance)
