#pragma once

#include "platform/exceptions.h"

#include <cmath>

// Checked double arithmetic: each operation raises the floating-point error
// at the first result that is not finite, as a trapping FPU would, so no
// infinity or NaN ever leaves a computation. Operands are always finite here
// (conversions never yield non-finite values and every result is checked), so
// a non-finite result was made by the operation itself. Underflow is silent.
namespace checked {

[[noreturn]] void RaiseDivisionFault(double numerator, double denominator);
[[noreturn]] void RaiseOverflow();

inline double Finite(double value) {
    if (!std::isfinite(value))
        RaiseOverflow();
    return value;
}

inline double Add(double a, double b) { return Finite(a + b); }
inline double Sub(double a, double b) { return Finite(a - b); }
inline double Mul(double a, double b) { return Finite(a * b); }

inline double Div(double a, double b) {
    const double q = a / b;
    if (!std::isfinite(q))
        RaiseDivisionFault(a, b);
    return q;
}

}  // namespace checked
