#pragma once

#include "text/exceptions.h"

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

// The same operations as policies, for a formula written once and run either
// way.
struct Immediate {
    double Add(double a, double b) const { return checked::Add(a, b); }
    double Sub(double a, double b) const { return checked::Sub(a, b); }
    double Mul(double a, double b) const { return checked::Mul(a, b); }
    double Div(double a, double b) const { return checked::Div(a, b); }
};

// Plain arithmetic that defers the check. An infinity or NaN, once made,
// reaches every later result except through a divisor (x / inf is 0) or a
// comparison. So when the divisors and the final results are all finite, no
// operation made a non-finite value, and Immediate would have given the same
// results without raising; otherwise a rerun with Immediate raises the error
// of the first faulty operation. Comparisons stay the formula's concern.
class Deferred {
public:
    double Add(double a, double b) const { return a + b; }
    double Sub(double a, double b) const { return a - b; }
    double Mul(double a, double b) const { return a * b; }
    double Div(double a, double b) {
        divisorsFinite_ &= std::isfinite(b);
        return a / b;
    }

    template <typename... Results>
    bool AllFinite(Results... results) const {
        // Every operand is evaluated: no branch for the common all-finite case.
        return (static_cast<int>(divisorsFinite_) & ... & static_cast<int>(std::isfinite(results))) != 0;
    }

private:
    bool divisorsFinite_ = true;
};

}  // namespace checked
