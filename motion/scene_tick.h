#pragma once

// A timer tick of a scene and the repaint between ticks, as the window and a
// recording's copy of the scene both run them.

#include "raster/canvas.h"
#include "scene/scene.h"

// One tick's motion: one path-word pass when the count of the last load
// chose path words (pathTotal above 3), otherwise the mover step.
void MoveOneTick(Scene& scene, Canvas& canvas, bool running);

// What a repaint draws over the erased surface: nothing while the animation
// runs ("go" and the trails switch clear the window this way), otherwise
// every circle in list order, which leaves the working circle holding the
// last one drawn.
void RepaintScene(Scene& scene, Canvas& canvas, bool running);
