#pragma once

#include <cstddef>

// The text of a double with 15 significant digits in its shortest form:
// fixed notation from 0.0001 to below 1E15 after the rounding, otherwise
// scientific ("1E15", "1.5E-5"); zero (either sign) is "0", the values that
// are not finite are "NAN", "INF" and "-INF". Written straight into the
// caller's memory, without the locale, so that many threads can write
// numbers at once.

// The longest text: "-4.94065645841247E-324".
constexpr std::size_t kFloatTextBound = 22;

// Writes the text of value with the given decimal separator at out, which
// has room for kFloatTextBound characters; returns the end of the text.
char* WriteFloatText(char* out, double value, char separator);
