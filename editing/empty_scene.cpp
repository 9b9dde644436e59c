/*
 * Builds a scene from the starting one with a white window and two circles centred about 1.75
 * apart, their radii 100 and about 100.015.
 */
#include "editing/empty_scene.h"

#include <cmath>

Scene EmptyScene(point2 middle) {
    Scene scene = StartingScene();
    scene.windowColour = kWhite;
    scene.globals[0] = "16777215";
    scene.globals[1] = "1";
    scene.globals[2] = "2";
    const double halfTurn = kMoverTurn / 2 * std::acos(-1.0) / 180;
    const double drop = kMoverSpan * std::tan(halfTurn);
    scene.circles.emplace_back(middle.x, middle.y, kMoverSpan);
    scene.circles.emplace_back(middle.x, middle.y + drop, std::hypot(kMoverSpan, drop));
    return scene;
}
