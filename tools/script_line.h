#pragma once

#include "platform/colors.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

// One user action of a batch script.
enum class ActionKind {
    Load,      // "load": file dialog answered with path, or cancelled
    Save,      // "Save": file dialog answered with path, or cancelled
    Go,        // "go"
    Reverse,   // "<>"
    Stop,      // "stop"
    Brush,     // "Brush +"
    Path,      // "Path"
    Unfill,    // "Fill --"
    About,     // "about", closed with "OK"
    Interval,  // the interval box's text, then a double click on it
    Tick,      // timer periods
    Click,     // left mouse press on the drawing area
    To,        // "To": colour dialog answered with colour, or cancelled
    Repaint,   // the window system's repaint of the whole window
    Png,       // the canvas written as PNG
    Dump,      // the state printed on standard output
};

struct ScriptAction {
    ActionKind kind = ActionKind::Dump;
    // load, save: the path (none: cancel the dialog); png: the path;
    // interval: the box's text.
    std::optional<std::string> text;
    // to: the colour confirmed (none: cancel the dialog).
    std::optional<TColor> colour;
    std::uint64_t ticks = 1;
    int x = 0;
    int y = 0;
};

bool operator==(const ScriptAction& a, const ScriptAction& b);
std::ostream& operator<<(std::ostream& out, ActionKind kind);
std::ostream& operator<<(std::ostream& out, const ScriptAction& action);

// A line that is not one of the actions; what() says why, without the line
// number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing for a line to skip (empty, only blanks, or a "#" comment); the action
// otherwise. The line comes without its line end (a trailing CR is dropped
// here). Raises ScriptError.
std::optional<ScriptAction> ParseScriptLine(std::string line);

// Strict 32-bit colour value: decimal (-2147483648 to 4294967295) or "0x"/"0X"
// followed by 1 to 8 hexadecimal digits. Nothing else on the text.
std::optional<TColor> ParseColourValue(const std::string& text);
