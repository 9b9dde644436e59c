#include "text/float_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

constexpr int kDigits = 15;

char* Copy(char* out, const char* text, std::size_t count) {
    std::memcpy(out, text, count);
    return out + count;
}

char* Zeros(char* out, int count) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    return out + count;
}

// The digit string one unit of its last place smaller (never below its
// first digit's place: only called on the digits of a number near 1.8E308).
void DecrementLastDigit(char* digits) {
    for (int at = kDigits - 1; at >= 0; --at) {
        if (digits[at] != '0') {
            --digits[at];
            return;
        }
        digits[at] = '9';
    }
}

}  // namespace

char* WriteFloatText(char* out, double value, char separator) {
    if (std::isnan(value))
        return Copy(out, "NAN", 3);
    if (std::isinf(value))
        return value < 0 ? Copy(out, "-INF", 4) : Copy(out, "INF", 3);

    // [-]d.dddddddddddddde[+-]xx[x]: rounded to 15 significant digits (exact
    // ties to even), with the decimal exponent after the rounding.
    char scientific[32];
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, kDigits - 1)
            .ptr;
    const char* const mantissa = scientific[0] == '-' ? scientific + 1 : scientific;
    const bool negative = mantissa != scientific;
    char digits[kDigits];
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, kDigits - 1);
    const char* const exponentSign = mantissa + kDigits + 2;  // after the 'e'
    int exponent = 0;
    for (const char* at = exponentSign + 1; at != end; ++at)
        exponent = exponent * 10 + (*at - '0');
    if (*exponentSign == '-')
        exponent = -exponent;
    // Near the largest double the rounded text can lie beyond it and would
    // not read back; those few values are written rounded toward zero.
    if (exponent == 308) {
        double readBack = 0;
        if (std::from_chars(scientific, end, readBack).ec != std::errc())
            DecrementLastDigit(digits);
    }
    int count = kDigits;
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        *out = '0';  // also for -0
        return out + 1;
    }

    if (negative)
        *out++ = '-';
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = separator;
            out = Zeros(out, -exponent - 1);
            return Copy(out, digits, static_cast<std::size_t>(count));
        }
        const int whole = exponent + 1;
        if (count <= whole)
            return Zeros(Copy(out, digits, static_cast<std::size_t>(count)), whole - count);
        out = Copy(out, digits, static_cast<std::size_t>(whole));
        *out++ = separator;
        return Copy(out, digits + whole, static_cast<std::size_t>(count - whole));
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = separator;
        out = Copy(out, digits + 1, static_cast<std::size_t>(count - 1));
    }
    *out++ = 'E';
    return std::to_chars(out, out + 4, exponent).ptr;
}
