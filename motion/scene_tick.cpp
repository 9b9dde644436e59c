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

void RepaintScene(Scene& scene, Canvas& canvas, bool running) {
    if (running)
        return;
    PaintScene(canvas, scene.circles);
    if (!scene.circles.empty())
        scene.current = scene.circles.back();
}
