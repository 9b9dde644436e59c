#pragma once

#include "platform/colors.h"
#include "tools/script_line.h"

#include <optional>
#include <string>

// The kinds of arguments an action takes. Each reads what follows the
// action's word on the line (none when the line holds the word alone) into
// the action, or raises ScriptError saying what was expected.
using ArgumentReader = void (*)(ScriptAction& action, const std::string& word,
                                const std::optional<std::string>& rest);

namespace arguments {

void None(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// A path, blanks included, or nothing (a cancelled dialog).
void PathOrCancel(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
void Path(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// Whatever follows the space, as it is.
void Text(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// A count of timer periods, 1 when absent.
void Periods(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
void ClientPoint(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// A colour value, or nothing (a cancelled dialog).
void ColourOrCancel(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);

}  // namespace arguments

// Strict 32-bit colour value: decimal (-2147483648 to 4294967295) or "0x"/"0X"
// followed by 1 to 8 hexadecimal digits. Nothing else on the text.
std::optional<TColor> ParseColourValue(const std::string& text);
