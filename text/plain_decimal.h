#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of a plain decimal text in one correctly rounded operation: an
// optional sign, at most 19 digits holding at most one separator, an
// optional exponent of at most three digits, nothing else; the digits' value
// at most 2^53 and its power of ten within 22 either way. Such a mantissa and
// power of ten are exact doubles, so one multiplication or division by the
// power gives the nearest double to the text (Clinger's fast path), the value
// a correctly rounded conversion gives. nullopt when the text is not of this
// kind; it may still be a number.
// Inlined where it is called, so that its result stays in registers.
[[gnu::always_inline]] inline std::optional<double> PlainDecimalValue(std::string_view text, char separator) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kLargestExactPower = 22;
    constexpr int kMostDigits = 19;  // 19 nines still fit in 64 bits
    constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 53;

    const char* at = text.data();
    const char* const end = at + text.size();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool negative = false;
    if (at != end && (*at == '-' || *at == '+'))
        negative = *at++ == '-';

    std::uint64_t mantissa = 0;
    const char* const digitsStart = at;
    for (; at != end && isDigit(*at); ++at)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
    int digits = static_cast<int>(at - digitsStart);
    int fractionDigits = 0;
    if (at != end && *at == separator) {
        const char* const fractionStart = ++at;
        for (; at != end && isDigit(*at); ++at)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
        fractionDigits = static_cast<int>(at - fractionStart);
        digits += fractionDigits;
    }
    // More digits may have wrapped the mantissa around.
    if (digits == 0 || digits > kMostDigits)
        return std::nullopt;

    int exponent = 0;
    if (at != end && (*at == 'E' || *at == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at != end && (*at == '-' || *at == '+'))
            negativeExponent = *at++ == '-';
        const char* const exponentStart = at;
        for (; at != end && isDigit(*at); ++at) {
            if (at - exponentStart == 3)
                return std::nullopt;
            exponent = exponent * 10 + (*at - '0');
        }
        if (at == exponentStart)
            return std::nullopt;
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (at != end || mantissa > kLargestExactMantissa)
        return std::nullopt;

    const int power = exponent - fractionDigits;
    if (power < -kLargestExactPower || power > kLargestExactPower)
        return std::nullopt;
    double value = static_cast<double>(mantissa);
    value = power < 0 ? value / kPowersOfTen[-power] : value * kPowersOfTen[power];
    return negative ? -value : value;
}
