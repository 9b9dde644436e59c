#include "motion/circle_motion.h"

#include "platform/conversions.h"
#include "platform/list_access.h"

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
    // The path waits beside the circle, so the steps move only numbers; a
    // step that raises leaves the circle as it stood before it.
    std::string path = std::move(c.path);
    std::exception_ptr error;
    try {
        c = InvertCircle(movers[0], c);
        c = InvertCircle(movers[1], c);
        if (moverCount == 4) {
            c = InvertCircle(movers[2], c);
            c = InvertCircle(movers[3], c);
        }
    } catch (...) {
        error = std::current_exception();
    }
    c.path = std::move(path);
    return {std::move(c), error};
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
            c = InvertCircle(CheckedAt(mirrors, *step.digit), c);
        }
    } catch (...) {
        result.error = std::current_exception();
    }
    c.path = std::move(path);
    result.image = std::move(c);
    return result;
}
