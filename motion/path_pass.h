#pragma once

// The path words of a scene: the pass a tick runs in path mode, and the one
// word that Brush + applies to the working circle.

#include "raster/canvas.h"
#include "scene/scene.h"

// Applies the word in workText to the working circle, the mirrors taken from
// the snapshot; pathPos and pathDigit keep the last step read. True when the
// word is visible (no leading "n"). A step that raises leaves the working
// circle as it stood before it and raises.
bool ApplyWordToCurrent(Scene& scene);

// One path-word pass: every circle with a word replaced by its image, the
// mirrors taken as the first ten circles stood when the pass began (only
// they can be named by a digit), each visible image drawn at once. While the
// animation runs, a circle without a word is left as it is; stopped, it is
// given the image of its empty word, itself. A digit naming a circle beyond
// a shorter list fails the range test; on a failure the circles after the
// failing one keep their places.
void ApplyPaths(Scene& scene, Canvas& canvas, bool running);
