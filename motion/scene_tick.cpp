/*
 * Decides what a tick moves and what a painting shows, with pathTotal choosing between path words
 * and movers in both. Moving changes the scene and records its own drawing, while painting the
 * motion works on a copied list and leaves the scene alone.
 */
#include "motion/scene_tick.h"

#include "motion/mover_tick.h"
#include "motion/path_pass.h"
#include "raster/scene_painting.h"

void MoveOneTick(Scene& scene, Canvas& canvas, bool running) {
    if (scene.pathTotal > 3)
        ApplyPaths(scene, canvas, running);
    else
        MoveByTheMovers(scene, canvas);
}

std::deque<circle> CirclesInMotion(const Scene& scene) {
    std::deque<circle> shown;
    if (scene.pathTotal > 3) {
        // The empty test comes first, so path[0] is read only from a word with characters: "12" is
        // shown, "n12" is not.
        for (const circle& c : scene.circles)
            if (!c.path.empty() && c.path[0] != 'n')
                shown.push_back(c);
        return shown;
    }
    // Unsigned comparison, as the tick's: a negative moverCount moves nothing.
    const std::size_t first = static_cast<unsigned>(scene.moverCount);
    if (first < scene.circles.size())
        shown.assign(scene.circles.begin() + static_cast<std::ptrdiff_t>(first), scene.circles.end());
    return shown;
}

void PaintMotion(const Scene& scene, Canvas& canvas) { PaintScene(canvas, CirclesInMotion(scene)); }

void RepaintScene(Scene& scene, Canvas& canvas, bool running) {
    if (running)
        return;
    PaintScene(canvas, scene.circles);
    if (!scene.circles.empty())
        scene.current = scene.circles.back();
}
