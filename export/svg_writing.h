#pragma once

#include "export/scene_view.h"
#include "geometry/Unit5.h"
#include "values/colour.h"

#include <deque>
#include <string>
#include <string_view>

// The element of <metadata> that holds the scene, its bytes in base64: an
// XML document cannot hold every byte (no NUL, no control character, nothing
// but UTF-8 in a UTF-8 document, not even escaped), and a scene's bytes are
// any bytes. Base64 keeps them all, and no reader of SVG looks inside.
constexpr char kSvgSceneOpening[] = "<orbivane:scene xmlns:orbivane=\"urn:x-orbivane:scene\" encoding=\"base64\">";
constexpr char kSvgSceneClosing[] = "</orbivane:scene>";

// The circles as an SVG 1.1 document of width by height pixels showing the
// region as a repaint draws it: the background, then every circle in list
// order with an outline one picture pixel wide in its colour, filled in its
// colour when its fill is set. Centres and radii are written exactly as they
// are (the shortest text that reads back to the same double), however far
// beyond the view a circle reaches. A scene (the bytes a save writes; none
// when empty) goes in the document's <metadata>. No number of the document
// is infinite or not a number: a view box beyond the doubles raises
// Exception(kRectangleTooLarge), a circle's number or its outline's width
// beyond them (a rectangle too small for any scale) Exception(kCircleTooLarge).
inline constexpr const char* kRectangleTooLarge = "The rectangle is too large to draw at this scale";
inline constexpr const char* kCircleTooLarge = "A circle is too large to draw at this scale";
std::string SceneSvg(const std::deque<circle>& circles, Colour background, const ViewFit& view, int width,
                     int height, std::string_view scene = {});
