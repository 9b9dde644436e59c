#pragma once

// What every template shares: the drawing area it fits its figure in, a
// scene made from its circles as a load of a file of those circles would
// leave it, and the colours it paints with.

#include "geometry/Unit5.h"
#include "scene/scene.h"
#include "values/colour.h"

#include <cstddef>
#include <cstdint>
#include <deque>

constexpr double kPi = 3.14159265358979323846;

// The size of the drawing area in pixels, the origin at its top-left corner.
struct TemplateArea {
    double width = 800;
    double height = 560;
};

// Raises Exception "The drawing area must be at least 100 pixels wide and
// high" for a smaller or non-finite area.
void CheckArea(const TemplateArea& area);

// The scene a load of these circles would give, in mover mode: the window's
// create-event defaults, the circles (the first moverCount of them the
// movers), moverCount, the window colour, and the first three global texts
// as the file would hold them (the colour, the second global, moverCount),
// so that a save writes the same globals.
Scene TemplateScene(std::deque<circle> circles, std::int32_t moverCount, Colour windowColour = kWhite);

// A circle of the figure: unfilled unless told, without a path.
circle FigureCircle(const point2& centre, double radius, Colour colour, bool fill = false);

// The i-th colour of a palette of distinct, well-saturated colours (it
// repeats after its length).
Colour PaletteColour(std::size_t i);
