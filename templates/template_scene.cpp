/*
 * Gives the templates their common parts: the check of the drawing area, the circles and colours
 * of a figure, and the finished scene. TemplateScene starts from StartingScene and sets only what
 * depends on the circles, their movers and the window colour.
 */
#include "templates/template_scene.h"

#include "text/conversions.h"
#include "text/exceptions.h"

#include <array>
#include <cmath>
#include <utility>

void CheckArea(const TemplateArea& area) {
    // Written to fail for NaN as well.
    if (!(area.width >= 100 && area.height >= 100 && std::isfinite(area.width) && std::isfinite(area.height)))
        throw Exception("The drawing area must be at least 100 pixels wide and high");
}

Scene TemplateScene(std::deque<circle> circles, std::int32_t moverCount, Colour windowColour) {
    Scene scene = StartingScene();
    scene.circles = std::move(circles);
    scene.moverCount = moverCount;
    scene.windowColour = windowColour;
    // Written from the fields set above, so text and field agree; the second comes from
    // secondGlobal as StartingScene left it.
    scene.globals[0] = IntToStr(PlainColour(windowColour));
    scene.globals[1] = IntToStr(scene.secondGlobal);
    scene.globals[2] = IntToStr(moverCount);
    return scene;
}

circle FigureCircle(const point2& centre, double radius, Colour colour, bool fill) {
    circle c(centre.x, centre.y, radius);
    c.colour = colour;
    c.fill = fill;
    return c;
}

Colour PaletteColour(std::size_t i) {
    // 0x00BBGGRR: red, orange, gold, green, teal, blue, violet, magenta.
    static constexpr std::array<Colour, 8> kPalette = {0x3C3CDC, 0x2A8CF0, 0x1ECDF5, 0x50B43C,
                                                       0xA0A028, 0xC8641E, 0xB43C8C, 0x8C28C8};
    // Wraps round: index 7 is magenta, 8 is red again.
    return kPalette[i % kPalette.size()];
}
