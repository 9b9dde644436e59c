#pragma once

// The motions of one circle, as pure functions of the circle and its mirrors:
// the window's handlers, a worker computing a tick's images and a renderer
// share them.

#include "geometry/Unit5.h"

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <string>

// The circle without its path: what an inversion and a drawing read, and
// cheap to copy.
inline circle WithoutPath(const circle& c) {
    circle copy(c.centre.x, c.centre.y, c.radius);
    copy.colour = c.colour;
    copy.fill = c.fill;
    return copy;
}

// The circle with the place of `image`.
inline void MoveTo(circle& c, const circle& image) {
    c.centre = image.centre;
    c.radius = image.radius;
}

// A circle carried through inversions one step after another. When a step
// raised, `image` is the circle as it stood before that step and `error`
// holds what the step raised; the caller raises it in its own order.
struct Carried {
    circle image;
    std::exception_ptr error;
};

// One tick of the mover motion: the inversion in movers[0], then in
// movers[1], and with a moverCount of exactly 4 in movers[2] and movers[3].
Carried MoveByMovers(circle c, const circle (&movers)[4], std::int32_t moverCount);
// The same for two circles, their inversions side by side so that the
// processor overlaps them: what MoveByMovers gives for each.
std::array<Carried, 2> MoveTwoByMovers(circle first, circle second, const circle (&movers)[4],
                                       std::int32_t moverCount);

// One step of a path word: its 1-based position and the mirror index its
// character names (none when the character is not a digit).
struct PathStep {
    std::int32_t position = 0;
    std::optional<std::int32_t> digit;
};

struct WordImage : Carried {
    // The last step read, the failing one when a step raised; none for a
    // word without steps.
    std::optional<PathStep> lastStep;
    // False for a word with a leading "n": the circle moves but is not drawn.
    bool visible = true;
};

// The word applied to the circle: an optional leading "n", then one
// inversion per character, each digit naming a mirror by index; forward
// reads first to last, otherwise last to first. A character that is not a
// digit raises the integer conversion error, a digit naming no mirror the
// list range error.
WordImage ApplyPathWord(circle c, const std::string& word, const std::deque<circle>& mirrors, bool forward);
