/*
 * Turns the text after an action's word into the fields of a ScriptAction. A missing rest and an
 * empty one are different inputs: the first often means a default or a cancel, the second is
 * usually an error. Some readers throw ScriptError at once, while others note a reason in
 * action.refusal and return normally, possibly with some fields already set, so the refusal has to
 * be looked at before the fields are used. The number parsers underneath never throw for bad text
 * but return nullopt, and the readers word the message.
 */
#include "tools/script_arguments.h"

#include "export/video_encoding.h"
#include "ui/picture_dialogs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// A plain range test, so the locale has no say and a negative char is simply not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit, which callers must test
// before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal digits only, no sign, no blanks; at most `limit`.
std::optional<std::uint64_t> ParseCount(const std::string& text, std::uint64_t limit) {
    // Nineteen digits are at most 9999999999999999999, below 2^64, so the loop cannot overflow and
    // the limit can be checked once at the end. Leading zeros count towards the nineteen.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

// An optional "-" and decimal digits, within the range of int: the negative
// side reaches one further than the positive one (-2147483648).
std::optional<int> ParseCoordinate(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    // A lone "-" leaves an empty text, which ParseCount refuses. A second sign is refused as well,
    // since it is not a digit.
    const auto magnitude = ParseCount(negative ? text.substr(1) : text, negative ? 2147483648u : 2147483647u);
    if (!magnitude) return std::nullopt;
    // The sign is applied in long long because 2147483648, the magnitude of the lowest int, does
    // not fit in an int before it is negated.
    const auto value = static_cast<long long>(*magnitude);
    return static_cast<int>(negative ? -value : value);
}

// A whole number within [low, high].
std::optional<std::uint64_t> ParseBounded(const std::string& text, std::uint64_t low, std::uint64_t high) {
    const auto value = ParseCount(text, high);
    if (!value || *value < low) return std::nullopt;
    return value;
}

// A plain decimal number: an optional "-", digits with at most one ".",
// an optional exponent; nothing else, and finite.
std::optional<double> ParseSceneNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and takes no leading blank or "+". It stops at the first
    // character it cannot use, so "1.5x" is caught by stop != end; "1e999" comes back as an error,
    // and "inf" parses but fails isfinite.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The words after the action's word, one blank apart.
std::vector<std::string> Words(const std::optional<std::string>& rest) {
    std::vector<std::string> words;
    // No rest gives no words, whereas an empty rest gives one empty word; the readers' size checks
    // rely on the difference.
    if (!rest) return words;
    std::size_t start = 0;
    for (;;) {
        const auto space = rest->find(' ', start);
        // Blanks are not merged: "a  b" gives "a", "" and "b", and a trailing blank gives an empty
        // last word. At the last word space is npos, and substr cuts the huge length down to what
        // is left.
        words.push_back(rest->substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

void Refuse(ScriptAction& action, const std::string& why) {
    // The first reason stays. Readers may carry on after a refusal, and a later problem must not
    // replace the one found first.
    if (!action.refusal) action.refusal = why;
}

// The count of frames, refused unless within 1 to kMaxFrames.
void ReadFrames(ScriptAction& action, const std::string& text) {
    // A refused count leaves action.count as it was, and the calling reader still goes on to its
    // remaining words.
    const auto count = ParseBounded(text, 1, kMaxFrames);
    if (!count)
        return Refuse(action, "the frame count must be a whole number from 1 to " + std::to_string(kMaxFrames) +
                                  ", not '" + text + "'");
    action.count = *count;
}

// The scene rectangle of words[first] to words[first + 3] into action.region.
void ReadRegion(ScriptAction& action, const std::vector<std::string>& words, std::size_t first) {
    // The caller must have made sure that four words exist from `first` on. They are joined again
    // only to be quoted in the messages.
    const std::string rectangle =
        words[first] + " " + words[first + 1] + " " + words[first + 2] + " " + words[first + 3];
    const auto left = ParseSceneNumber(words[first]);
    const auto top = ParseSceneNumber(words[first + 1]);
    const auto right = ParseSceneNumber(words[first + 2]);
    const auto bottom = ParseSceneNumber(words[first + 3]);
    if (!left || !top || !right || !bottom)
        return Refuse(action, "the rectangle must be four numbers LEFT TOP RIGHT BOTTOM, not '" + rectangle + "'");
    // A region so thin that its width is not a positive double cannot be
    // fitted into a picture either.
    if (!(*right - *left > 0) || !(*bottom - *top > 0))
        return Refuse(action, "the rectangle must have an area, RIGHT above LEFT and BOTTOM above TOP, not '" +
                                  rectangle + "'");
    // Two finite edges can still be too far apart: LEFT -1e308 and RIGHT 1e308 differ by 2e308,
    // which overflows to infinity. That passes the test for a positive width, so it needs its own
    // check.
    if (!std::isfinite(*right - *left) || !std::isfinite(*bottom - *top))
        return Refuse(action, "the rectangle is too large: RIGHT - LEFT and BOTTOM - TOP must be at most "
                              "1.7976931348623157e308, not '" + rectangle + "'");
    action.region = SceneRect{*left, *top, *right, *bottom};
}

}  // namespace

namespace arguments {

void None(ScriptAction&, const std::string& word, const std::optional<std::string>& rest) {
    // An empty rest is still a rest, so a blank after the word is refused too.
    if (rest) throw ScriptError("'" + word + "' takes nothing after it");
}

void PathOrCancel(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    // Without a rest action.text stays unset, which tells a cancel apart from a path.
    if (!rest) return;
    if (rest->empty()) throw ScriptError("'" + word + "' needs a path after the space");
    action.text = rest;
}

void Path(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    // Only the missing rest is handled here; PathOrCancel then refuses the empty path and stores
    // the others.
    if (!rest) throw ScriptError("'" + word + "' needs a path");
    PathOrCancel(action, word, rest);
}

void Text(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    // Missing and empty text become the same empty string, so action.text is set in either case.
    action.text = rest.value_or("");
}

void Periods(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    // Without a number the action keeps the count it came with. Unlike Steps, a written 0 is
    // accepted.
    if (!rest) return;
    // A billion periods is far beyond any run; the bound keeps the count a
    // plain number.
    const auto count = ParseCount(*rest, 1000000000u);
    if (!count) throw ScriptError("tick count must be a whole number up to 1000000000, not '" + *rest + "'");
    action.count = *count;
}

void ClientPoint(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    const std::string text = rest.value_or("");
    // The split is at the first blank, so in "3  4" the second blank stays in front of the 4 and Y
    // is refused. Without a blank both values are nullopt and the one message below covers it.
    const auto space = text.find(' ');
    const auto x = space == std::string::npos ? std::nullopt : ParseCoordinate(text.substr(0, space));
    const auto y = space == std::string::npos ? std::nullopt : ParseCoordinate(text.substr(space + 1));
    if (!x || !y) throw ScriptError("click needs two whole numbers X Y, not '" + text + "'");
    action.x = *x;
    action.y = *y;
}

void ColourOrCancel(ScriptAction& action, const std::string&, const std::optional<std::string>& rest) {
    // No rest leaves action.colour unset, the mark of a cancel; a colour that was written but
    // cannot be read throws instead.
    if (!rest) return;
    action.colour = ParseColourValue(*rest);
    if (!action.colour) throw ScriptError("colour must be a decimal or 0x-hex 32-bit value, not '" + *rest + "'");
}

void FolderAndFrames(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    // Splitting at blanks means that DIR cannot contain one: "my dir 5" is three words and is
    // refused.
    const std::vector<std::string> words = Words(rest);
    if (words.size() != 2 || words[0].empty())
        return Refuse(action, "'" + word + "' needs DIR N, not '" + rest.value_or("") + "'");
    action.text = words[0];
    ReadFrames(action, words[1]);
}

void Animation(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    const std::vector<std::string> words = Words(rest);
    if (words.size() < 2 || words.size() > 3 || words[0].empty())
        return Refuse(action, "'" + word + "' needs PATH N [DELAY], not '" + rest.value_or("") + "'");
    action.text = words[0];
    ReadFrames(action, words[1]);
    // Without a DELAY word action.delay keeps its earlier value. The bound also makes the cast to
    // int lossless.
    if (words.size() == 3) {
        // The delay field of a GIF frame holds 16 bits.
        const auto delay = ParseBounded(words[2], 0, 65535);
        if (!delay)
            return Refuse(action, "the delay must be a whole number of hundredths of a second up to 65535, not '" +
                                      words[2] + "'");
        action.delay = static_cast<int>(*delay);
    }
}

void Video(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    const std::vector<std::string> words = Words(rest);
    if (words.size() < 2 || words.size() > 4 || words[0].empty())
        return Refuse(action, "'" + word + "' needs PATH N [FPS [SCALE]], not '" + rest.value_or("") + "'");
    action.text = words[0];
    // BatchActions::Video dereferences the result of VideoFormatOfName without testing it, so a
    // name it does not know must be refused here.
    if (!VideoFormatOfName(words[0]))
        return Refuse(action, "the video must be a .mp4 or .webm file, not '" + words[0] + "'");
    ReadFrames(action, words[1]);
    if (words.size() >= 3) {
        const auto rate = ParseBounded(words[2], 1, static_cast<std::uint64_t>(kMostFramesPerSecond));
        if (!rate)
            return Refuse(action, "the frame rate must be a whole number of frames a second from 1 to " +
                                      std::to_string(kMostFramesPerSecond) + ", not '" + words[2] + "'");
        action.framesPerSecond = static_cast<int>(*rate);
    }
    if (words.size() == 4) {
        // The words are compared as text, so "01" or "2.0" is refused although its value would
        // fit.
        if (words[3] != "1" && words[3] != "2")
            return Refuse(action, "the scale must be 1 (the frames' own pixels) or 2 (every pixel doubled), not '" +
                                      words[3] + "'");
        action.scale = words[3] == "1" ? 1 : 2;
    }
}

void Still(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    const std::vector<std::string> words = Words(rest);
    // The rectangle is given whole or not at all; three to five words are refused.
    if ((words.size() != 2 && words.size() != 6) || words[0].empty())
        return Refuse(action, "'" + word + "' needs PATH WxH [LEFT TOP RIGHT BOTTOM], not '" + rest.value_or("") +
                                  "'");
    action.text = words[0];
    // BatchActions::Render writes SVG for ".svg" and PNG for everything else, so this check keeps
    // other extensions from ending up as PNG data.
    if (!HasExtension(words[0], ".png") && !HasExtension(words[0], ".svg"))
        return Refuse(action, "the picture must be a .png or .svg file, not '" + words[0] + "'");
    const auto size = ParsePictureSize(words[1]);
    if (!size) return Refuse(action, PictureSizeRefusal(words[1]));
    action.width = size->first;
    action.height = size->second;
    // With no rectangle action.region stays unset, and BatchActions::Render fits the window's
    // drawing area instead.
    if (words.size() == 2) return;
    ReadRegion(action, words, 2);
}

void Region(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    const std::vector<std::string> words = Words(rest);
    // No words at all comes only from a missing rest and leaves action.region unset. A lone blank
    // gives one empty word and is refused.
    if (!words.empty() && words.size() != 4)
        return Refuse(action, "'" + word + "' needs LEFT TOP RIGHT BOTTOM or nothing, not '" + rest.value_or("") +
                                  "'");
    if (words.size() == 4) ReadRegion(action, words, 0);
}

}  // namespace arguments

std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text) {
    constexpr std::uint64_t kLongestSide = 16384;
    constexpr std::uint64_t kLargestArea = 100000000;
    // Only a lower-case x separates the sides. In "1x2x3" the second part is "2x3", which is not a
    // number, so the text is refused.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseBounded(text.substr(0, x), 1, kLongestSide);
    const auto height = ParseBounded(text.substr(x + 1), 1, kLongestSide);
    // The area is a limit of its own, since two allowed sides can exceed it: 16384x6103 is
    // 99991552 pixels and passes, 16384x6104 is 100007936 and does not. The product is taken in 64
    // bits, so it cannot overflow.
    if (!width || !height || *width * *height > kLargestArea) return std::nullopt;
    return std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
}

// Compares the end of the path without regard to case, so "A.PNG" has the extension ".png". The
// casts to unsigned char are needed because tolower is undefined for negative char values.
bool HasExtension(const std::string& path, const std::string& extension) {
    if (path.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) !=
            std::tolower(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

std::string PictureSizeRefusal(const std::string& text) {
    // The limits are spelled out in this text, so a change to kLongestSide or kLargestArea must be
    // repeated here.
    return "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '" + text + "'";
}

std::optional<Colour> ParseColourValue(const std::string& text) {
    // A bare "0x" is too short for this branch and falls through to the decimal one, which refuses
    // the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Ten characters are the prefix and eight digits, exactly 32 bits, so the loop below
        // cannot lose a high digit.
        if (text.size() > 10) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return static_cast<Colour>(value);
    }
    const bool negative = !text.empty() && text[0] == '-';
    // Both the signed and the unsigned reading of 32 bits are accepted, from -2147483648 to
    // 4294967295. For "-1", 0 minus 1 wraps around and is cut to 0xFFFFFFFF, the same bits as
    // "4294967295".
    const auto magnitude = ParseCount(negative ? text.substr(1) : text, negative ? 2147483648u : 4294967295u);
    if (!magnitude) return std::nullopt;
    // Values from 2^31 up are the same 32 bits as their negative forms.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - *magnitude : *magnitude);
    return static_cast<Colour>(bits);
}

namespace {

// The words, when there are from `least` to `most` of them (none non-empty
// but the last may be empty).
void ReadWords(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest,
               std::size_t least, std::size_t most, const char* synopsis) {
    std::vector<std::string> words = Words(rest);
    bool fits = words.size() >= least && words.size() <= most;
    // The last word is left out of the test, so an empty final value, as after a trailing blank,
    // gets through to the action.
    for (std::size_t i = 0; fits && i + 1 < words.size(); ++i)
        fits = !words[i].empty();
    if (!fits)
        return Refuse(action, "'" + word + "' needs " + synopsis + ", not '" + rest.value_or("") + "'");
    // Stored only when the words fit; after a refusal action.words is unchanged.
    action.words = std::move(words);
}

}  // namespace

namespace arguments {

void CircleFields(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    // Only the number of words is checked here; BatchActions::Add parses their values when the
    // action runs.
    ReadWords(action, word, rest, 5, 6, "R X Y COLOUR FILL [PATH]");
}

void FieldValue(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    ReadWords(action, word, rest, 3, 3, "I FIELD VALUE");
}

void Places(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    // SIZE_MAX leaves the number of places open.
    ReadWords(action, word, rest, 1, SIZE_MAX, "I...");
    // The refusal is tested first because a refused ReadWords has stored no words, and back() on
    // an empty vector is undefined. The last word needs this test of its own, as ReadWords lets it
    // be empty.
    if (!action.refusal && action.words.back().empty())
        Refuse(action, "'" + word + "' needs I..., not '" + rest.value_or("") + "'");
}

void Place(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    ReadWords(action, word, rest, 1, 1, "I");
}

void PlaceAndOffset(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    ReadWords(action, word, rest, 3, 3, "I DX DY");
}

void Steps(ScriptAction& action, const std::string& word, const std::optional<std::string>& rest) {
    if (!rest) return;
    // Zero is refused, and the upper bound keeps the count within an int, to which
    // BatchActions::Undo and Redo cast it.
    const auto count = ParseBounded(*rest, 1, 1000000000u);
    if (!count)
        return Refuse(action, "'" + word + "' needs a whole number of steps from 1 to 1000000000, not '" + *rest + "'");
    action.count = *count;
}

}  // namespace arguments
