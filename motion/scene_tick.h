#pragma once

// A timer tick of a scene and the repaint between ticks, as the window and a
// recording's copy of the scene both run them.

#include "raster/canvas.h"
#include "scene/scene.h"

#include <deque>

// One tick's motion: one path-word pass when the count of the last load
// chose path words (pathTotal above 3), otherwise the mover step.
void MoveOneTick(Scene& scene, Canvas& canvas, bool running);

// What the running animation shows of the scene now, drawn over the erased
// surface: in path mode the circles with a visible word (a circle without
// one stands still undrawn, a hidden word moves its circle unseen), otherwise
// the circles after the movers. The window draws it when its view changes
// while the animation runs, so the picture never goes blank until the next
// tick.
void PaintMotion(const Scene& scene, Canvas& canvas);
// The same circles in list order, for the still pictures of a running window.
std::deque<circle> CirclesInMotion(const Scene& scene);

// What a repaint draws over the erased surface: nothing while the animation
// runs ("go" and the trails switch clear the window this way), otherwise
// every circle in list order, which leaves the working circle holding the
// last one drawn.
void RepaintScene(Scene& scene, Canvas& canvas, bool running);
