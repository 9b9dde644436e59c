#include "templates/inversion_group.h"

#include "templates/distinct_circles.h"
#include "templates/motion_movers.h"
#include "text/exceptions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr Colour kMirrorColour = 0x505050;
// Images further than this many times the area's larger side are left out.
constexpr double kFarthestAreas = 100;

// An image and the mirror of the last inversion that made it.
struct Image {
    circle c;
    int last;
};

void CheckDepth(int depth) {
    if (depth < 1 || depth > 12)
        throw Exception("The depth must be from 1 to 12");
}

// The elliptic pair about a point 0.35 of the holder's radius left of its
// centre and that point's mirror image in the holder: the holder is carried
// onto itself and the picture turns inside it.
void AddHolderMovers(std::deque<circle>& circles, const point2& centre, double holder) {
    const double offset = 0.35 * holder;
    for (const circle& mover :
         EllipticMovers(centre - point2(offset, 0), centre - point2(holder * holder / offset, 0), 0.5))
        circles.push_back(FigureCircle(mover.centre, mover.radius, kBlack));
}

// The scene of mirrors and images made in a frame of unit `scale` pixels
// about `centre`, the holder of the mirrors the frame's unit circle.
Scene FigureScene(const std::vector<std::vector<circle>>& depths, const point2& centre, double scale) {
    std::deque<circle> circles;
    AddHolderMovers(circles, centre, scale);
    for (std::size_t depth = 0; depth < depths.size(); ++depth)
        for (const circle& c : depths[depth])
            circles.push_back(depth == 0 ? FigureCircle(centre + c.centre * scale, c.radius * scale, kMirrorColour)
                                         : FigureCircle(centre + c.centre * scale, c.radius * scale,
                                                        PaletteColour(depth - 1), true));
    return TemplateScene(std::move(circles), 2);
}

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
    CheckDepth(parameters.depth);
    std::size_t total = 0;
    for (int d = 0; d <= parameters.depth; ++d)
        total += GroupImagesAtDepth(k, d);
    if (total > kMostGroupImages)
        throw Exception(TooManyImages(k, parameters.depth));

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

    std::deque<circle> circles;
    AddHolderMovers(circles, middle, holder);
    for (const Image& mirror : mirrors)
        circles.push_back(FigureCircle(mirror.c.centre, mirror.c.radius, kMirrorColour));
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

Scene TangentGroupScene(int depth, const TemplateArea& area) {
    CheckArea(area);
    CheckDepth(depth);
    // In the holder's frame, as whole inversive coordinates: the holder
    // (curvature -1), two circles of radius 1/2 at (-1/2, 0) and (1/2, 0),
    // and one of radius 1/3 at (0, -2/3), above them in the window.
    const std::vector<InversiveCircle> mirrors = {{-1, 1, 0, 0}, {2, 0, -1, 0}, {2, 0, 1, 0}, {3, 1, 0, -2}};
    const double scale = 0.47 * std::min(area.width, area.height);
    const double farthest = kFarthestAreas * std::max(area.width, area.height) / scale;
    return FigureScene(ImagesUnderWords(mirrors, depth, farthest), point2(area.width / 2, area.height / 2), scale);
}

Scene GivenMirrorsGroupScene(const std::deque<circle>& shown, const std::vector<int>& places, int depth,
                             const TemplateArea& area) {
    CheckArea(area);
    if (places.size() < 2 || places.size() > 12)
        throw Exception("An inversion group of given circles has from 2 to 12 mirrors");
    CheckDepth(depth);
    for (std::size_t n = 0; n < places.size(); ++n) {
        const int place = places[n];
        if (place < 0 || static_cast<std::size_t>(place) >= shown.size())
            throw Exception("The scene has no circle " + std::to_string(place) +
                            (shown.empty() ? std::string(": it has none")
                                           : ": its circles are 0 to " + std::to_string(shown.size() - 1)));
        for (std::size_t before = 0; before < n; ++before)
            if (places[before] == place)
                throw Exception("Circle " + std::to_string(place) + " is named twice");
    }

    // The frame: the mirrors' mean centre, its unit the radius of the
    // smallest circle about it that holds them.
    point2 centre(0, 0);
    for (int place : places)
        centre = centre + shown[static_cast<std::size_t>(place)].centre;
    centre = centre * (1.0 / static_cast<double>(places.size()));
    double holder = 0;
    for (int place : places) {
        const circle& c = shown[static_cast<std::size_t>(place)];
        holder = std::max(holder, Length(c.centre - centre) + c.radius);
    }
    std::vector<circle> framed;
    std::vector<InversiveCircle> mirrors;
    for (std::size_t n = 0; n < places.size(); ++n) {
        const circle& c = shown[static_cast<std::size_t>(places[n])];
        framed.push_back(circle((c.centre.x - centre.x) / holder, (c.centre.y - centre.y) / holder, c.radius / holder));
        for (std::size_t before = 0; before < n; ++before)
            if (SameCircle(framed[before], framed.back()))
                throw Exception("Circles " + std::to_string(places[before]) + " and " + std::to_string(places[n]) +
                                " are the same circle");
        mirrors.push_back(ToInversive(framed.back()));
    }
    // Mirrors far larger than the area are still shown.
    const double farthest = std::max(kFarthestAreas * std::max(area.width, area.height) / holder, 2.0);
    Scene scene = FigureScene(ImagesUnderWords(mirrors, depth, farthest), centre, holder);
    // Crossing mirrors make images that grow round the others; as discs
    // they would hide the picture.
    for (std::size_t n = 2 + places.size(); n < scene.circles.size(); ++n) {
        circle& image = scene.circles[n];
        image.fill = std::any_of(places.begin(), places.end(), [&](int place) {
            const circle& m = shown[static_cast<std::size_t>(place)];
            return Length(image.centre - m.centre) + image.radius <= m.radius * (1 + 1e-9);
        });
    }
    return scene;
}
