#pragma once

// The entries of a circle's fields as the panel and the batch tool take them,
// checked, and the texts the fields show (as a scene file saves them: numbers
// by FloatToStr with the decimal separator, the colour as a decimal integer,
// the fill as "-1" or "0"). Every check raises EEditError with the exact
// texts below, TEXT standing for the entry as given:
//
//   radius   "radius 'TEXT' is not a finite number above 0"
//   x, y     "x 'TEXT' is not a finite number" (and "y ...", and "dx", "dy"
//            for the offsets of a move)
//   colour   "colour 'TEXT' is not a number from 0 to 0xFFFFFF"
//   fill     "fill 'TEXT' is not -1, 0, True or False"
//   path     "path 'TEXT' is not digits 0-9 with an optional leading n"
//            "path 'TEXT' is longer than 48 characters, more than a scene file holds"
//   field    "'TEXT' is no field of a circle: radius, x, y, colour, fill or path"
//   place    "'TEXT' is not a circle's place: places count from 0"
//            "there is no circle N: the scene has no circles"
//            "there is no circle N: the scene has 1 circle, 0"
//            "there is no circle N: the scene has 3 circles, 0 to 2"
//
// A number entry is read as a scene file's number is, its decimal separator
// repaired: "1,5" and "1.5" are 1.5 whichever separator is in use.

#include "geometry/Unit5.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class CircleField { Radius, X, Y, Colour, Fill, Path };

// "radius", "x", "y", "colour", "fill", "path".
const char* FieldName(CircleField field);
CircleField ParseField(std::string_view text);

double ParseRadius(std::string_view text);
// `field` is X or Y, for the message.
double ParseCoordinate(CircleField field, std::string_view text);
// Any finite number, `name` naming it in the message ("dx").
double ParseFiniteNumber(const char* name, std::string_view text);
// A decimal number, or hexadecimal after "$" or "0x" as the integer entries take.
Colour ParseColour(std::string_view text);
bool ParseFill(std::string_view text);
std::string ParsePath(std::string_view text);
// The place of an existing circle of a list of `count`.
std::size_t ParsePlace(std::string_view text, std::size_t count);

// The same checks on values: the message shows the value as the field shows it.
void CheckRadius(double radius);
void CheckCoordinate(CircleField field, double value);
void CheckFiniteNumber(const char* name, double value);
void CheckColour(Colour colour);
void CheckPath(const std::string& path);
void CheckPlace(std::size_t place, std::size_t count);
// Every field of the circle.
void CheckCircle(const circle& c);

// The field's text as a scene file saves it.
std::string FieldText(const circle& c, CircleField field);
// The circle with one field set from its entry, checked.
circle WithField(circle c, CircleField field, std::string_view text);
