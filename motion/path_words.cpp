#include "app/Unit1.h"

#include "motion/circle_motion.h"
#include "motion/images_in_order.h"

#include <algorithm>

#include <exception>
#include <utility>

namespace {

// The digits name mirrors 0 to 9.
constexpr std::size_t kNameableMirrors = 10;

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
    ComputeThenUseInOrder<WordImage>(
        0, circles.size(),
        [&](std::size_t from, WordImage* images, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k)
                images[k] = ApplyPathWord(WithoutPath(circles[from + k]), circles[from + k].path, snapshot, forward);
        },
        [&](std::size_t i, const WordImage& moved) {
            if (moves(i))
                MoveTo(circles[i], moved.image);
        },
        [&](std::size_t i, const WordImage& moved) {
            KeepLastStep(moved);
            if (moved.error) {
                workText = circles[i].path;
                // The working circle as it stood before the failing step.
                current = circles[i];
                MoveTo(current, moved.image);
                std::rethrow_exception(moved.error);
            }
            if (moves(i) && moved.visible)
                DrawCircle(moved.image);
        });
    if (!circles.empty()) {
        workText = circles.back().path;
        current = circles.back();
    }
}
