#include "scene/separator_repair.h"

#include "platform/conversions.h"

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

double RepairedCoordinate(std::string& text, double badNumber) {
    const double value = StrToFloat(text, badNumber);
    if (value != badNumber)
        return value;
    SwapDecimalSeparator(text.data(), text.size());
    return StrToFloat(text, badNumber);
}

double RepairedRadius(std::string& text, double badNumber) {
    const double value = StrToFloat(text, badNumber);
    if (value != badNumber)
        return value;
    SwapDecimalSeparator(text.data(), text.size());
    return StrToFloat(text);
}
