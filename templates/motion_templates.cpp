#include "templates/motion_templates.h"

#include "templates/mobius.h"
#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {


void CheckParameters(const MotionParameters& parameters) {
    // Each test is written to fail for NaN as well.
    const bool turns = parameters.kind == MotionKind::Elliptic || parameters.kind == MotionKind::Loxodromic;
    const bool pushes = parameters.kind == MotionKind::Hyperbolic || parameters.kind == MotionKind::Loxodromic;
    if (turns && !(parameters.turn > 0 && parameters.turn < 180))
        throw Exception("The turn must be more than 0 and less than 180 degrees");
    if (pushes && !(parameters.factor > 1 && parameters.factor <= 2))
        throw Exception("The factor must be greater than 1 and at most 2");
    if (parameters.kind == MotionKind::Parabolic && !(parameters.step > 0 && parameters.step <= 20))
        throw Exception("The step must be more than 0 and at most 20 pixels");
}

// Rings of discs round the two fixed points: in the fixed-point frame a
// grid that is square in log |w| and arg w, each disc a seventh of its cell,
// so every disc keeps clear of the others and of the pole w = 1.
void AddRings(std::deque<circle>& circles, const MotionFrame& frame) {
    constexpr int kSpokes = 16;
    constexpr int kRings = 7;
    const double cell = 2 * kPi / kSpokes;
    const Mobius back = FromFixedPointFrame(ToComplex(frame.source), ToComplex(frame.sink));
    for (int ring = -kRings; ring <= kRings; ++ring) {
        const double lambda = std::exp(ring * cell);
        const double offset = (ring % 2 == 0) ? 0.5 : 0;
        for (int spoke = 0; spoke < kSpokes; ++spoke) {
            const Complex w = std::polar(lambda, (spoke + offset) * cell);
            circle disc = ImageOfCircle(back, w, 0.15 * lambda);
            disc.colour = PaletteColour(static_cast<std::size_t>(ring + kRings));
            disc.fill = true;
            circles.push_back(disc);
        }
    }
}

// A square grid of discs in the frame v = 1 / (z - p), which the parabolic
// movers translate; discs that would come out larger than the window twice
// over are left out.
void AddGrid(std::deque<circle>& circles, const MotionFrame& frame, const TemplateArea& area) {
    constexpr int kHalf = 6;
    const double cell = 1 / frame.diameter;
    const Mobius back{ToComplex(frame.centre), 1, 1, 0};
    const double largest = 2 * std::max(area.width, area.height);
    for (int row = -kHalf; row < kHalf; ++row)
        for (int column = -kHalf; column < kHalf; ++column) {
            const Complex v = cell * Complex(column + 0.5, row + 0.5);
            circle disc = ImageOfCircle(back, v, 0.3 * cell);
            if (disc.radius > largest)
                continue;
            disc.colour = PaletteColour(static_cast<std::size_t>(row + kHalf));
            disc.fill = true;
            circles.push_back(disc);
        }
}

}  // namespace

MotionFrame MotionFixedPoints(const TemplateArea& area) {
    const double middle = area.height / 2;
    return {{area.width / 3, middle},
            {2 * area.width / 3, middle},
            {area.width / 2, middle},
            {0, -1},
            std::min(area.width, area.height) / 2};
}

Scene MotionScene(const MotionParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    CheckParameters(parameters);
    const MotionFrame frame = MotionFixedPoints(area);
    std::deque<circle> circles;
    auto addMovers = [&circles](const auto& movers) {
        for (const circle& mover : movers)
            circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
    };
    switch (parameters.kind) {
    case MotionKind::Elliptic:
        addMovers(EllipticMovers(frame.source, frame.sink, parameters.turn));
        break;
    case MotionKind::Hyperbolic:
        addMovers(HyperbolicMovers(frame.source, frame.sink, parameters.factor));
        break;
    case MotionKind::Loxodromic:
        addMovers(LoxodromicMovers(frame.source, frame.sink, parameters.factor, parameters.turn));
        break;
    case MotionKind::Parabolic:
        addMovers(ParabolicMovers(frame.centre, frame.up, frame.diameter, parameters.step));
        break;
    }
    const auto moverCount = static_cast<std::int32_t>(circles.size());
    if (parameters.kind == MotionKind::Parabolic)
        AddGrid(circles, frame, area);
    else
        AddRings(circles, frame);
    return TemplateScene(std::move(circles), moverCount);
}
