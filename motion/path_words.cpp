#include "app/Unit1.h"

#include "motion/circle_motion.h"

#include <exception>
#include <utility>

// A word is an optional leading "n" (hidden) followed by digits, each naming
// a mirror of the snapshot by index; forward reads first to last, reversed
// last to first.
bool TForm1::ReadPathWord() {
    WordImage moved = ApplyPathWord(std::move(current), workText, snapshot, forward);
    if (moved.lastStep) {
        pathPos = moved.lastStep->position;
        if (moved.lastStep->digit)
            pathDigit = *moved.lastStep->digit;
    }
    // A step that raised leaves the working circle as it stood before it.
    current = std::move(moved.image);
    if (moved.error)
        std::rethrow_exception(moved.error);
    return moved.visible;
}

// One path-word pass: every circle with a word is replaced by its image, the
// mirrors taken as they stood when the pass began.
void TForm1::ApplyPaths() {
    snapshot = circles;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        current = circles[i];
        workText = current.path;
        const bool visible = ReadPathWord();
        if (workText.empty() && running)
            continue;
        if (visible)
            DrawCircle(current);
        circles[i] = current;
    }
}
