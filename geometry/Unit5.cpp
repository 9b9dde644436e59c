#include "geometry/Unit5.h"

#include "text/float_checks.h"
#include "text/truncation.h"

#include <cmath>

namespace {

// A source this close to passing through the mirror's centre would have a
// straight line as its image; nudging its radius keeps the image a (very
// large) circle.
constexpr double kTouchTolerance = 1e-6;
constexpr double kRadiusNudge = 0.001;
constexpr double kHalf = 0.5;

// The arithmetic is written once over a checking policy (checked::Immediate or
// checked::Deferred) and kept internal so the inversion inlines it; the
// library is position independent, and calls to exported functions could not
// be inlined.
template <typename Arithmetic>
point2 Sum(Arithmetic& f, const point2& a, const point2& b) {
    return {f.Add(a.x, b.x), f.Add(a.y, b.y)};
}

template <typename Arithmetic>
point2 Difference(Arithmetic& f, const point2& a, const point2& b) {
    return {f.Sub(a.x, b.x), f.Sub(a.y, b.y)};
}

template <typename Arithmetic>
point2 Multiple(Arithmetic& f, const point2& p, double s) {
    return {f.Mul(s, p.x), f.Mul(s, p.y)};
}

template <typename Arithmetic>
double Norm(Arithmetic& f, const point2& p) {
    // The sum of the squares is a double before the root is taken.
    const double squares = f.Add(f.Mul(p.x, p.x), f.Mul(p.y, p.y));
    return std::sqrt(squares);
}

template <typename Arithmetic>
point2 Inverted(Arithmetic& f, const circle& mirror, const point2& p) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;
    const double l = Norm(f, Difference(f, C, p));
    const double RR = f.Mul(R, R);
    const double k = f.Div(RR, f.Mul(l, l));
    return Sum(f, C, Multiple(f, Difference(f, p, C), k));
}

struct Disc {
    point2 centre;
    double radius;
};

// Every intermediate reaches the image or a divisor: the two comparisons only
// choose the branch, and a non-finite d or d - r goes on into t1.
template <typename Arithmetic>
Disc InvertedDisc(Arithmetic& f, const circle& mirror, const point2& c, double r) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;

    const double d = Norm(f, Difference(f, C, c));
    const double gap = f.Sub(d, r);
    if (gap < kTouchTolerance && gap > -kTouchTolerance)
        r = f.Add(r, kRadiusNudge);

    if (d == 0) {
        const double RR = f.Mul(R, R);
        return {c, f.Div(RR, r)};
    }
    // A and B: where the line through both centres meets the source; their
    // images are the ends of a diameter of the image circle.
    const double t1 = f.Div(f.Sub(d, r), d);
    const double t2 = f.Div(f.Add(d, r), d);
    const point2 A = Sum(f, C, Multiple(f, Difference(f, c, C), t1));
    const point2 B = Sum(f, C, Multiple(f, Difference(f, c, C), t2));
    const point2 imageA = Inverted(f, mirror, A);
    const point2 imageB = Inverted(f, mirror, B);
    const point2 centre = Multiple(f, Sum(f, imageA, imageB), kHalf);
    return {centre, f.Mul(Norm(f, Difference(f, imageA, imageB)), kHalf)};
}

}  // namespace

point2 operator+(const point2& a, const point2& b) {
    checked::Immediate f;
    return Sum(f, a, b);
}

point2 operator-(const point2& a, const point2& b) {
    checked::Immediate f;
    return Difference(f, a, b);
}

point2 operator*(const point2& p, double s) {
    checked::Immediate f;
    return Multiple(f, p, s);
}

double Length(const point2& p) {
    checked::Immediate f;
    return Norm(f, p);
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

IntRect BoundingRect(const circle& c) {
    const double x = c.centre.x;
    const double y = c.centre.y;
    const double r = c.radius;
    // Drawing reports nothing: a side beyond every range truncates to 0.
    return {Trunc32(x - r), Trunc32(y - r), Trunc32(x + r), Trunc32(y + r)};
}

// Both inversions run in plain doubles first; only when a non-finite value
// turned up do they run again, checking each operation, to raise the error of
// the first faulty one.
point2 InvertPoint(const circle& mirror, const point2& p) {
    checked::Deferred deferred;
    const point2 image = Inverted(deferred, mirror, p);
    if (deferred.AllFinite(image.x, image.y))
        return image;
    checked::Immediate immediate;
    return Inverted(immediate, mirror, p);
}

circle InvertCircle(const circle& mirror, circle source) {
    checked::Deferred deferred;
    Disc disc = InvertedDisc(deferred, mirror, source.centre, source.radius);
    if (!deferred.AllFinite(disc.centre.x, disc.centre.y, disc.radius)) {
        checked::Immediate immediate;
        disc = InvertedDisc(immediate, mirror, source.centre, source.radius);
    }
    // The image is the source copy with a new centre and radius: it keeps the
    // colour, fill and path without copying the path text again.
    source.centre = disc.centre;
    source.radius = disc.radius;
    return source;
}

bool InvertCirclesSideBySide(const circle& mirror, circle& first, circle& second) {
    checked::Deferred deferred;
    const Disc one = InvertedDisc(deferred, mirror, first.centre, first.radius);
    const Disc two = InvertedDisc(deferred, mirror, second.centre, second.radius);
    if (!deferred.AllFinite(one.centre.x, one.centre.y, one.radius, two.centre.x, two.centre.y, two.radius))
        return false;
    first.centre = one.centre;
    first.radius = one.radius;
    second.centre = two.centre;
    second.radius = two.radius;
    return true;
}
