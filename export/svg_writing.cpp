#include "export/svg_writing.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Shortest round-trip form, with "." whatever the locale.
std::string Number(double value) {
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
    // The view box covers the whole picture, margins included, in scene
    // units; one picture pixel is 1 / scale of them.
    const double boxLeft = view.region.left - view.marginX / view.scale;
    const double boxTop = view.region.top - view.marginY / view.scale;
    const double boxWidth = width / view.scale;
    const double boxHeight = height / view.scale;
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + Number(boxLeft) + " " + Number(boxTop) +
           " " + Number(boxWidth) + " " + Number(boxHeight) + "\">\n";
    if (!scene.empty())
        svg += SceneMetadata(scene);
    svg += "<rect x=\"" + Number(boxLeft) + "\" y=\"" + Number(boxTop) + "\" width=\"" + Number(boxWidth) +
           "\" height=\"" + Number(boxHeight) + "\" fill=\"" + SvgColour(background) + "\"/>\n";
    svg += "<g stroke-width=\"" + Number(1 / view.scale) + "\">\n";
    for (const circle& c : circles) {
        const std::string colour = SvgColour(c.colour);
        // A negative radius draws as its size: the drawing sorts the box's
        // sides.
        svg += "<circle cx=\"" + Number(c.centre.x) + "\" cy=\"" + Number(c.centre.y) + "\" r=\"" +
               Number(std::fabs(c.radius)) + "\" fill=\"" + (c.fill ? colour : std::string("none")) +
               "\" stroke=\"" + colour + "\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}
