/*
 * Runs the motion in which circles copied from the head of the list act as mirrors for the circles
 * behind them. The copies live in the scene, so moving or editing the list does not alter them
 * until they are taken again. Reversal reorders those copies, and a tick only reads them while
 * images are stored and recorded.
 */
#include "motion/mover_tick.h"

#include "motion/circle_motion.h"
#include "motion/images_in_order.h"
#include "raster/scene_painting.h"
#include "text/list_access.h"

#include <array>
#include <exception>
#include <optional>
#include <utility>

void TakeMovers(Scene& scene) {
    scene.movers[0] = CheckedAt(scene.circles, 0);
    scene.movers[1] = CheckedAt(scene.circles, 1);
    if (scene.moverCount > 2) {
        scene.movers[2] = CheckedAt(scene.circles, 2);
        scene.movers[3] = CheckedAt(scene.circles, 3);
    }
    // Reached only when the copies above succeeded: a list that is too short raises first and
    // leaves the switch as it was.
    scene.clearEachTick = !scene.clearEachTick;
}

void ReverseMotion(Scene& scene) {
    scene.forward = !scene.forward;
    // The exchanges go through the working circle, which keeps the last one.
    circle(&movers)[4] = scene.movers;
    if (scene.moverCount == 2) {
        scene.current = movers[0];
        movers[0] = movers[1];
        movers[1] = scene.current;
    }
    // Swapping the outer pair and then the inner one turns the order 0, 1, 2, 3 into 3, 2, 1, 0;
    // the working circle ends with the old movers[1].
    if (scene.moverCount == 4) {
        scene.current = movers[0];
        movers[0] = movers[3];
        movers[3] = scene.current;
        scene.current = movers[1];
        movers[1] = movers[2];
        movers[2] = scene.current;
    }
}

void MoveByTheMovers(Scene& scene, Canvas& canvas) {
    std::deque<circle>& circles = scene.circles;
    // Unsigned comparison: a negative moverCount moves nothing.
    const std::size_t first = static_cast<unsigned>(scene.moverCount);
    if (first >= circles.size())
        return;
    const circle(&movers)[4] = scene.movers;
    const std::int32_t moverCount = scene.moverCount;
    PaintedColours colours;
    std::optional<FirstFailed<Carried>> failed = StoreAndRecordInOrder<Carried>(
        circles, first, canvas, colours,
        [&](std::size_t from, Carried* images, std::size_t count) {
            std::size_t k = 0;
            // A count of 5 gives the pairs 0-1 and 2-3, then circle 4 alone in the single call
            // below.
            for (; k + 1 < count; k += 2) {
                std::array<Carried, 2> two = MoveTwoByMovers(WithoutPath(circles[from + k]),
                                                             WithoutPath(circles[from + k + 1]), movers, moverCount);
                images[k] = std::move(two[0]);
                images[k + 1] = std::move(two[1]);
            }
            if (k < count)
                images[k] = MoveByMovers(WithoutPath(circles[from + k]), movers, moverCount);
        },
        // Stored before it is drawn, so a circle moved before an error keeps its place.
        [&](std::size_t i, const Carried& moved, EllipseRecording& recording, PaintedColours& painted) {
            MoveTo(circles[i], moved.image);
            RecordCircle(recording, painted, moved.image);
        });
    colours.LeaveOn(canvas);
    if (failed) {
        // The working circle as it stood before the failing step.
        scene.current = circles[failed->index];
        // The failed image was never stored, so the list entry still has its old place; only the
        // working copy takes the place reached before the error.
        MoveTo(scene.current, failed->image.image);
        std::rethrow_exception(failed->image.error);
    }
    scene.current = circles.back();
}
