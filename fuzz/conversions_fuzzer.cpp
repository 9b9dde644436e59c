// The number and truth-value conversions on arbitrary texts, and FloatToStr
// on arbitrary doubles: its text must be the one printf("%.14e") spelt out
// gives (support/printf_float_text.h), and every finite double must come
// back finite and equal to 15 significant digits, that is, with the same
// 15-digit text.

#include "text/conversions.h"
#include "text/exceptions.h"
#include "text/plain_decimal.h"
#include "support/printf_float_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

[[noreturn]] void Finding(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

void Convert(const std::string& text) {
    try {
        const double value = StrToFloat(text);
        if (!std::isfinite(value))
            Finding("StrToFloat gave a value that is not finite", text);
        if (StrToFloat(text, -1.0) != value || !StrToBool(text) != (value == 0.0))
            Finding("the conversions disagree", text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid floating point value")
            Finding("wrong message", error.Message());
    }
    try {
        StrToInt(text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid integer value")
            Finding("wrong message", error.Message());
    }
    try {
        StrToBool(text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid boolean value")
            Finding("wrong message", error.Message());
    }
}

// The plain decimal path against the general conversion, bit for bit.
void CompareWithTheGeneralConversion(const std::string& text) {
    const std::optional<double> plain = PlainDecimalValue(text, DecimalSeparator());
    if (!plain)
        return;
    std::string general = text[0] == '+' ? text.substr(1) : text;
    for (char& c : general)
        if (c == DecimalSeparator())
            c = '.';
    double value = 0;
    const std::from_chars_result result = std::from_chars(general.data(), general.data() + general.size(), value);
    if (result.ec != std::errc() || result.ptr != general.data() + general.size() ||
        std::memcmp(&value, &*plain, sizeof value) != 0)
        Finding("the plain decimal path differs from the general conversion", text);
}

void ReadBack(double value) {
    const std::string text = FloatToStr(value);
    if (text != PrintfFloatText(value, DecimalSeparator()))
        Finding("FloatToStr differs from printf", text);
    if (!std::isfinite(value))
        return;
    double read = 0;
    try {
        read = StrToFloat(text);
    } catch (const EConvertError&) {
        Finding("a written number does not read back", text);
    }
    if (!std::isfinite(read) || FloatToStr(read) != text)
        Finding("a written number reads back to another value", text);
    if (std::fabs(read - value) > std::fabs(value) * 1e-14)
        Finding("a written number is off by more than 15 digits", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the decimal separator ("," or else "."), the
    // rest is the text.
    SetDecimalSeparator(data[0] == ',' ? ',' : '.');
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Convert(text);
    CompareWithTheGeneralConversion(text);
    // The same bytes as doubles.
    for (std::size_t at = 1; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        ReadBack(value);
    }
    return 0;
}
