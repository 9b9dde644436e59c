#pragma once

// The scene the editing tests start from: four circles of different sizes,
// colours, fills and paths, after the window's start.

#include "support/circle_builder.h"
#include "support/colour_names.h"
#include "scene/scene.h"

inline circle Circle0() { return CircleAt(100, 100).Radius(50).Colour(kRed).Path("1"); }
inline circle Circle1() { return CircleAt(200, 100).Radius(40).Colour(kBlue).Filled(); }
inline circle Circle2() { return CircleAt(300, 150).Radius(30).Colour(kGreen).Path("n01"); }
inline circle Circle3() { return CircleAt(400, 200).Radius(20).Colour(kYellow); }

inline Scene FourCircles() {
    Scene scene = StartingScene();
    scene.circles = {Circle0(), Circle1(), Circle2(), Circle3()};
    scene.windowColour = kSilver;
    scene.globals[0] = "12632256";
    return scene;
}
