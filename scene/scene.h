#pragma once

// A scene as a value: the circle list and everything that steers how it moves
// and how it is saved. The window shows one; a recording ticks a copy; a
// template builds one; an undo step keeps one or a part of one. Copying it
// copies every circle (the lists are the bulk of it).

#include "geometry/Unit5.h"
#include "values/colour.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

struct Scene {
    // The circles in file order, which is also the drawing order; the first
    // two or four are the sources of the movers.
    std::deque<circle> circles;
    // A copy of the head of the list taken when a path or brush pass begins:
    // the mirrors its words name.
    std::deque<circle> snapshot;
    // The values of the file's global lines, in file order.
    std::string globals[10];
    // The working circle: every pass writes it before it reads it, except
    // that a load keeps its path for a record without a path line.
    circle current;
    // The mirrors of the mover motion, copied from the head of the list by "go".
    circle movers[4];
    std::int32_t moverCount = 0;
    // What the reader's number conversion hands back for a text that is no
    // number; a coordinate equal to it did not convert.
    float badNumber = 0;
    // The number of the second global line, kept only to be saved again.
    std::int16_t secondGlobal = 0;
    // Where the last path word step stood (1-based) and the digit it read.
    std::int32_t pathDigit = 0;
    std::int32_t pathPos = 0;
    // The count a load accumulates over the records with a path line (seven
    // for each record before the last, then the length of the last path):
    // above 3 the tick runs the path words instead of the movers.
    std::int32_t pathTotal = 0;
    // The direction of the motion, flipped by "<>".
    bool forward = false;
    // The trails switch: set, every tick first erases the window; "go" flips it.
    bool clearEachTick = false;
    // The text under work: the last line a load read, or the path word of the
    // circle a pass worked on last.
    std::string workText;
    // The characters the last line read of a load took, then a NUL (the
    // bytes after it are stale).
    char lineBuffer[200] = {};
    // The window's colour, which the first global line sets; the form's
    // white until a load gives another.
    Colour windowColour = kWhite;
};

// Every field with its name, in the order above: the one list of the
// fields, which comparison, printing and the tests' checks go through.
template <class S, class Visit>
void ForEachSceneField(S& scene, Visit&& visit) {
    visit("circles", scene.circles);
    visit("snapshot", scene.snapshot);
    visit("globals", scene.globals);
    visit("current", scene.current);
    visit("movers", scene.movers);
    visit("moverCount", scene.moverCount);
    visit("badNumber", scene.badNumber);
    visit("secondGlobal", scene.secondGlobal);
    visit("pathDigit", scene.pathDigit);
    visit("pathPos", scene.pathPos);
    visit("pathTotal", scene.pathTotal);
    visit("forward", scene.forward);
    visit("clearEachTick", scene.clearEachTick);
    visit("workText", scene.workText);
    visit("lineBuffer", scene.lineBuffer);
    visit("windowColour", scene.windowColour);
}

// The name of the first field in which the two differ, every bit counting
// (a NaN equals itself, 0 differs from -0; every byte of lineBuffer), or an
// empty text when they are equal.
std::string FirstDifferentField(const Scene& a, const Scene& b);
bool operator==(const Scene& a, const Scene& b);
inline bool operator!=(const Scene& a, const Scene& b) { return !(a == b); }
std::ostream& operator<<(std::ostream& out, const Scene& scene);

// The scene as the window's create event leaves it: two movers, one tick
// forward, the default movers placed, the conversion's marker set.
Scene StartingScene();
