#pragma once

#include <cstdint>

// Double to 32-bit integer toward zero: the low 32 bits of the 64-bit
// truncation, and 0 beyond the 64-bit range or for NaN, so the conversion is
// defined for every double (huge images of a near-degenerate inversion).
inline std::int32_t Trunc32(double value) {
    // -2^63 and 2^63 are exact doubles; both comparisons are false for NaN.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return 0;
    const auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}
