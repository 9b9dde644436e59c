#pragma once

// The number texts of the scene file as printf("%.14e") spells them, the way
// the program wrote them before it had a formatter of its own: the oracle
// that the formatter is compared with, bit for bit.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

inline std::string PrintfFloatText(double value, char separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // "%.14e" rounds to 15 significant digits (exact ties to even) and gives
    // the decimal exponent after the rounding: [-]d.dddddddddddddde[+-]x.
    static const locale_t cNumeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = uselocale(cNumeric);
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    // Near the largest double the rounded text can lie beyond it and would
    // not read back; those few values are written rounded toward zero.
    const bool beyondTheRange = std::isinf(std::strtod(scientific, nullptr));
    uselocale(previous);

    const char* cursor = scientific;
    const bool negative = *cursor == '-';
    if (negative)
        ++cursor;
    std::string digits(1, *cursor);
    digits.append(cursor + 2, 14);
    const int exponent = std::atoi(cursor + 17);
    if (exponent == 308 && beyondTheRange) {
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            if (*digit != '0') {
                --*digit;
                break;
            }
            *digit = '9';
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty())
        return "0";

    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (count <= exponent + 1) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            text += separator;
            text.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits, 1, std::string::npos);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}
