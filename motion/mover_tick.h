#pragma once

// The mover motion of a scene: "go" takes the movers from the head of the
// list, "<>" reverses them, and a tick moves every circle after them.

#include "raster/canvas.h"
#include "scene/scene.h"

// "go": the movers copied from the first two circles (four with a moverCount
// above 2) and the trails switch flipped. Fewer circles than that raise the
// list range error, after the movers that could be copied.
void TakeMovers(Scene& scene);

// "<>": every inversion is its own inverse, so reversing the mover order
// makes each tick apply the inverse motion. Flips forward too, which the
// path words read.
void ReverseMotion(Scene& scene);

// One tick of the mover motion: every circle from moverCount on replaced by
// its image in the movers and drawn at once. A circle whose image raised
// keeps its place, the circles after it are not moved, and the error is
// raised with the working circle as it stood before the failing step.
void MoveByTheMovers(Scene& scene, Canvas& canvas);
