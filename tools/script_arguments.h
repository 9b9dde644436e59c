#pragma once

#include "values/colour.h"
#include "tools/script_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// The recording and export actions refuse bad arguments (see
// ScriptAction::refusal) rather than stopping the script.
// frames: "DIR N".
void FolderAndFrames(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// gif: "PATH N [DELAY]".
void Animation(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// video: "PATH N [FPS]", PATH ending in .mp4 or .webm.
void Video(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// render: "PATH WxH [LEFT TOP RIGHT BOTTOM]", PATH ending in .png or .svg.
void Still(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// A scene rectangle LEFT TOP RIGHT BOTTOM with an area, or nothing.
void Region(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);

// The editing actions take their words as they stand, refusing only a wrong
// number of them; the scene checks the words when the action runs.
// add: "R X Y COLOUR FILL [PATH]".
void CircleFields(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// set: "I FIELD VALUE", VALUE possibly empty (an empty path).
void FieldValue(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// delete: "I..." (one or more).
void Places(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// raise, lower: "I".
void Place(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// move: "I DX DY".
void PlaceAndOffset(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);
// undo, redo, step: a count from 1, 1 when absent.
void Steps(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest);

}  // namespace arguments

// The most frames one recording takes: their files are numbered in five
// digits.
constexpr std::uint64_t kMaxFrames = 99999;

// "WxH": a picture the machine can hold, at most 16384 pixels a side and
// 10^8 pixels in all.
std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text);
// Whether the path ends in the extension, in any letter case (".svg").
bool HasExtension(const std::string& path, const std::string& extension);

// The text refusing a size.
std::string PictureSizeRefusal(const std::string& text);

// Strict 32-bit colour value: decimal (-2147483648 to 4294967295) or "0x"/"0X"
// followed by 1 to 8 hexadecimal digits. Nothing else on the text.
std::optional<Colour> ParseColourValue(const std::string& text);
