/*
 * Splits one script line at its first space: the word before it picks a row of the action table,
 * and that row's reader fills the action from what follows. Equality and printing go over the same
 * fields, so two actions that differ only in their arguments also print differently where the
 * values do.
 */
#include "tools/script_line.h"

#include "tools/action_table.h"

namespace {

// An empty line counts as blank too, which is what lets the caller look at line[0] afterwards.
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::optional<ScriptAction> ParseScriptLine(std::string line) {
    // Dropped before the blank test, or an empty line ending in CR LF would be taken for an
    // action.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a '#' in the first column starts a comment.
    if (IsBlank(line) || line[0] == '#') return std::nullopt;
    // The system ends a path at a NUL byte: "png a\0b" would write "a".
    if (line.find('\0') != std::string::npos) throw ScriptError("a line may not hold a NUL byte");

    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    // "load" gives no rest, "load " an empty one, and "load  a" gives " a": further blanks stay
    // for the reader.
    const std::optional<std::string> rest =
        space == std::string::npos ? std::nullopt : std::optional<std::string>(line.substr(space + 1));

    const ActionRow* row = FindAction(word);
    if (!row) throw ScriptError("unknown action '" + word + "'");
    ScriptAction action;
    action.row = row;
    row->read(action, word, rest);
    return action;
}

// Rows compare by address, so equal actions name the same table entry.
bool operator==(const ScriptAction& a, const ScriptAction& b) {
    return a.row == b.row && a.text == b.text && a.colour == b.colour && a.count == b.count && a.x == b.x &&
           a.y == b.y && a.delay == b.delay && a.framesPerSecond == b.framesPerSecond && a.scale == b.scale && a.width == b.width &&
           a.height == b.height && a.region == b.region && a.words == b.words && a.refusal == b.refusal;
}

std::ostream& operator<<(std::ostream& out, const ScriptAction& action) {
    out << (action.row ? action.row->name : "(none)");
    if (action.text) out << " text='" << *action.text << "'";
    if (action.colour) out << " colour=" << *action.colour;
    out << " count=" << action.count << " at (" << action.x << ", " << action.y << ") delay=" << action.delay << " fps=" << action.framesPerSecond << " scale=" << action.scale
        << " size=" << action.width << "x" << action.height;
    if (action.region) out << " region=" << *action.region;
    for (const std::string& word : action.words) out << " '" << word << "'";
    if (action.refusal) out << " refused='" << *action.refusal << "'";
    return out;
}
