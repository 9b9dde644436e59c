#pragma once

#include <cstddef>
#include <string>

// The separator repair of radius and coordinate lines, so that a file
// written where the decimal separator is "," reads where it is ".", and the
// other way round.

// Swaps the decimal separator once: "," becomes "." when there is no ".",
// "." becomes "," when there is no ","; a text holding both stays as it is.
void SwapDecimalSeparator(char* text, std::size_t size);

// A coordinate: badNumber stands for a text that is not a number even after
// the separator swap. The swap is also tried when the text is badNumber
// itself, which gives the same value. The text is left as the swap left it.
double RepairedCoordinate(std::string& text, double badNumber);

// A radius: as a coordinate, but a text that is still not a number stops the
// load, quoted as the swap left it.
double RepairedRadius(std::string& text, double badNumber);
