#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text and number conversions, as the controls and the files show them.
// Numbers are read and written with the process-wide decimal separator.

// The decimal separator: '.' or ','; taken from the user's locale
// (LC_NUMERIC) on first use, settable by tests and tools. Any other
// separator raises std::invalid_argument.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// The separator of the named locale ("" names the one the environment
// selects); '.' when the locale is unknown or uses neither '.' nor ','.
char LocaleDecimalSeparator(const std::string& localeName);

// Strict: raises EConvertError "'TEXT' is not a valid floating point value".
double StrToFloat(const std::string& text);
// Returns fallback for a text that is not a number.
double StrToFloat(const std::string& text, double fallback);
// nullopt for a text that is not a number.
std::optional<double> TryStrToFloat(std::string_view text);
// Decimal with sign, or unsigned hexadecimal after "$", "x", "X", "0x", "0X";
// 32 bits. Raises EConvertError "'TEXT' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);
std::string IntToStr(long long value);
// A number (zero false, any other true), or "True"/"False" in any case.
// Raises EConvertError "'TEXT' is not a valid boolean value".
bool StrToBool(const std::string& text);
// nullopt for a text that is not a truth value.
std::optional<bool> TryStrToBool(std::string_view text);
// "-1" and "0".
std::string BoolToStr(bool value);
// 15 significant digits; fixed notation from 0.0001 to below 1E15, otherwise
// scientific ("1E15", "1.5E-5").
std::string FloatToStr(double value);
