#include "export/svg_writing.h"

#include "text/exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Shortest round-trip form, with "." whatever the locale; a number the
// document cannot hold (infinite, not a number) raises `refusal`.
std::string Number(double value, const char* refusal) {
    if (!std::isfinite(value))
        throw Exception(refusal);
    char text[32];
    char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string SvgColour(Colour colour) {
    const auto rgb = static_cast<std::uint32_t>(PlainColour(colour));
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint32_t channel : {rgb & 0xFFu, (rgb >> 8) & 0xFFu, (rgb >> 16) & 0xFFu}) {
        text += digits[channel >> 4];
        text += digits[channel & 0xFu];
    }
    return text;
}

// The scene in base64, in lines of 76 letters.
std::string SceneMetadata(std::string_view scene) {
    const QByteArray base64 =
        QByteArray::fromRawData(scene.data(), static_cast<qsizetype>(scene.size())).toBase64();
    std::string text = "<metadata>\n";
    text += kSvgSceneOpening;
    text += '\n';
    for (qsizetype at = 0; at < base64.size(); at += 76) {
        text.append(base64.constData() + at, static_cast<std::size_t>(std::min<qsizetype>(76, base64.size() - at)));
        text += '\n';
    }
    text += kSvgSceneClosing;
    text += "\n</metadata>\n";
    return text;
}

}  // namespace

std::string SceneSvg(const std::deque<circle>& circles, Colour background, const ViewFit& view, int width,
                     int height, std::string_view scene) {
    // At a scale beyond every double (a rectangle too small for any) no
    // circle has a size the picture can show, as the PNG finds too.
    if (!std::isfinite(view.scale))
        throw Exception(kCircleTooLarge);
    // The view box covers the whole picture, margins included, in scene
    // units; one picture pixel is 1 / scale of them.
    const double boxLeft = view.region.left - view.marginX / view.scale;
    const double boxTop = view.region.top - view.marginY / view.scale;
    const double boxWidth = width / view.scale;
    const double boxHeight = height / view.scale;
    const auto box = [](double value) { return Number(value, kRectangleTooLarge); };
    const auto shape = [](double value) { return Number(value, kCircleTooLarge); };
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + box(boxLeft) + " " + box(boxTop) + " " +
           box(boxWidth) + " " + box(boxHeight) + "\">\n";
    if (!scene.empty())
        svg += SceneMetadata(scene);
    svg += "<rect x=\"" + box(boxLeft) + "\" y=\"" + box(boxTop) + "\" width=\"" + box(boxWidth) +
           "\" height=\"" + box(boxHeight) + "\" fill=\"" + SvgColour(background) + "\"/>\n";
    svg += "<g stroke-width=\"" + shape(1 / view.scale) + "\">\n";
    for (const circle& c : circles) {
        const std::string colour = SvgColour(c.colour);
        // A negative radius draws as its size: the drawing sorts the box's
        // sides.
        svg += "<circle cx=\"" + shape(c.centre.x) + "\" cy=\"" + shape(c.centre.y) + "\" r=\"" +
               shape(std::fabs(c.radius)) + "\" fill=\"" + (c.fill ? colour : std::string("none")) +
               "\" stroke=\"" + colour + "\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}
