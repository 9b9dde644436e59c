#include "app/Unit1.h"

#include "motion/circle_motion.h"
#include "motion/images_in_order.h"

#include <algorithm>

#include <exception>
#include <optional>
#include <utility>

namespace {

// The digits name mirrors 0 to 9.
constexpr std::size_t kNameableMirrors = 10;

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
    void Continue(const PathTrace& later) {
        colours.Continue(later.colours);
        if (later.position)
            position = later.position;
        if (later.digit)
            digit = later.digit;
    }
    void LeaveOn(std::int32_t& pathPos, std::int32_t& pathDigit) const {
        if (position)
            pathPos = *position;
        if (digit)
            pathDigit = *digit;
    }
};

}  // namespace

void TForm1::KeepLastStep(const WordImage& moved) {
    if (moved.lastStep) {
        pathPos = moved.lastStep->position;
        if (moved.lastStep->digit)
            pathDigit = *moved.lastStep->digit;
    }
}

// A word is an optional leading "n" (hidden) followed by digits, each naming
// a mirror of the snapshot by index; forward reads first to last, reversed
// last to first.
bool TForm1::ReadPathWord() {
    WordImage moved = ApplyPathWord(std::move(current), workText, snapshot, forward);
    KeepLastStep(moved);
    // A step that raised leaves the working circle as it stood before it.
    current = std::move(moved.image);
    if (moved.error)
        std::rethrow_exception(moved.error);
    return moved.visible;
}

// One path-word pass: every circle with a word is replaced by its image, the
// mirrors taken as they stood when the pass began. Only the first ten circles
// can be named by a digit, so only they are kept; a digit naming a circle
// beyond a shorter list still fails the range test.
void TForm1::ApplyPaths() {
    snapshot.assign(circles.begin(), circles.begin() + std::min<std::size_t>(circles.size(), kNameableMirrors));
    // While running, a circle without a word is left as it is.
    const auto moves = [&](std::size_t i) { return !(circles[i].path.empty() && running); };
    PathTrace trace;
    std::optional<FirstFailed<WordImage>> failed = StoreAndRecordInOrder<WordImage>(
        circles, 0, *canvas, trace,
        [&](std::size_t from, WordImage* images, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k)
                images[k] = ApplyPathWord(WithoutPath(circles[from + k]), circles[from + k].path, snapshot, forward);
        },
        [&](std::size_t i, const WordImage& moved, EllipseRecording& recording, PathTrace& seen) {
            seen.Add(moved);
            if (moves(i)) {
                MoveTo(circles[i], moved.image);
                if (moved.visible)
                    RecordCircle(recording, seen.colours, moved.image);
            }
        });
    trace.colours.LeaveOn(*canvas);
    trace.LeaveOn(pathPos, pathDigit);
    if (failed) {
        KeepLastStep(failed->image);
        workText = circles[failed->index].path;
        // The working circle as it stood before the failing step.
        current = circles[failed->index];
        MoveTo(current, failed->image.image);
        std::rethrow_exception(failed->image.error);
    }
    if (!circles.empty()) {
        workText = circles.back().path;
        current = circles.back();
    }
}
