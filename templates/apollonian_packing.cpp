#include "templates/apollonian_packing.h"

#include "templates/mobius.h"
#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// A circle as Descartes' theorem holds it: its curvature (negative for a
// holder) and its curvature times its centre.
struct Curved {
    double k;
    Complex kz;
};

// A gap: the circle that filled it last and the three it touches.
struct Gap {
    Curved newest;
    std::array<Curved, 3> around;
};

// The circle that touches a, b and c other than `other`.
Curved Replace(const Curved& a, const Curved& b, const Curved& c, const Curved& other) {
    return {2 * (a.k + b.k + c.k) - other.k, 2.0 * (a.kz + b.kz + c.kz) - other.kz};
}

void CheckCurvatures(double a, double b, double c) {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        throw Exception("A curvature must be a finite number");
    if (a == 0 || b == 0 || c == 0)
        throw Exception("A curvature of 0 is a straight line, not a circle");
    if (b < 0 || c < 0)
        throw Exception("Only the first curvature may be negative: it is the circle that holds the others");
    if (a < 0 && (b <= -a || c <= -a))
        throw Exception("A holding circle must be larger than the circles inside it");
    if (a * b + b * c + c * a < 0)
        throw Exception("Circles of these curvatures cannot all touch each other");
}

// How far apart the centres of two touching circles are: the sum of the
// radii, or their difference when one holds the other.
double Apart(double k1, double k2) { return std::fabs(1 / k1 + 1 / k2); }

// The first generation: A at 0, B on the x axis, C below the axis (y grows
// downward), then the fourth at whichever of its two complex-Descartes
// places touches all three.
std::array<Curved, 4> FirstGeneration(double a, double b, double c, double d) {
    const double ab = Apart(a, b), ac = Apart(a, c), bc = Apart(b, c);
    const double x = (ac * ac - bc * bc + ab * ab) / (2 * ab);
    const Complex za(0), zb(ab), zc(x, std::sqrt(std::max(0.0, ac * ac - x * x)));
    const Complex sum = a * za + b * zb + c * zc;
    const Complex root = 2.0 * std::sqrt(a * b * za * zb + b * c * zb * zc + c * a * zc * za);
    auto mismatch = [&](const Complex& zd) {
        return std::fabs(std::abs(zd - za) - Apart(a, d)) + std::fabs(std::abs(zd - zb) - Apart(b, d)) +
               std::fabs(std::abs(zd - zc) - Apart(c, d));
    };
    const Complex plus = (sum + root) / d, minus = (sum - root) / d;
    const Complex zd = mismatch(plus) <= mismatch(minus) ? plus : minus;
    return {{{a, a * za}, {b, b * zb}, {c, c * zc}, {d, d * zd}}};
}

}  // namespace

double FourthCurvature(double a, double b, double c) {
    CheckCurvatures(a, b, c);
    const double d = a + b + c - 2 * std::sqrt(a * b + b * c + c * a);
    // Three circles outside each other need the fourth to hold them.
    if (a > 0 && d >= 0)
        throw Exception("Three circles of these curvatures have no circle round them that touches all three");
    return d;
}

Scene ApollonianScene(const ApollonianParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    if (parameters.generations < 1 || parameters.generations > 12)
        throw Exception("An Apollonian packing has from 1 to 12 generations");
    const double d = FourthCurvature(parameters.a, parameters.b, parameters.c);

    std::vector<Curved> packing;
    const std::array<Curved, 4> first = FirstGeneration(parameters.a, parameters.b, parameters.c, d);
    packing.assign(first.begin(), first.end());
    std::vector<Gap> gaps;
    if (parameters.generations >= 2)
        for (int i = 0; i < 4; ++i) {
            const Curved& p = first[(i + 1) % 4];
            const Curved& q = first[(i + 2) % 4];
            const Curved& s = first[(i + 3) % 4];
            gaps.push_back({Replace(p, q, s, first[i]), {p, q, s}});
        }
    for (int generation = 2; generation <= parameters.generations; ++generation) {
        std::vector<Gap> next;
        if (generation < parameters.generations)
            next.reserve(gaps.size() * 3);
        for (const Gap& gap : gaps) {
            packing.push_back(gap.newest);
            if (generation == parameters.generations)
                continue;
            const auto& [p, q, s] = gap.around;
            next.push_back({Replace(gap.newest, q, s, p), {gap.newest, q, s}});
            next.push_back({Replace(gap.newest, p, s, q), {gap.newest, p, s}});
            next.push_back({Replace(gap.newest, p, q, s), {gap.newest, p, q}});
        }
        gaps = std::move(next);
    }

    // The holder is the one circle of negative curvature: A, or the fourth.
    const Curved& holder = parameters.a < 0 ? first[0] : first[3];
    const Complex holderCentre = holder.kz / holder.k;
    const double holderRadius = -1 / holder.k;
    const double scale = 0.47 * std::min(area.width, area.height) / holderRadius;
    const Complex middle(area.width / 2, area.height / 2);
    auto fit = [&](const Complex& z) { return ToPoint(middle + (z - holderCentre) * scale); };

    // The packing turns about a point 0.35 of the holder's radius left of its
    // centre, and that point's mirror image, half a degree a tick.
    const double offset = 0.35 * holderRadius * scale;
    const point2 pivot = ToPoint(middle - offset);
    const point2 mirrorImage = ToPoint(middle - holderRadius * scale * holderRadius * scale / offset);
    std::deque<circle> circles;
    for (const circle& mover : EllipticMovers(pivot, mirrorImage, 0.5))
        circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
    const std::size_t firstCount = 4;
    std::size_t generationEnd = firstCount, generation = 0;
    for (std::size_t i = 0; i < packing.size(); ++i) {
        if (i == generationEnd) {
            ++generation;
            generationEnd += 4 * static_cast<std::size_t>(std::pow(3, generation - 1));
        }
        const Curved& c = packing[i];
        const bool holds = c.k < 0;
        circles.push_back(
            FigureCircle(fit(c.kz / c.k), std::fabs(1 / c.k) * scale, holds ? 0x505050 : PaletteColour(generation), !holds));
    }
    return TemplateScene(std::move(circles), 2);
}
