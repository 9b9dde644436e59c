/*
 * Swaps one decimal separator in place for RepairedNumber; just the first changes, so "1,2,3"
 * becomes "1.2,3".
 */
#include "scene/separator_repair.h"

#include <algorithm>

void SwapDecimalSeparator(char* text, std::size_t size) {
    char* const end = text + size;
    char* const point = std::find(text, end, '.');
    char* const comma = std::find(text, end, ',');
    if (point == end) {
        if (comma != end)
            *comma = '.';
    } else if (comma == end) {
        *point = ',';
    }
}
