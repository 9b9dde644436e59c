#include "geometry/Unit5.h"

#include "platform/float_checks.h"
#include "platform/truncation.h"

#include <cmath>

namespace {

// A source this close to passing through the mirror's centre would have a
// straight line as its image; nudging its radius keeps the image a (very
// large) circle.
constexpr double kTouchTolerance = 1e-6;
constexpr double kRadiusNudge = 0.001;
constexpr double kHalf = 0.5;

}  // namespace

point2 operator+(const point2& a, const point2& b) {
    return {checked::Add(a.x, b.x), checked::Add(a.y, b.y)};
}

point2 operator-(const point2& a, const point2& b) {
    return {checked::Sub(a.x, b.x), checked::Sub(a.y, b.y)};
}

point2 operator*(const point2& p, double s) {
    return {checked::Mul(s, p.x), checked::Mul(s, p.y)};
}

double Length(const point2& p) {
    // The sum of the squares is a double before the root is taken.
    const double squares = checked::Add(checked::Mul(p.x, p.x), checked::Mul(p.y, p.y));
    return std::sqrt(squares);
}

bool operator==(const point2& a, const point2& b) { return a.x == b.x && a.y == b.y; }

std::ostream& operator<<(std::ostream& out, const point2& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

bool operator==(const circle& a, const circle& b) {
    return a.centre == b.centre && a.radius == b.radius && a.colour == b.colour && a.fill == b.fill &&
           a.path == b.path;
}

std::ostream& operator<<(std::ostream& out, const circle& c) {
    return out << "circle{centre " << c.centre << ", radius " << c.radius << ", colour " << c.colour
               << ", fill " << c.fill << ", path \"" << c.path << "\"}";
}

TRect BoundingRect(const circle& c) {
    const double x = c.centre.x;
    const double y = c.centre.y;
    const double r = c.radius;
    return {Trunc32(checked::Sub(x, r)), Trunc32(checked::Sub(y, r)), Trunc32(checked::Add(x, r)),
            Trunc32(checked::Add(y, r))};
}

point2 InvertPoint(const circle& mirror, const point2& p) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;
    const double l = Length(C - p);
    const double RR = checked::Mul(R, R);
    const double k = checked::Div(RR, checked::Mul(l, l));
    return C + (p - C) * k;
}

circle InvertCircle(const circle& mirror, circle source) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;
    const point2 c = source.centre;
    double r = source.radius;

    const double d = Length(C - c);
    const double gap = checked::Sub(d, r);
    if (gap < kTouchTolerance && gap > -kTouchTolerance)
        r = checked::Add(r, kRadiusNudge);

    circle image;
    if (d == 0) {
        image.centre = c;
        const double RR = checked::Mul(R, R);
        image.radius = checked::Div(RR, r);
    } else {
        // A and B: where the line through both centres meets the source; their
        // images are the ends of a diameter of the image circle.
        const double t1 = checked::Div(checked::Sub(d, r), d);
        const double t2 = checked::Div(checked::Add(d, r), d);
        const point2 A = C + (c - C) * t1;
        const point2 B = C + (c - C) * t2;
        const point2 imageA = InvertPoint(mirror, A);
        const point2 imageB = InvertPoint(mirror, B);
        image.centre = (imageA + imageB) * kHalf;
        image.radius = checked::Mul(Length(imageA - imageB), kHalf);
    }
    image.colour = source.colour;
    image.fill = source.fill;
    image.path = std::move(source.path);
    return image;
}
