#include "templates/steiner_chain.h"

#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr int kTicksPerPlace = 24;

}  // namespace

Scene SteinerChainScene(const SteinerParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    if (parameters.count < 3 || parameters.count > 60)
        throw Exception("A Steiner chain has from 3 to 60 circles");
    if (!std::isfinite(parameters.shift))
        throw Exception("The shift must be a finite number");

    // The concentric chain about 0 inside the unit circle: N discs of radius
    // s / (1 + s) at 1 / (1 + s) from the centre, s = sin(pi / N), touch each
    // other, the unit circle and the circle of radius (1 - s) / (1 + s).
    const int n = parameters.count;
    const double s = std::sin(kPi / n);
    const double ringRadius = 1 / (1 + s);
    const double discRadius = s / (1 + s);
    const double innerRadius = (1 - s) / (1 + s);
    const circle mirror(innerRadius / 2, 0, 1);

    // The inversion turns the inner circle into the holder and the outer one
    // into the circle the chain goes round.
    const circle holder = InvertCircle(mirror, circle(0, 0, innerRadius));
    const circle inner = InvertCircle(mirror, circle(0, 0, 1));
    std::deque<circle> chain;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * kPi * (i + parameters.shift) / n;
        chain.push_back(
            InvertCircle(mirror, circle(ringRadius * std::cos(angle), ringRadius * std::sin(angle), discRadius)));
    }
    const point2 centreImage = InvertPoint(mirror, point2(0, 0));
    const point2 infinityImage = mirror.centre;

    // Fitted: the holder centred in the area, its diameter 94 % of the
    // smaller side.
    const double scale = 0.47 * std::min(area.width, area.height) / holder.radius;
    const point2 middle(area.width / 2, area.height / 2);
    auto fit = [&](const point2& z) { return middle + (z - holder.centre) * scale; };

    std::deque<circle> circles;
    for (const circle& mover : EllipticMovers(fit(centreImage), fit(infinityImage), 360.0 / (n * kTicksPerPlace)))
        circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
    circles.push_back(FigureCircle(fit(holder.centre), holder.radius * scale, 0x505050));
    circles.push_back(FigureCircle(fit(inner.centre), inner.radius * scale, 0x505050));
    for (int i = 0; i < n; ++i)
        circles.push_back(FigureCircle(fit(chain[i].centre), chain[i].radius * scale, PaletteColour(i), true));
    return TemplateScene(std::move(circles), 2);
}
