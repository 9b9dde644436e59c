#pragma once

// The plane geometry of the scene: points and vectors (point2), circles with
// their drawing attributes and path words (circle), the rectangle a circle is
// drawn through, and the inversion of points and circles in a mirror circle.

#include "values/colour.h"
#include "values/int_rect.h"

#include <ostream>
#include <string>

// A point or vector of the plane, in window pixels (y grows downward).
struct point2 {
    double x;
    double y;

    point2() = default;
    point2(double x_, double y_) : x(x_), y(y_) {}
};

point2 operator+(const point2& a, const point2& b);
point2 operator-(const point2& a, const point2& b);
point2 operator*(const point2& p, double s);
double Length(const point2& p);

bool operator==(const point2& a, const point2& b);
std::ostream& operator<<(std::ostream& out, const point2& p);

// One circle of the scene with its drawing attributes and its path word.
struct circle {
    point2 centre{};
    double radius = 0;
    Colour colour = 0;
    bool fill = false;
    std::string path;

    circle() = default;
    circle(double x, double y, double radius_) : centre(x, y), radius(radius_) {}
};

bool operator==(const circle& a, const circle& b);
std::ostream& operator<<(std::ostream& out, const circle& c);

// The integer rectangle through which the circle is drawn, each side
// truncated toward zero.
IntRect BoundingRect(const circle& c);

// Inversion in the mirror circle (only its centre and radius are used).
point2 InvertPoint(const circle& mirror, const point2& p);
circle InvertCircle(const circle& mirror, circle source);

// Two circles inverted in one mirror with their arithmetic side by side, so
// that the processor overlaps the two: true, both replaced by the images
// InvertCircle gives, when neither computation raises; otherwise false, both
// unchanged (InvertCircle on each then raises the error).
bool InvertCirclesSideBySide(const circle& mirror, circle& first, circle& second);
