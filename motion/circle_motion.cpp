#include "motion/circle_motion.h"

#include "text/conversions.h"
#include "text/list_access.h"

#include <utility>

namespace {

// A step's character read as a one-character decimal number; anything but a
// digit raises the integer conversion error naming that character.
std::int32_t DigitValue(char step) {
    if (step >= '0' && step <= '9')
        return step - '0';
    return StrToInt(std::string(1, step));
}

}  // namespace

Carried MoveByMovers(circle c, const circle (&movers)[4], std::int32_t moverCount) {
    // The path waits beside the circle, so the steps move only numbers: a
    // circle moved into a step that raises keeps its place.
    std::string path = std::move(c.path);
    std::exception_ptr error;
    try {
        c = InvertCircle(movers[0], std::move(c));
        c = InvertCircle(movers[1], std::move(c));
        if (moverCount == 4) {
            c = InvertCircle(movers[2], std::move(c));
            c = InvertCircle(movers[3], std::move(c));
        }
    } catch (...) {
        error = std::current_exception();
    }
    c.path = std::move(path);
    return {std::move(c), error};
}

std::array<Carried, 2> MoveTwoByMovers(circle first, circle second, const circle (&movers)[4],
                                       std::int32_t moverCount) {
    circle one = WithoutPath(first);
    circle two = WithoutPath(second);
    const int steps = moverCount == 4 ? 4 : 2;
    for (int k = 0; k < steps; ++k)
        if (!InvertCirclesSideBySide(movers[k], one, two))
            // One of them raises: each on its own finds its error and the
            // place before it.
            return {MoveByMovers(std::move(first), movers, moverCount), MoveByMovers(std::move(second), movers, moverCount)};
    one.path = std::move(first.path);
    two.path = std::move(second.path);
    return {Carried{std::move(one), nullptr}, Carried{std::move(two), nullptr}};
}

WordImage ApplyPathWord(circle c, const std::string& word, const std::deque<circle>& mirrors, bool forward) {
    WordImage result;
    const std::int32_t length = static_cast<std::int32_t>(word.size());
    const std::int32_t start = (!word.empty() && word[0] == 'n') ? 2 : 1;
    result.visible = start == 1;
    // As in MoveByMovers, the path waits beside the circle.
    std::string path = std::move(c.path);
    try {
        for (std::int32_t k = start; k <= length; ++k) {
            PathStep& step = result.lastStep.emplace();
            step.position = forward ? k : length + start - k;
            step.digit = DigitValue(word[step.position - 1]);
            c = InvertCircle(CheckedAt(mirrors, *step.digit), std::move(c));
        }
    } catch (...) {
        result.error = std::current_exception();
    }
    c.path = std::move(path);
    result.image = std::move(c);
    return result;
}
