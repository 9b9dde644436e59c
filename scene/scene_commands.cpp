/*
 * Walks the scene's circle list and changes fills or matching colours in place.
 */
#include "scene/scene_commands.h"

void ClearFills(Scene& scene) {
    for (circle& c : scene.circles)
        c.fill = false;
}

void Recolour(Scene& scene, Colour picked, Colour chosen) {
    for (circle& c : scene.circles)
        if (c.colour == picked)
            c.colour = chosen;
}
