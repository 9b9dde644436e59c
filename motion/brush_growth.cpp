/*
 * Both commands edit the circle list in place with scene.current as working circle, so its earlier
 * value is lost.
 */
#include "motion/brush_growth.h"

#include "motion/path_pass.h"
#include "raster/scene_painting.h"
#include "text/list_access.h"

void GrowBrush(Scene& scene, Canvas& canvas) {
    if (scene.circles.size() > kGrowthCap)
        return;
    scene.snapshot = scene.circles;
    const std::size_t count = scene.snapshot.size();
    // The count is fixed beforehand, so images appended here are not grown again: 3 circles become
    // at most 6.
    for (std::size_t i = 0; i < count; ++i) {
        scene.current = scene.circles[i];
        scene.workText = scene.current.path;
        const bool visible = ApplyWordToCurrent(scene);
        if (!scene.workText.empty() && visible) {
            PaintCircle(canvas, scene.current);
            scene.circles.push_back(scene.current);
        }
    }
}

void ExchangeFirstTwo(Scene& scene) {
    scene.current = CheckedAt(scene.circles, 0);
    // A lone circle raises here, before the list changes.
    scene.circles[0] = CheckedAt(scene.circles, 1);
    scene.circles[1] = scene.current;
}
