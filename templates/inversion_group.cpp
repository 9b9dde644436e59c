#include "templates/inversion_group.h"

#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// An image and the mirror of the last inversion that made it.
struct Image {
    circle c;
    int last;
};

}  // namespace

std::size_t GroupImagesAtDepth(int mirrors, int depth) {
    std::size_t count = static_cast<std::size_t>(mirrors);
    for (int d = 0; d < depth; ++d)
        count *= static_cast<std::size_t>(mirrors - 1);
    return count;
}

Scene InversionGroupScene(const GroupParameters& parameters, const TemplateArea& area) {
    CheckArea(area);
    const int k = parameters.mirrors;
    if (k < 3 || k > 12)
        throw Exception("An inversion group has from 3 to 12 mirrors");
    if (parameters.depth < 1 || parameters.depth > 12)
        throw Exception("The depth must be from 1 to 12");
    std::size_t total = 0;
    for (int d = 0; d <= parameters.depth; ++d)
        total += GroupImagesAtDepth(k, d);
    if (total > kMostGroupImages)
        throw Exception(std::to_string(k) + " mirrors to depth " + std::to_string(parameters.depth) +
                        " make more than " + std::to_string(kMostGroupImages) + " circles");

    // K discs of radius s c round a ring of radius c, s = sin(pi / K), touch
    // their neighbours; the ring's holder, of radius c (1 + s), fills 94 % of
    // the area's smaller side.
    const double s = std::sin(kPi / k);
    const double holder = 0.47 * std::min(area.width, area.height);
    const double ring = holder / (1 + s);
    const point2 middle(area.width / 2, area.height / 2);
    std::vector<Image> level;
    for (int j = 0; j < k; ++j) {
        const double angle = 2 * kPi * j / k - kPi / 2;
        level.push_back({circle(middle.x + ring * std::cos(angle), middle.y + ring * std::sin(angle), ring * s), j});
    }
    const std::vector<Image> mirrors = level;

    const double offset = 0.35 * holder;
    std::deque<circle> circles;
    for (const circle& mover :
         EllipticMovers(middle - point2(offset, 0), middle - point2(holder * holder / offset, 0), 0.5))
        circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
    for (const Image& mirror : mirrors)
        circles.push_back(FigureCircle(mirror.c.centre, mirror.c.radius, 0x505050));
    for (int depth = 1; depth <= parameters.depth; ++depth) {
        std::vector<Image> next;
        next.reserve(level.size() * static_cast<std::size_t>(k - 1));
        for (const Image& image : level)
            for (int i = 0; i < k; ++i)
                if (i != image.last) {
                    next.push_back({InvertCircle(mirrors[i].c, image.c), i});
                    circles.push_back(FigureCircle(next.back().c.centre, next.back().c.radius,
                                                   PaletteColour(static_cast<std::size_t>(depth - 1)), true));
                }
        level = std::move(next);
    }
    return TemplateScene(std::move(circles), 2);
}
