#include "tools/script_arguments.h"

#include <cstdint>

namespace {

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

}  // namespace

namespace arguments {

void None(ScriptAction&, const std::string& word, const std::optional<std::string>& rest) {
    if (rest) throw ScriptError("'" + word + "' takes nothing after it");
}

void PathOrCancel(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    if (!rest) return;
    if (rest->empty()) throw ScriptError("'" + word + "' needs a path after the space");
    action.text = rest;
}

void Path(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    if (!rest) throw ScriptError("'" + word + "' needs a path");
    PathOrCancel(action, word, rest);
}

void Text(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    action.text = rest.value_or("");
}

void Periods(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    if (!rest) return;
    // A billion periods is far beyond any run; the bound keeps the count a
    // plain number.
    const auto count = ParseCount(*rest, 1000000000u);
    if (!count) throw ScriptError("tick count must be a whole number up to 1000000000, not '" + *rest + "'");
    action.count = *count;
}

void ClientPoint(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    const std::string text = rest.value_or("");
    const auto space = text.find(' ');
    const auto x = space == std::string::npos ? std::nullopt : ParseCoordinate(text.substr(0, space));
    const auto y = space == std::string::npos ? std::nullopt : ParseCoordinate(text.substr(space + 1));
    if (!x || !y) throw ScriptError("click needs two whole numbers X Y, not '" + text + "'");
    action.x = *x;
    action.y = *y;
}

void ColourOrCancel(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    if (!rest) return;
    action.colour = ParseColourValue(*rest);
    if (!action.colour) throw ScriptError("colour must be a decimal or 0x-hex 32-bit value, not '" + *rest + "'");
}

}  // namespace arguments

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
