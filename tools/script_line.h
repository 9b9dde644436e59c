#pragma once

#include "export/scene_view.h"
#include "values/colour.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

struct ActionRow;

// One user action of a batch script: the row of the action table it names
// and the arguments read for it.
struct ScriptAction {
    const ActionRow* row = nullptr;
    // load, save: the path (none: cancel the dialog); png, svg, gif, video, render:
    // the path; frames: the folder; interval: the box's text.
    std::optional<std::string> text;
    // to: the colour confirmed (none: cancel the dialog).
    std::optional<Colour> colour;
    // tick, frames, gif, video: timer periods.
    std::uint64_t count = 1;
    // click: the client pixel.
    int x = 0;
    int y = 0;
    // gif: hundredths of a second per frame.
    int delay = 4;
    // video: frames a second, and the picture's size: 1, the frames' own
    // pixels, or 2, every pixel doubled.
    int framesPerSecond = 25;
    int scale = 1;
    // render: the picture's size and the scene's region (none: the drawing
    // area).
    int width = 0;
    int height = 0;
    std::optional<SceneRect> region;
    // add, set, delete, move, raise, lower: the words after the action's
    // word, checked against the scene when the action runs.
    std::vector<std::string> words;
    // Arguments the action refuses: it is reported as the viewer reports an
    // error, and the action does nothing else.
    std::optional<std::string> refusal;
};

bool operator==(const ScriptAction& a, const ScriptAction& b);
std::ostream& operator<<(std::ostream& out, const ScriptAction& action);

// A line that is not one of the actions; what() says why, without the line
// number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing for a line to skip (empty, only blanks, or a "#" comment); the action
// otherwise. The line comes without its line end (a trailing CR is dropped
// here). Raises ScriptError, also for a line that holds a NUL byte.
std::optional<ScriptAction> ParseScriptLine(std::string line);
