#pragma once

// What a load leaves in the window, compared field by field and bit by bit,
// so that two ways of reading the same bytes can be shown to agree: the
// circles, the working circle, the global texts and values, the counters,
// the line buffer and workText, and the error the load raised.

#include "app/Unit1.h"
#include "text/exceptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

struct LoadOutcome {
    std::vector<circle> circles;
    circle current;
    std::array<std::string, 10> globals;
    std::int32_t pathTotal = 0;
    std::string workText;
    std::string lineBuffer;  // all of it, past the NUL too
    std::string error;
    Colour colour = 0;
    std::int16_t secondGlobal = 0;
    std::int32_t moverCount = 0;
    bool fileOpen = false;
};

// Sets the same starting state every time: an earlier scene, global texts
// and a working circle that the file may keep, a line buffer full of marks.
inline void SetStateBeforeLoad(TForm1& form) {
    form.scene.circles = {circle(1, 2, 3), circle(4, 5, 6)};
    const std::string globals[] = {"255", "7", "3", "g3", "g4", "g5", "g6", "g7", "g8", "g9"};
    std::copy(std::begin(globals), std::end(globals), std::begin(form.scene.globals));
    form.scene.current = circle(7, 8, 9);
    form.scene.current.path = "before";
    form.scene.pathTotal = 99;
    form.scene.workText = "old";
    std::memset(form.scene.lineBuffer, '#', sizeof form.scene.lineBuffer - 1);
    form.scene.lineBuffer[sizeof form.scene.lineBuffer - 1] = '\0';
    form.scene.windowColour = 0x123456;
    form.SetColor(0x123456);
}

// Runs `load` from that state and gives what it left.
template <class Load>
LoadOutcome OutcomeOf(TForm1& form, const Load& load) {
    SetStateBeforeLoad(form);
    LoadOutcome outcome;
    try {
        load();
    } catch (const Exception& error) {
        outcome.error = error.Message();
    }
    outcome.circles.assign(form.scene.circles.begin(), form.scene.circles.end());
    outcome.current = form.scene.current;
    std::copy(std::begin(form.scene.globals), std::end(form.scene.globals), outcome.globals.begin());
    outcome.pathTotal = form.scene.pathTotal;
    outcome.workText = form.scene.workText;
    outcome.lineBuffer.assign(form.scene.lineBuffer, sizeof form.scene.lineBuffer);
    outcome.colour = form.Color();
    outcome.secondGlobal = form.scene.secondGlobal;
    outcome.moverCount = form.scene.moverCount;
    outcome.fileOpen = form.sceneFile.IsOpen();
    return outcome;
}

// Loads `bytes` held in memory.
inline LoadOutcome LoadWith(TForm1& form, const std::string& bytes, FastPath reading) {
    return OutcomeOf(form, [&] {
        form.sceneFile.OpenBytes(bytes);
        form.LoadOpenSceneFile(reading);
    });
}

// Loads the file at `path` as "load" does: read whole at the open (a file of
// many megabytes in pieces on the worker pool), then its records read with
// the fast path.
inline LoadOutcome LoadFile(TForm1& form, const std::string& path) {
    return OutcomeOf(form, [&] { form.LoadSceneFile(path); });
}

namespace load_outcome_detail {

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameCircle(const circle& a, const circle& b) {
    return SameBits(a.centre.x, b.centre.x) && SameBits(a.centre.y, b.centre.y) && SameBits(a.radius, b.radius) &&
           a.colour == b.colour && a.fill == b.fill && a.path == b.path;
}

inline std::string Describe(const circle& c) {
    std::ostringstream out;
    out << std::hexfloat << "radius " << c.radius << " at (" << c.centre.x << ", " << c.centre.y << ") colour "
        << c.colour << (c.fill ? " filled" : "") << " path \"" << c.path << "\"";
    return out.str();
}

}  // namespace load_outcome_detail

// The first field in which the outcomes differ, both values shown; empty
// when they agree in every bit.
inline std::string FirstDifference(const LoadOutcome& a, const LoadOutcome& b) {
    using namespace load_outcome_detail;
    const auto differ = [](const std::string& what, const std::string& x, const std::string& y) {
        return what + ": \"" + x + "\" against \"" + y + "\"";
    };
    if (a.error != b.error)
        return differ("error", a.error, b.error);
    for (std::size_t i = 0; i < a.circles.size() && i < b.circles.size(); ++i)
        if (!SameCircle(a.circles[i], b.circles[i]))
            return differ("circle " + std::to_string(i), Describe(a.circles[i]), Describe(b.circles[i]));
    if (a.circles.size() != b.circles.size())
        return differ("circle count", std::to_string(a.circles.size()), std::to_string(b.circles.size()));
    if (!SameCircle(a.current, b.current))
        return differ("current", Describe(a.current), Describe(b.current));
    for (std::size_t i = 0; i < a.globals.size(); ++i)
        if (a.globals[i] != b.globals[i])
            return differ("globals[" + std::to_string(i) + "]", a.globals[i], b.globals[i]);
    if (a.pathTotal != b.pathTotal)
        return differ("pathTotal", std::to_string(a.pathTotal), std::to_string(b.pathTotal));
    if (a.workText != b.workText)
        return differ("workText", a.workText, b.workText);
    if (a.lineBuffer != b.lineBuffer)
        return differ("lineBuffer", a.lineBuffer, b.lineBuffer);
    if (a.colour != b.colour || a.secondGlobal != b.secondGlobal || a.moverCount != b.moverCount)
        return differ("colour, secondGlobal, moverCount",
                      std::to_string(a.colour) + " " + std::to_string(a.secondGlobal) + " " + std::to_string(a.moverCount),
                      std::to_string(b.colour) + " " + std::to_string(b.secondGlobal) + " " + std::to_string(b.moverCount));
    if (a.fileOpen != b.fileOpen)
        return differ("file open", a.fileOpen ? "yes" : "no", b.fileOpen ? "yes" : "no");
    return "";
}
