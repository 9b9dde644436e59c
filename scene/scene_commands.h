#pragma once

// The commands that change the circles' looks: Fill -- and To.

#include "scene/scene.h"
#include "values/colour.h"

// "Fill --": every circle shows as an outline the next time it is drawn.
void ClearFills(Scene& scene);

// "To": every circle of the colour `picked` gets the colour `chosen`. The
// colours are compared as raw values, so a system colour matches only the
// same system colour value.
void Recolour(Scene& scene, Colour picked, Colour chosen);
