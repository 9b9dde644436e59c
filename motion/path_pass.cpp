/*
 * Moves circles by their path words, either the one working circle or the whole list in a pass. A
 * pass freezes its mirrors first, lets the parts of the list compute and record apart, then joins
 * their traces in list order. The scene's step fields, word and working circle are written only
 * after that, so they end as a plain loop would leave them.
 */
#include "motion/path_pass.h"

#include "motion/circle_motion.h"
#include "motion/images_in_order.h"
#include "raster/scene_painting.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

// The digits name mirrors 0 to 9.
constexpr std::size_t kNameableMirrors = 10;

// pathPos and pathDigit as the last step read leaves them.
void KeepLastStep(Scene& scene, const WordImage& moved) {
    // A last character that is not a digit still updates the position but leaves the earlier digit
    // standing; a word without steps changes neither.
    if (moved.lastStep) {
        scene.pathPos = moved.lastStep->position;
        if (moved.lastStep->digit)
            scene.pathDigit = *moved.lastStep->digit;
    }
}

// What a pass leaves besides the circles: the drawing's colours and the last
// step read.
struct PathTrace {
    PaintedColours colours;
    std::optional<std::int32_t> position;
    std::optional<std::int32_t> digit;

    void Add(const WordImage& moved) {
        if (!moved.lastStep)
            return;
        position = moved.lastStep->position;
        if (moved.lastStep->digit)
            digit = moved.lastStep->digit;
    }
    // Position and digit are taken over separately: position 3 with digit 7, continued by position
    // 2 without a digit, gives position 2 and digit 7.
    void Continue(const PathTrace& later) {
        colours.Continue(later.colours);
        if (later.position)
            position = later.position;
        if (later.digit)
            digit = later.digit;
    }
    void LeaveOn(Scene& scene) const {
        if (position)
            scene.pathPos = *position;
        if (digit)
            scene.pathDigit = *digit;
    }
};

}  // namespace

bool ApplyWordToCurrent(Scene& scene) {
    WordImage moved = ApplyPathWord(std::move(scene.current), scene.workText, scene.snapshot, scene.forward);
    KeepLastStep(scene, moved);
    // The working circle was moved from above, so it has to be given its image back before the
    // error is raised.
    scene.current = std::move(moved.image);
    if (moved.error)
        std::rethrow_exception(moved.error);
    return moved.visible;
}

void ApplyPaths(Scene& scene, Canvas& canvas, bool running) {
    std::deque<circle>& circles = scene.circles;
    // Copied because the pass overwrites these same circles while other words still read them as
    // mirrors. A list of 4 gives mirrors 0 to 3, so the digit 4 raises.
    scene.snapshot.assign(circles.begin(), circles.begin() + std::min<std::size_t>(circles.size(), kNameableMirrors));
    const std::deque<circle>& mirrors = scene.snapshot;
    const bool forward = scene.forward;
    const auto moves = [&](std::size_t i) { return !(circles[i].path.empty() && running); };
    PathTrace trace;
    std::optional<FirstFailed<WordImage>> failed = StoreAndRecordInOrder<WordImage>(
        circles, 0, canvas, trace,
        [&](std::size_t from, WordImage* images, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k)
                images[k] = ApplyPathWord(WithoutPath(circles[from + k]), circles[from + k].path, mirrors, forward);
        },
        [&](std::size_t i, const WordImage& moved, EllipseRecording& recording, PathTrace& seen) {
            // Noted before the test below, so the steps of a hidden word count as well.
            seen.Add(moved);
            if (moves(i)) {
                MoveTo(circles[i], moved.image);
                if (moved.visible)
                    RecordCircle(recording, seen.colours, moved.image);
            }
        });
    trace.colours.LeaveOn(canvas);
    trace.LeaveOn(scene);
    if (failed) {
        // The trace holds only circles before the failed one, so the failing step is written after
        // it and takes precedence.
        KeepLastStep(scene, failed->image);
        scene.workText = circles[failed->index].path;
        // The working circle as it stood before the failing step.
        scene.current = circles[failed->index];
        MoveTo(scene.current, failed->image.image);
        std::rethrow_exception(failed->image.error);
    }
    if (!circles.empty()) {
        scene.workText = circles.back().path;
        scene.current = circles.back();
    }
}
