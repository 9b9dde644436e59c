#include "templates/pappus_chain.h"

#include "text/exceptions.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr int kTicksPerPlace = 24;

}  // namespace

Scene PappusChainScene(const PappusParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    if (parameters.count < 1 || parameters.count > 60)
        throw Exception("A Pappus chain has from 1 to 60 circles");
    if (!(parameters.ratio > 0 && parameters.ratio < 1))
        throw Exception("The ratio must be more than 0 and less than 1");

    // A at 0 and B at 1 on the x axis, y growing downward, so the chain
    // stands at negative y. The inversion of power r = |AC| maps the circle on
    // AB to the line x = r, the circle on AC to x = 1 and the circle on CB
    // onto itself.
    const double r = parameters.ratio;
    const double d = 1 - r;
    const circle mirror(0, 0, std::sqrt(r));
    std::deque<circle> chain;
    for (int n = 1; n <= parameters.count; ++n)
        chain.push_back(InvertCircle(mirror, circle((1 + r) / 2, -n * d, d / 2)));

    // Reflections in the lines y = c0 and then y = c1 translate by
    // 2 (c1 - c0); the line y = c is, inverted, the circle through A centred
    // at (0, r / 2c).
    const double c0 = -d;
    const double c1 = c0 + d / kTicksPerPlace / 2;
    auto throughA = [r](double c) { return circle(0, r / (2 * c), std::fabs(r / (2 * c))); };

    const double scale = 0.94 * std::min(area.width, area.height);
    const point2 middle(area.width / 2, area.height / 2);
    auto fit = [&](const circle& c, Colour colour, bool fill) {
        return FigureCircle(middle + (c.centre - point2(0.5, 0)) * scale, c.radius * scale, colour, fill);
    };
    std::deque<circle> circles{fit(throughA(c0), kBlack, false), fit(throughA(c1), kBlack, false),
                               fit(circle(0.5, 0, 0.5), 0x505050, false), fit(circle(r / 2, 0, r / 2), 0x505050, false),
                               fit(circle((1 + r) / 2, 0, d / 2), 0x505050, false)};
    for (std::size_t n = 0; n < chain.size(); ++n)
        circles.push_back(fit(chain[n], PaletteColour(n), true));
    return TemplateScene(std::move(circles), 2);
}
