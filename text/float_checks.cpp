/*
 * Chooses which error a non-finite result raises.
 */
#include "text/float_checks.h"

namespace checked {

void RaiseDivisionFault(double numerator, double denominator) {
    if (denominator == 0.0) {
        if (numerator == 0.0 || std::isnan(numerator))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    // With finite operands, only a too large quotient is left: 1E300 / 1E-10.
    throw EOverflow();
}

void RaiseOverflow() { throw EOverflow(); }

}  // namespace checked
