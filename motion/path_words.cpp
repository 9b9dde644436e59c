#include "app/Unit1.h"

#include "platform/conversions.h"
#include "platform/list_access.h"

#include <string>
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

// A word is an optional leading "n" (hidden) followed by digits, each naming
// a mirror of the snapshot by index; forward reads first to last, reversed
// last to first.
bool TForm1::ReadPathWord() {
    const std::int32_t length = static_cast<std::int32_t>(workText.size());
    const std::int32_t start = (!workText.empty() && workText[0] == 'n') ? 2 : 1;
    for (std::int32_t k = start; k <= length; ++k) {
        pathPos = forward ? k : length + start - k;
        pathDigit = DigitValue(workText[pathPos - 1]);
        current = InvertCircle(CheckedAt(snapshot, pathDigit), std::move(current));
    }
    return start == 1;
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
