/*
 * Turns entry text into checked circle values and values back into text, with refusals thrown as
 * EEditError. The Parse functions start from text and the Check functions from a value already
 * held; for numbers and colours both end in the same Refuse helpers, so a rule has one wording.
 * WithField and FieldText choose the parser or the formatter by field, for callers that know the
 * field only at run time. Nothing is kept between calls.
 */
#include "editing/circle_entries.h"

#include "editing/edit_error.h"
#include "scene/separator_repair.h"
#include "text/conversions.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A path line longer than this is split when a scene file is read back.
constexpr std::size_t kPathBound = 48;

// In the order of CircleField, whose values index this table; a new field needs its name here and
// a higher bound in ParseField's loop.
const char* const kFieldNames[] = {"radius", "x", "y", "colour", "fill", "path"};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The number of a text, read as a scene file's radius or coordinate line is:
// a text that is no number is read again with its separator swapped.
std::optional<double> EntryNumber(std::string_view text) {
    // As long as the text, because swapping one separator for another keeps the length.
    std::string swapped(text.size(), '\0');
    const std::optional<double> value = RepairedNumber(text, std::numeric_limits<double>::quiet_NaN(),
                                                       TryStrToFloat, swapped.data());
    // Infinity and NaN count as no number, so callers get a finite value or nothing.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Being noreturn, the Refuse helpers let callers use the value straight after the test without
// another branch.
[[noreturn]] void RefuseRadius(std::string_view text) {
    throw EEditError("radius " + Quoted(text) + " is not a finite number above 0");
}
[[noreturn]] void RefuseNumber(const char* name, std::string_view text) {
    throw EEditError(std::string(name) + " " + Quoted(text) + " is not a finite number");
}
[[noreturn]] void RefuseColour(std::string_view text) {
    throw EEditError("colour " + Quoted(text) + " is not a number from 0 to 0xFFFFFF");
}

// Compares characters directly, so the locale has no say and a negative char is harmless, which
// std::isdigit does not promise.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* FieldName(CircleField field) { return kFieldNames[static_cast<int>(field)]; }

CircleField ParseField(std::string_view text) {
    // The match is exact, case included: "Radius" is refused.
    for (int field = 0; field < 6; ++field)
        if (text == kFieldNames[field])
            return static_cast<CircleField>(field);
    throw EEditError(Quoted(text) + " is no field of a circle: radius, x, y, colour, fill or path");
}

double ParseRadius(std::string_view text) {
    const std::optional<double> value = EntryNumber(text);
    // EntryNumber has already dropped infinities and NaN, so this leaves zero and the negatives to
    // refuse.
    if (!value || !(*value > 0))
        RefuseRadius(text);
    return *value;
}

double ParseCoordinate(CircleField field, std::string_view text) { return ParseFiniteNumber(FieldName(field), text); }

double ParseFiniteNumber(const char* name, std::string_view text) {
    const std::optional<double> value = EntryNumber(text);
    if (!value)
        RefuseNumber(name, text);
    return *value;
}

Colour ParseColour(std::string_view text) {
    std::int32_t value = 0;
    try {
        value = StrToInt(std::string(text));
    } catch (const EConvertError&) {
        // The conversion's own exception is replaced, so that callers need to catch EEditError
        // alone. The 0 set above is never returned for a bad text.
        RefuseColour(text);
    }
    // Both ends are allowed: 16777215 passes, 16777216 does not.
    if (value < 0 || value > 0xFFFFFF)
        RefuseColour(text);
    return value;
}

bool ParseFill(std::string_view text) {
    const std::optional<bool> value = TryStrToBool(text);
    if (!value)
        throw EEditError("fill " + Quoted(text) + " is not -1, 0, True or False");
    return *value;
}

std::string ParsePath(std::string_view text) {
    std::string path(text);
    CheckPath(path);
    return path;
}

std::size_t ParsePlace(std::string_view text, std::size_t count) {
    std::size_t place = 0;
    // At most 18 digits, so the sum below stays under 10^18 and cannot overflow a 64-bit size_t.
    // Longer texts are refused even when they are only leading zeros.
    bool fits = !text.empty() && text.size() <= 18;
    for (const char c : text) {
        // Once false, `fits` stays false and `place` stops growing: "12" goes 0, 1, 12, while
        // "1x2" stops at 1 and is refused. Signs and spaces fail the same way.
        fits = fits && IsDigit(c);
        if (fits)
            place = place * 10 + static_cast<std::size_t>(c - '0');
    }
    if (!fits)
        throw EEditError(Quoted(text) + " is not a circle's place: places count from 0");
    CheckPlace(place, count);
    return place;
}

void CheckRadius(double radius) {
    // NaN and the infinities fail the first test, zero and the negatives the second.
    if (!std::isfinite(radius) || !(radius > 0))
        RefuseRadius(FloatToStr(radius));
}

void CheckCoordinate(CircleField field, double value) { CheckFiniteNumber(FieldName(field), value); }

void CheckFiniteNumber(const char* name, double value) {
    if (!std::isfinite(value))
        RefuseNumber(name, FloatToStr(value));
}

void CheckColour(Colour colour) {
    if (colour < 0 || colour > 0xFFFFFF)
        RefuseColour(IntToStr(colour));
}

void CheckPath(const std::string& path) {
    // An "n" counts only in front: "n012" passes, "0n1" does not. The empty path and "n" alone
    // pass too, as the loop then has nothing to test.
    const std::size_t digitsFrom = !path.empty() && path[0] == 'n' ? 1 : 0;
    for (std::size_t i = digitsFrom; i < path.size(); ++i)
        if (!IsDigit(path[i]))
            throw EEditError("path " + Quoted(path) + " is not digits 0-9 with an optional leading n");
    // The leading n counts towards the length, leaving room for 47 digits after it. A text that is
    // both too long and not digits gets the message above.
    if (path.size() > kPathBound)
        throw EEditError("path " + Quoted(path) + " is longer than 48 characters, more than a scene file holds");
}

void CheckPlace(std::size_t place, std::size_t count) {
    if (place < count)
        return;
    const std::string there = "there is no circle " + std::to_string(place) + ": the scene has ";
    // Answered apart because `count` - 1 below would wrap for an empty scene.
    if (count == 0)
        throw EEditError(there + "no circles");
    if (count == 1)
        throw EEditError(there + "1 circle, 0");
    throw EEditError(there + std::to_string(count) + " circles, 0 to " + std::to_string(count - 1));
}

void CheckCircle(const circle& c) {
    // The first field that fails is the one named, in this order. The fill is a bool and needs no
    // check.
    CheckRadius(c.radius);
    CheckCoordinate(CircleField::X, c.centre.x);
    CheckCoordinate(CircleField::Y, c.centre.y);
    CheckColour(c.colour);
    CheckPath(c.path);
}

std::string FieldText(const circle& c, CircleField field) {
    switch (field) {
    case CircleField::Radius:
        return FloatToStr(c.radius);
    case CircleField::X:
        return FloatToStr(c.centre.x);
    case CircleField::Y:
        return FloatToStr(c.centre.y);
    case CircleField::Colour:
        return IntToStr(c.colour);
    case CircleField::Fill:
        return BoolToStr(c.fill);
    case CircleField::Path:
        return c.path;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new field lacks a case.
    return {};
}

// The circle is taken by value: the caller's own stays unchanged if a parser throws, and the other
// fields come back as they were.
circle WithField(circle c, CircleField field, std::string_view text) {
    switch (field) {
    case CircleField::Radius:
        c.radius = ParseRadius(text);
        break;
    case CircleField::X:
        c.centre.x = ParseCoordinate(field, text);
        break;
    case CircleField::Y:
        c.centre.y = ParseCoordinate(field, text);
        break;
    case CircleField::Colour:
        c.colour = ParseColour(text);
        break;
    case CircleField::Fill:
        c.fill = ParseFill(text);
        break;
    case CircleField::Path:
        c.path = ParsePath(text);
        break;
    }
    return c;
}
