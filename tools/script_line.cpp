#include "tools/script_line.h"

#include <cstdint>
#include <map>

namespace {

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal digits only, no sign, no blanks; at most `limit`.
std::optional<std::uint64_t> ParseCount(const std::string& text, std::uint64_t limit) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

// An optional "-" and decimal digits, within the range of int.
std::optional<int> ParseCoordinate(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const auto magnitude = ParseCount(negative ? text.substr(1) : text, 2147483647u);
    if (!magnitude) return std::nullopt;
    const auto value = static_cast<long long>(*magnitude);
    return static_cast<int>(negative ? -value : value);
}

const std::map<std::string, ActionKind>& SimpleActions() {
    static const std::map<std::string, ActionKind> actions = {
        {"go", ActionKind::Go},         {"reverse", ActionKind::Reverse},
        {"stop", ActionKind::Stop},     {"brush", ActionKind::Brush},
        {"path", ActionKind::Path},     {"unfill", ActionKind::Unfill},
        {"about", ActionKind::About},   {"repaint", ActionKind::Repaint},
        {"dump", ActionKind::Dump},
    };
    return actions;
}

ScriptAction Make(ActionKind kind) {
    ScriptAction action;
    action.kind = kind;
    return action;
}

ScriptAction PathAction(ActionKind kind, const std::string& word, const std::optional<std::string>& rest) {
    ScriptAction action = Make(kind);
    if (rest) {
        if (rest->empty()) throw ScriptError("'" + word + "' needs a path after the space");
        action.text = rest;
    }
    return action;
}

ScriptAction TickAction(const std::optional<std::string>& rest) {
    ScriptAction action = Make(ActionKind::Tick);
    if (rest) {
        // A billion periods is far beyond any run; the bound keeps the count
        // a plain number.
        const auto count = ParseCount(*rest, 1000000000u);
        if (!count) throw ScriptError("tick count must be a whole number up to 1000000000, not '" + *rest + "'");
        action.ticks = *count;
    }
    return action;
}

ScriptAction ClickAction(const std::optional<std::string>& rest) {
    const std::string arguments = rest.value_or("");
    const auto space = arguments.find(' ');
    const auto x = space == std::string::npos ? std::nullopt : ParseCoordinate(arguments.substr(0, space));
    const auto y = space == std::string::npos ? std::nullopt : ParseCoordinate(arguments.substr(space + 1));
    if (!x || !y) throw ScriptError("click needs two whole numbers X Y, not '" + arguments + "'");
    ScriptAction action = Make(ActionKind::Click);
    action.x = *x;
    action.y = *y;
    return action;
}

ScriptAction ToAction(const std::optional<std::string>& rest) {
    ScriptAction action = Make(ActionKind::To);
    if (rest) {
        action.colour = ParseColourValue(*rest);
        if (!action.colour)
            throw ScriptError("colour must be a decimal or 0x-hex 32-bit value, not '" + *rest + "'");
    }
    return action;
}

}  // namespace

std::optional<TColor> ParseColourValue(const std::string& text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 10) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return static_cast<TColor>(value);
    }
    const bool negative = !text.empty() && text[0] == '-';
    const auto magnitude = ParseCount(negative ? text.substr(1) : text, negative ? 2147483648u : 4294967295u);
    if (!magnitude) return std::nullopt;
    // Values from 2^31 up are the same 32 bits as their negative forms.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - *magnitude : *magnitude);
    return static_cast<TColor>(bits);
}

std::optional<ScriptAction> ParseScriptLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlank(line) || line[0] == '#') return std::nullopt;

    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::optional<std::string> rest =
        space == std::string::npos ? std::nullopt : std::optional<std::string>(line.substr(space + 1));

    if (const auto simple = SimpleActions().find(word); simple != SimpleActions().end()) {
        if (rest) throw ScriptError("'" + word + "' takes nothing after it");
        return Make(simple->second);
    }
    if (word == "load") return PathAction(ActionKind::Load, word, rest);
    if (word == "save") return PathAction(ActionKind::Save, word, rest);
    if (word == "png") {
        if (!rest) throw ScriptError("'png' needs a path");
        return PathAction(ActionKind::Png, word, rest);
    }
    if (word == "interval") {
        ScriptAction action = Make(ActionKind::Interval);
        action.text = rest.value_or("");
        return action;
    }
    if (word == "tick") return TickAction(rest);
    if (word == "click") return ClickAction(rest);
    if (word == "to") return ToAction(rest);
    throw ScriptError("unknown action '" + word + "'");
}

bool operator==(const ScriptAction& a, const ScriptAction& b) {
    return a.kind == b.kind && a.text == b.text && a.colour == b.colour && a.ticks == b.ticks && a.x == b.x &&
           a.y == b.y;
}

std::ostream& operator<<(std::ostream& out, ActionKind kind) {
    static const char* const names[] = {"load", "save",     "go",   "reverse", "stop", "brush",
                                        "path", "unfill",   "about", "interval", "tick", "click",
                                        "to",   "repaint",  "png",  "dump"};
    return out << names[static_cast<int>(kind)];
}

std::ostream& operator<<(std::ostream& out, const ScriptAction& action) {
    out << action.kind;
    if (action.text) out << " text='" << *action.text << "'";
    if (action.colour) out << " colour=" << *action.colour;
    return out << " ticks=" << action.ticks << " at (" << action.x << ", " << action.y << ")";
}
