#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The separator repair of radius and coordinate lines, so that a file
// written where the decimal separator is "," reads where it is ".", and the
// other way round.

// Swaps the decimal separator once: "," becomes "." when there is no ".",
// "." becomes "," when there is no ","; a text holding both stays as it is.
void SwapDecimalSeparator(char* text, std::size_t size);

// The value of a radius or coordinate line: its number, unless that is no
// number or the fallback value itself; then the number of the text with its
// separator swapped, which is left in `swapped` (room for text.size()
// characters, at most the bound of one line read). nullopt when the swapped
// text is no number either. `convert` gives a text's number or nullopt.
template <class Convert>
std::optional<double> RepairedNumber(std::string_view text, double fallback, const Convert& convert, char* swapped) {
    const std::optional<double> value = convert(text);
    if (value && *value != fallback)
        return value;
    text.copy(swapped, text.size());
    SwapDecimalSeparator(swapped, text.size());
    return convert(std::string_view(swapped, text.size()));
}
