#include "text/conversions.h"

#include "text/exceptions.h"
#include "text/float_text.h"
#include "text/plain_decimal.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

// The separator character of the process; 0 until first asked for.
std::atomic<char> currentSeparator{0};

// A "C" numeric locale, so that strtod reads '.' no matter what the process
// locale says (Qt sets it from the environment).
locale_t CNumericLocale() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// Where a text in the number syntax keeps its number: from the minus sign or
// first mantissa character (a plus sign is left out, as from_chars takes
// none) to the last exponent digit, with the position of the separator.
struct NumberSpan {
    std::size_t begin;
    std::size_t end;
    std::size_t separatorAt;
};

// Checks the number syntax; nullopt when the text is not in it.
std::optional<NumberSpan> ScanNumber(std::string_view text, char separator) {
    std::size_t pos = SkipSpaces(text, 0);
    NumberSpan span{pos, 0, std::string::npos};
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '+')
            span.begin = pos + 1;
        ++pos;
    }
    bool mantissaDigit = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsDigit(c)) {
            mantissaDigit = true;
        } else if (c == separator && span.separatorAt == std::string::npos) {
            span.separatorAt = pos;
        } else {
            break;
        }
    }
    if (!mantissaDigit)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const std::size_t exponentStart = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        if (pos == exponentStart)
            return std::nullopt;
    }
    span.end = pos;
    if (SkipSpaces(text, pos) != text.size())
        return std::nullopt;
    return span;
}

// The value of a text in the number syntax; nullopt when the text is not a
// number or its value rounds beyond the double range. Below the range the
// nearest double (0 or a denormal) is a valid result.
std::optional<double> ParseNumber(std::string_view text) {
    const char separator = DecimalSeparator();
    // Most texts are plain decimals that need no general conversion.
    if (const std::optional<double> plain = PlainDecimalValue(text, separator))
        return plain;
    const std::optional<NumberSpan> span = ScanNumber(text, separator);
    if (!span)
        return std::nullopt;
    // The C conversion reads '.' as the separator: a ',' is replaced in a copy.
    std::string copy;
    const char* first = text.data() + span->begin;
    const char* last = text.data() + span->end;
    if (span->separatorAt != std::string::npos && text[span->separatorAt] != '.') {
        copy.assign(first, last);
        copy[span->separatorAt - span->begin] = '.';
        first = copy.data();
        last = first + copy.size();
    }
    double value = 0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars gives no value beyond either end of the range; strtod
        // tells an overflow (infinite) from an underflow (0 or a denormal).
        value = strtod_l(std::string(first, last).c_str(), nullptr, CNumericLocale());
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

int HexDigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Unsigned hexadecimal up to FFFFFFFF, read as a signed 32-bit value.
std::optional<std::int32_t> ParseHex(const std::string& text, std::size_t pos) {
    if (pos == text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigitValue(text[pos]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(const std::string& text, std::size_t pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    if (pos == text.size())
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos]))
            return std::nullopt;
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> ParseInteger(const std::string& text) {
    const std::size_t pos = SkipSpaces(text, 0);
    const std::string_view rest = std::string_view(text).substr(pos);
    if (rest.substr(0, 2) == "0x" || rest.substr(0, 2) == "0X")
        return ParseHex(text, pos + 2);
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        return ParseHex(text, pos + 1);
    return ParseDecimal(text, pos);
}

bool EqualsIgnoringCase(std::string_view text, const char* word) {
    const std::size_t length = std::strlen(word);
    if (text.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i])
            return false;
    }
    return true;
}

[[noreturn]] void ThrowConvertError(const std::string& text, const char* kind) {
    throw EConvertError("'" + text + "' is not a valid " + kind + " value");
}

}  // namespace

char LocaleDecimalSeparator(const std::string& localeName) {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = (radix != nullptr && std::strcmp(radix, ",") == 0) ? ',' : '.';
    freelocale(locale);
    return separator;
}

char DecimalSeparator() {
    char separator = currentSeparator.load();
    if (separator != 0)
        return separator;
    char expected = 0;
    currentSeparator.compare_exchange_strong(expected, LocaleDecimalSeparator(""));
    return currentSeparator.load();
}

void SetDecimalSeparator(char separator) {
    if (separator != '.' && separator != ',')
        throw std::invalid_argument("the decimal separator must be '.' or ','");
    currentSeparator.store(separator);
}

std::optional<double> TryStrToFloat(std::string_view text) {
    return ParseNumber(text);
}

double StrToFloat(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        ThrowConvertError(text, "floating point");
    return *value;
}

double StrToFloat(const std::string& text, double fallback) {
    return ParseNumber(text).value_or(fallback);
}

std::int32_t StrToInt(const std::string& text) {
    const std::optional<std::int32_t> value = ParseInteger(text);
    if (!value)
        ThrowConvertError(text, "integer");
    return *value;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

std::optional<bool> TryStrToBool(std::string_view text) {
    if (const std::optional<double> value = ParseNumber(text))
        return *value != 0.0;
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

bool StrToBool(const std::string& text) {
    const std::optional<bool> value = TryStrToBool(text);
    if (!value)
        ThrowConvertError(text, "boolean");
    return *value;
}

std::string BoolToStr(bool value) {
    return value ? "-1" : "0";
}

std::string FloatToStr(double value) {
    char text[kFloatTextBound];
    return std::string(text, WriteFloatText(text, value, DecimalSeparator()));
}
