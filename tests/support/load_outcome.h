#pragma once

// What a load leaves in the window, compared field by field and bit by bit,
// so that two ways of reading the same bytes can be shown to agree: the
// whole scene (through its own list of fields), the colour the window shows,
// whether the file was closed, and the error the load raised.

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
    Scene scene;
    std::string error;
    // The colour the window shows, which must be the scene's.
    Colour shownColour = 0;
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
    outcome.scene = form.scene;
    outcome.shownColour = form.Color();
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
    for (std::size_t i = 0; i < a.scene.circles.size() && i < b.scene.circles.size(); ++i)
        if (!SameCircle(a.scene.circles[i], b.scene.circles[i]))
            return differ("circle " + std::to_string(i), Describe(a.scene.circles[i]), Describe(b.scene.circles[i]));
    if (const std::string field = FirstDifferentField(a.scene, b.scene); !field.empty()) {
        std::ostringstream x, y;
        x << a.scene;
        y << b.scene;
        return differ(field, x.str(), y.str());
    }
    if (a.shownColour != b.shownColour)
        return differ("the colour shown", std::to_string(a.shownColour), std::to_string(b.shownColour));
    if (a.fileOpen != b.fileOpen)
        return differ("file open", a.fileOpen ? "yes" : "no", b.fileOpen ? "yes" : "no");
    return "";
}
