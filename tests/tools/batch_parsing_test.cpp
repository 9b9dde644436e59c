/*
 * Checks how one script line and the batch tool's command line are read, using tables that pair an
 * input with the exact result or message expected. A script line can end in three ways, each with
 * its own table: an optional action that may be empty, a thrown ScriptError, or an action that is
 * returned but carries a refusal text. A command line ends in a BatchOptions or a thrown
 * UsageError. The builder functions start from a default object and set only what the input should
 * change, so the tables stay short. Each table is bound to its own suite, whose single test body
 * runs once per entry.
 */
#include "tools/action_table.h"
#include "support/colour_names.h"
#include "tools/batch_options.h"
#include "tools/script_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The other action builders all come through here, so an expected row is looked up by name and no
// table position is written into the cases. Fields that a builder leaves alone keep the values of
// a default ScriptAction.
ScriptAction Action(const std::string& name) {
    ScriptAction action;
    action.row = FindAction(name);
    return action;
}

// The text is expected exactly as it follows the first blank, further blanks included: "interval
// 7 x" has two blanks, the first ends the name and the second stays, which gives " 7 x".
ScriptAction WithText(const std::string& name, const std::string& text) {
    ScriptAction action = Action(name);
    action.text = text;
    return action;
}

// A bare "tick" is expected as Ticks(1) and "tick 0" as Ticks(0), so zero is a valid count here,
// unlike the steps of undo, redo and step.
ScriptAction Ticks(std::uint64_t count) {
    ScriptAction action = Action("tick");
    action.count = count;
    return action;
}

// Both coordinates cover the full int range. The lowest value is passed as -2147483647 - 1 because
// C++ reads -2147483648 as a minus applied to a literal that is too large for int.
ScriptAction ClickAt(int x, int y) {
    ScriptAction action = Action("click");
    action.x = x;
    action.y = y;
    return action;
}

// Colours are 32-bit patterns, so a decimal value with the top bit set is expected as the negative
// number with the same bits: 4294967295 is 2^32 - 1 and becomes -1. For that reason "to" accepts
// the signed and the unsigned range, from -2147483648 to 4294967295.
ScriptAction ToColour(Colour colour) {
    ScriptAction action = Action("to");
    action.colour = colour;
    return action;
}

// Serves both frames and gif. The default delay of 4 is what a gif line without a delay must give,
// and it is expected for frames too, whose line has no place for one. The unit is hundredths of a
// second, so 4 means 0.04 s a frame, or 25 frames a second, the same pace as the default rate in
// Video.
ScriptAction Recording(const std::string& name, const std::string& path, std::uint64_t frames, int delay = 4) {
    ScriptAction action = WithText(name, path);
    action.count = frames;
    action.delay = delay;
    return action;
}

// The words are what lies between single blanks, still as text. A blank at the end therefore gives
// a last word that is empty: "set 3 path " becomes "3", "path", "", which is how an empty path is
// written, while "set 3 path" would be one word short.
ScriptAction WithWords(const std::string& name, std::vector<std::string> words) {
    ScriptAction action = Action(name);
    action.words = std::move(words);
    return action;
}

// For undo, redo and step. A bare "undo" expects 1, and the accepted counts run from 1 to
// 1000000000.
ScriptAction Steps(const std::string& name, std::uint64_t count) {
    ScriptAction action = Action(name);
    action.count = count;
    return action;
}

// The defaults are what a line must give when it leaves the rate or the scale out. The two are
// positional, so a scale can only follow a rate: "video a.mp4 10 25 2" has to spell out the usual
// 25 to reach the 2.
ScriptAction Video(const std::string& path, std::uint64_t frames, int framesPerSecond = 25, int scale = 1) {
    ScriptAction action = WithText("video", path);
    action.count = frames;
    action.framesPerSecond = framesPerSecond;
    action.scale = scale;
    return action;
}

// An empty region stands for a line that gives only the size. Otherwise the four numbers are left,
// top, right and bottom rather than a width and a height: "-5.5 1e2 4.5 110" spans 10 across, from
// -5.5 to 4.5, and 10 down, from 100 to 110.
ScriptAction Still(const std::string& path, int width, int height, std::optional<SceneRect> region = std::nullopt) {
    ScriptAction action = WithText("render", path);
    action.width = width;
    action.height = height;
    action.region = region;
    return action;
}

// The name becomes the last part of the GoogleTest name, so it must be unique within its table and
// hold only letters, digits and underscores. An empty expected value means that the line asks for
// nothing, as a blank line or a comment does; it does not mean an error.
struct LineCase {
    const char* name;
    std::string line;
    std::optional<ScriptAction> expected;
};

// GoogleTest prints a parameter through this operator, and without it would fall back to dumping
// the bytes of the struct. It must stay in the same namespace as the type to be found by
// argument-dependent lookup. The other case types have one for the same reason.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

// Each table needs a class of its own, because an instantiation feeds its values to all TEST_P
// bodies of the suite it names. The class also keeps test names apart where two instantiations
// share the prefix Lines.
class ScriptLineTest : public testing::TestWithParam<LineCase> {};

// Compares optional with optional, so an action where none is expected fails just as a wrong
// action does. An exception that leaves ParseScriptLine also fails the case.
TEST_P(ScriptLineTest, ReadsTheAction) {
    EXPECT_EQ(ParseScriptLine(GetParam().line), GetParam().expected);
}

// Numeric limits are tested from both sides: the last accepted value stands here and the first
// rejected one in a table below, such as tick 1000000000 here and 1000000001 there. A carriage
// return at the end is dropped, so scripts with CRLF line ends read the same, and "\r" alone
// counts as empty. For load, the bare word is a complete action, while "load " with nothing after
// the blank is an error. The lambda at the end takes the test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    testing::Values(
        LineCase{"empty", "", std::nullopt}, LineCase{"blanks", "  \t ", std::nullopt},
        LineCase{"comment", "# go", std::nullopt}, LineCase{"lone_cr", "\r", std::nullopt},
        LineCase{"go", "go", Action("go")},
        LineCase{"go_crlf", "go\r", Action("go")},
        LineCase{"reverse", "reverse", Action("reverse")},
        LineCase{"stop", "stop", Action("stop")},
        LineCase{"brush", "brush", Action("brush")},
        LineCase{"path", "path", Action("path")},
        LineCase{"unfill", "unfill", Action("unfill")},
        LineCase{"about", "about", Action("about")},
        LineCase{"repaint", "repaint", Action("repaint")},
        LineCase{"dump", "dump", Action("dump")},
        LineCase{"load_cancel", "load", Action("load")},
        LineCase{"load_path_with_spaces", "load my  scenes/a b.kro",
                 WithText("load", "my  scenes/a b.kro")},
        LineCase{"save_cancel", "save", Action("save")},
        LineCase{"save_path", "save out.kro\r", WithText("save", "out.kro")},
        LineCase{"png_path", "png pictures/frame 1.png", WithText("png", "pictures/frame 1.png")},
        LineCase{"interval_alone", "interval", WithText("interval", "")},
        LineCase{"interval_empty", "interval ", WithText("interval", "")},
        LineCase{"interval_text_as_is", "interval  7 x", WithText("interval", " 7 x")},
        LineCase{"tick_default", "tick", Ticks(1)}, LineCase{"tick_zero", "tick 0", Ticks(0)},
        LineCase{"tick_many", "tick 1000000000", Ticks(1000000000)},
        LineCase{"click", "click 10 20", ClickAt(10, 20)},
        LineCase{"click_negative", "click -1 -2147483647", ClickAt(-1, -2147483647)},
        LineCase{"click_int_min", "click -2147483648 -2147483648", ClickAt(-2147483647 - 1, -2147483647 - 1)},
        LineCase{"click_int_max", "click 2147483647 2147483647", ClickAt(2147483647, 2147483647)},
        LineCase{"click_negative_zero", "click -0 0", ClickAt(0, 0)},
        LineCase{"to_cancel", "to", Action("to")},
        LineCase{"to_decimal", "to 255", ToColour(255)},
        LineCase{"to_top_bit_decimal", "to 4294967295", ToColour(-1)},
        LineCase{"to_negative", "to -2147483648", ToColour(-2147483647 - 1)},
        LineCase{"to_hex", "to 0x80000010", ToColour(kButtonShadow)},
        LineCase{"to_hex_upper", "to 0XfF", ToColour(255)},
        LineCase{"frames", "frames out 200", Recording("frames", "out", 200)},
        LineCase{"frames_most", "frames out 99999", Recording("frames", "out", 99999)},
        LineCase{"gif_default_delay", "gif a.gif 1", Recording("gif", "a.gif", 1)},
        LineCase{"gif_delay", "gif a.gif 30 0", Recording("gif", "a.gif", 30, 0)},
        LineCase{"gif_longest_delay", "gif a.gif 30 65535", Recording("gif", "a.gif", 30, 65535)},
        LineCase{"video_default_rate", "video a.mp4 200", Video("a.mp4", 200)},
        LineCase{"video_webm_rate", "video a.WEBM 20000 30", Video("a.WEBM", 20000, 30)},
        LineCase{"video_slowest_and_fastest", "video a.mp4 1 1", Video("a.mp4", 1, 1)},
        LineCase{"video_fastest", "video a.webm 99999 240", Video("a.webm", 99999, 240)},
        LineCase{"video_doubled", "video a.mp4 10 25 2", Video("a.mp4", 10, 25, 2)},
        LineCase{"video_own_pixels", "video a.webm 10 30 1", Video("a.webm", 10, 30, 1)},
        LineCase{"svg", "svg my scene.svg", WithText("svg", "my scene.svg")},
        LineCase{"render_png", "render a.png 4000x3000", Still("a.png", 4000, 3000)},
        LineCase{"render_svg_upper_case", "render A.SVG 1x1", Still("A.SVG", 1, 1)},
        LineCase{"render_region", "render a.png 4000x4000 -5.5 1e2 4.5 110",
                 Still("a.png", 4000, 4000, SceneRect{-5.5, 100, 4.5, 110})},
        LineCase{"render_largest", "render a.png 16384x6103", Still("a.png", 16384, 6103)},
        LineCase{"new", "new", Action("new")},
        // The words are checked against the scene when the action runs.
        LineCase{"add_without_path", "add 30 1,5 x 255 0", WithWords("add", {"30", "1,5", "x", "255", "0"})},
        LineCase{"add_with_path", "add 30 1 2 255 -1 n01", WithWords("add", {"30", "1", "2", "255", "-1", "n01"})},
        LineCase{"add_empty_path", "add 30 1 2 255 -1 ", WithWords("add", {"30", "1", "2", "255", "-1", ""})},
        LineCase{"set", "set 3 radius 2.5", WithWords("set", {"3", "radius", "2.5"})},
        LineCase{"set_empty_path", "set 3 path ", WithWords("set", {"3", "path", ""})},
        LineCase{"delete_one", "delete 0", WithWords("delete", {"0"})},
        LineCase{"delete_several", "delete 4 0 2", WithWords("delete", {"4", "0", "2"})},
        LineCase{"move", "move 2 -1 0.5", WithWords("move", {"2", "-1", "0.5"})},
        LineCase{"raise", "raise 1", WithWords("raise", {"1"})},
        LineCase{"lower", "lower 1", WithWords("lower", {"1"})},
        LineCase{"undo_default", "undo", Steps("undo", 1)},
        LineCase{"undo_many", "undo 1000000000", Steps("undo", 1000000000)},
        LineCase{"redo", "redo 3", Steps("redo", 3)},
        LineCase{"step", "step 2", Steps("step", 2)}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The line has to be a std::string because some cases hold a NUL byte. They are built with an
// explicit length: "png x\0y.png" is 11 bytes, and without the 11 the constructor would stop at
// the NUL and leave "png x", which has no NUL to reject. Update the length whenever such a literal
// changes.
struct BadLineCase {
    const char* name;
    std::string line;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const BadLineCase& c) { return out << c.name; }

class BadScriptLineTest : public testing::TestWithParam<BadLineCase> {};

TEST_P(BadScriptLineTest, SaysWhy) {
    // The try block is used instead of EXPECT_THROW because the message has to be compared as well
    // as the type. An exception of another type passes the handler by, and GoogleTest reports it
    // as a failure.
    try {
        ParseScriptLine(GetParam().line);
        // Reached only when the parser returned normally. FAIL then records the failure and leaves
        // the test body.
        FAIL() << "no error for '" << GetParam().line << "'";
    } catch (const ScriptError& error) {
        // The whole message must match, quoted input included, so a change of wording in the
        // parser has to be made in the table too. With a std::string on one side, the texts are
        // compared by content and not by address.
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// Several messages follow from one rule: the action name runs up to the first blank and the rest
// is passed on untouched. So " go" has the empty name '', "go " has something after the name, and
// "tick  2" hands ' 2' to the number check, which accepts no blank. Names are matched with their
// case, so "Go" is unknown. Numbers must use up their whole word, which rules out 255abc, and a
// plus sign is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLineTest,
    testing::Values(
        BadLineCase{"unknown", "fly", "unknown action 'fly'"},
        BadLineCase{"upper_case", "Go", "unknown action 'Go'"},
        BadLineCase{"leading_blank", " go", "unknown action ''"},
        BadLineCase{"trailing_blank", "go ", "'go' takes nothing after it"},
        BadLineCase{"dump_argument", "dump all", "'dump' takes nothing after it"},
        BadLineCase{"load_empty_path", "load ", "'load' needs a path after the space"},
        BadLineCase{"png_no_path", "png", "'png' needs a path"},
        BadLineCase{"png_empty_path", "png ", "'png' needs a path after the space"},
        BadLineCase{"tick_word", "tick many", "tick count must be a whole number up to 1000000000, not 'many'"},
        BadLineCase{"tick_negative", "tick -1", "tick count must be a whole number up to 1000000000, not '-1'"},
        BadLineCase{"tick_too_many", "tick 1000000001",
                    "tick count must be a whole number up to 1000000000, not '1000000001'"},
        BadLineCase{"tick_double_blank", "tick  2", "tick count must be a whole number up to 1000000000, not ' 2'"},
        BadLineCase{"click_one_number", "click 10", "click needs two whole numbers X Y, not '10'"},
        BadLineCase{"click_alone", "click", "click needs two whole numbers X Y, not ''"},
        BadLineCase{"click_three_numbers", "click 1 2 3", "click needs two whole numbers X Y, not '1 2 3'"},
        BadLineCase{"click_fraction", "click 1.5 2", "click needs two whole numbers X Y, not '1.5 2'"},
        BadLineCase{"click_above_int_max", "click 2147483648 0",
                    "click needs two whole numbers X Y, not '2147483648 0'"},
        BadLineCase{"click_below_int_min", "click 0 -2147483649",
                    "click needs two whole numbers X Y, not '0 -2147483649'"},
        BadLineCase{"click_beyond_64_bits", "click 0 -99999999999999999999",
                    "click needs two whole numbers X Y, not '0 -99999999999999999999'"},
        BadLineCase{"click_lone_minus", "click - 0", "click needs two whole numbers X Y, not '- 0'"},
        BadLineCase{"click_plus", "click +1 0", "click needs two whole numbers X Y, not '+1 0'"},
        BadLineCase{"to_word", "to red", "colour must be a decimal or 0x-hex 32-bit value, not 'red'"},
        BadLineCase{"to_prefix", "to 255abc", "colour must be a decimal or 0x-hex 32-bit value, not '255abc'"},
        BadLineCase{"to_too_big", "to 4294967296",
                    "colour must be a decimal or 0x-hex 32-bit value, not '4294967296'"},
        BadLineCase{"to_too_small", "to -2147483649",
                    "colour must be a decimal or 0x-hex 32-bit value, not '-2147483649'"},
        BadLineCase{"to_nine_hex_digits", "to 0x100000000",
                    "colour must be a decimal or 0x-hex 32-bit value, not '0x100000000'"},
        BadLineCase{"to_bare_prefix", "to 0x", "colour must be a decimal or 0x-hex 32-bit value, not '0x'"},
        BadLineCase{"to_blank", "to ", "colour must be a decimal or 0x-hex 32-bit value, not ''"},
        BadLineCase{"svg_no_path", "svg", "'svg' needs a path"},
        // A path would end at the NUL byte, naming another file than the line.
        BadLineCase{"nul_in_path", std::string("png x\0y.png", 11), "a line may not hold a NUL byte"},
        BadLineCase{"nul_in_load_path", std::string("load a\0", 7), "a line may not hold a NUL byte"},
        BadLineCase{"nul_in_text", std::string("interval 5\0", 11), "a line may not hold a NUL byte"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

// Holds lines whose action is known but whose arguments are not usable. Besides recordings and
// exports, the table covers the actions that edit the scene or walk its steps: add, set, delete,
// move, raise, lower, undo, redo and step.
struct RefusedCase {
    const char* name;
    std::string line;
    std::string refusal;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class RefusedScriptLineTest : public testing::TestWithParam<RefusedCase> {};

// The recording and export actions read their line but refuse to run, so the
// refusal reaches the error box and the script goes on.
TEST_P(RefusedScriptLineTest, KeepsTheReason) {
    // A ScriptError thrown here would fail the case, so the test also proves that these lines are
    // refused without an exception.
    const auto action = ParseScriptLine(GetParam().line);
    // Must be an ASSERT, since it leaves the test when there is no action; the next line would
    // otherwise dereference an empty optional.
    ASSERT_TRUE(action);
    // Only the refusal is compared. What the other fields of a refused action hold is not fixed by
    // this test.
    EXPECT_EQ(action->refusal, GetParam().refusal);
}

// The bounds can be checked by hand. A picture of 16384x6103 has 99991552 pixels and is accepted
// above, while 16384x6104 has 100007936 and is refused, though neither side is too long. In the
// rectangle from -1e308 to 1e308 both ends are finite doubles, but the width of 2e308 is beyond
// the largest double, so it gets a message of its own; 1e999 already fails as a number. The
// rectangle 0 5 10 5 is 10 wide but has no height, as top and bottom are both 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedScriptLineTest,
    testing::Values(
        RefusedCase{"frames_alone", "frames", "'frames' needs DIR N, not ''"},
        RefusedCase{"frames_three_words", "frames a 1 2", "'frames' needs DIR N, not 'a 1 2'"},
        RefusedCase{"frames_double_blank", "frames  3", "'frames' needs DIR N, not ' 3'"},
        RefusedCase{"frames_zero", "frames out 0", "the frame count must be a whole number from 1 to 99999, not '0'"},
        RefusedCase{"frames_plus", "frames out +3", "the frame count must be a whole number from 1 to 99999, not '+3'"},
        RefusedCase{"gif_no_count", "gif a.gif", "'gif' needs PATH N [DELAY], not 'a.gif'"},
        RefusedCase{"gif_count_first_then_delay", "gif a.gif 0 5",
                    "the frame count must be a whole number from 1 to 99999, not '0'"},
        RefusedCase{"gif_negative_delay", "gif a.gif 5 -1",
                    "the delay must be a whole number of hundredths of a second up to 65535, not '-1'"},
        RefusedCase{"video_no_count", "video a.mp4", "'video' needs PATH N [FPS [SCALE]], not 'a.mp4'"},
        RefusedCase{"video_too_many", "video a.mp4 5 25 2 2", "'video' needs PATH N [FPS [SCALE]], not 'a.mp4 5 25 2 2'"},
        RefusedCase{"video_scale_three", "video a.mp4 5 25 3",
                    "the scale must be 1 (the frames' own pixels) or 2 (every pixel doubled), not '3'"},
        RefusedCase{"video_as_gif", "video a.gif 10", "the video must be a .mp4 or .webm file, not 'a.gif'"},
        RefusedCase{"video_zero_frames", "video a.mp4 0",
                    "the frame count must be a whole number from 1 to 99999, not '0'"},
        RefusedCase{"video_rate_zero", "video a.mp4 5 0",
                    "the frame rate must be a whole number of frames a second from 1 to 240, not '0'"},
        RefusedCase{"video_rate_too_fast", "video a.webm 5 241",
                    "the frame rate must be a whole number of frames a second from 1 to 240, not '241'"},
        RefusedCase{"video_rate_fraction", "video a.webm 5 29.97",
                    "the frame rate must be a whole number of frames a second from 1 to 240, not '29.97'"},
        RefusedCase{"render_alone", "render", "'render' needs PATH WxH [LEFT TOP RIGHT BOTTOM], not ''"},
        RefusedCase{"render_three_numbers", "render a.png 10x10 1 2 3",
                    "'render' needs PATH WxH [LEFT TOP RIGHT BOTTOM], not 'a.png 10x10 1 2 3'"},
        RefusedCase{"render_no_extension", "render picture 10x10", "the picture must be a .png or .svg file, not 'picture'"},
        RefusedCase{"render_upper_x", "render a.png 10X10",
                    "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '10X10'"},
        RefusedCase{"render_too_many_pixels", "render a.png 16384x6104",
                    "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '16384x6104'"},
        RefusedCase{"render_number_prefix", "render a.png 10x10 0 0 1.5abc 1",
                    "the rectangle must be four numbers LEFT TOP RIGHT BOTTOM, not '0 0 1.5abc 1'"},
        RefusedCase{"render_comma", "render a.png 10x10 0 0 1,5 1",
                    "the rectangle must be four numbers LEFT TOP RIGHT BOTTOM, not '0 0 1,5 1'"},
        RefusedCase{"render_infinite", "render a.png 10x10 0 0 1e999 1",
                    "the rectangle must be four numbers LEFT TOP RIGHT BOTTOM, not '0 0 1e999 1'"},
        RefusedCase{"render_width_beyond_doubles", "render a.png 10x10 -1e308 0 1e308 1",
                    "the rectangle is too large: RIGHT - LEFT and BOTTOM - TOP must be at most "
                    "1.7976931348623157e308, not '-1e308 0 1e308 1'"},
        RefusedCase{"render_no_height", "render a.png 10x10 0 5 10 5",
                    "the rectangle must have an area, RIGHT above LEFT and BOTTOM above TOP, not '0 5 10 5'"},
        RefusedCase{"add_four_words", "add 1 2 3 4", "'add' needs R X Y COLOUR FILL [PATH], not '1 2 3 4'"},
        RefusedCase{"add_seven_words", "add 1 2 3 4 5 6 7",
                    "'add' needs R X Y COLOUR FILL [PATH], not '1 2 3 4 5 6 7'"},
        RefusedCase{"add_double_blank", "add 1  3 4 5 6", "'add' needs R X Y COLOUR FILL [PATH], not '1  3 4 5 6'"},
        RefusedCase{"set_alone", "set", "'set' needs I FIELD VALUE, not ''"},
        RefusedCase{"set_two_words", "set 0 x", "'set' needs I FIELD VALUE, not '0 x'"},
        RefusedCase{"delete_alone", "delete", "'delete' needs I..., not ''"},
        RefusedCase{"delete_trailing_blank", "delete 1 ", "'delete' needs I..., not '1 '"},
        RefusedCase{"move_two_words", "move 0 1", "'move' needs I DX DY, not '0 1'"},
        RefusedCase{"raise_two_words", "raise 0 1", "'raise' needs I, not '0 1'"},
        RefusedCase{"lower_alone", "lower", "'lower' needs I, not ''"},
        RefusedCase{"undo_zero", "undo 0", "'undo' needs a whole number of steps from 1 to 1000000000, not '0'"},
        RefusedCase{"redo_too_many", "redo 1000000001",
                    "'redo' needs a whole number of steps from 1 to 1000000000, not '1000000001'"},
        RefusedCase{"step_signed", "step +1", "'step' needs a whole number of steps from 1 to 1000000000, not '+1'"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The arguments are those after the program's name, so an empty vector stands for the tool started
// with nothing.
struct OptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    BatchOptions expected;
};

std::ostream& operator<<(std::ostream& out, const OptionsCase& c) { return out << c.name; }

// An empty optional means that the option was not given, which the parser must keep apart from any
// value. The script is expected as typed: "-" stays a dash, and an empty string means that no
// script was named.
BatchOptions Options(std::optional<char> separator, std::optional<int> width, std::optional<int> height,
                     std::string script) {
    BatchOptions options;
    options.separator = separator;
    options.clientWidth = width;
    options.clientHeight = height;
    options.script = std::move(script);
    return options;
}

class BatchOptionsTest : public testing::TestWithParam<OptionsCase> {};

// Compares the complete options object, so a case also fails if reading one option disturbs
// another that the comparison covers.
TEST_P(BatchOptionsTest, ReadsTheCommandLine) {
    EXPECT_EQ(ParseBatchOptions(GetParam().arguments), GetParam().expected);
}

// Sets no size, separator or scale, so those are expected at their defaults. Thread counts from 1
// to 1024 are accepted, and the tables test 1024, 0 and 1025.
BatchOptions ThreadOptions(int threads, std::string script) {
    BatchOptions options;
    options.threads = threads;
    options.script = std::move(script);
    return options;
}

// The scale is kept as the text that was typed, not as a number: "8.000" is expected back as
// "8.000" and not as "8". The script is left at its default, as the scale cases name none.
BatchOptions ScaleOptions(std::string scale, std::optional<int> width = std::nullopt,
                          std::optional<int> height = std::nullopt) {
    BatchOptions options;
    options.scale = std::move(scale);
    options.clientWidth = width;
    options.clientHeight = height;
    return options;
}

BatchOptions HelpOptions() {
    BatchOptions options;
    options.help = true;
    return options;
}

// Options and the script may come in either order, as script_first shows. The largest size case
// lies just inside the limit on the area: 8192x3051 at scale 2 gives 16384x6102, or 99975168
// pixels. One more row in the size would give 16384x6104 and pass 100000000.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BatchOptionsTest,
    testing::Values(OptionsCase{"nothing", {}, Options(std::nullopt, std::nullopt, std::nullopt, "")},
                    OptionsCase{"stdin_dash", {"-"}, Options(std::nullopt, std::nullopt, std::nullopt, "-")},
                    OptionsCase{"all",
                                {"--separator", ",", "--size", "640x480", "run.txt"},
                                Options(',', 640, 480, "run.txt")},
                    OptionsCase{"script_first", {"run.txt", "--separator", "."}, Options('.', std::nullopt, std::nullopt, "run.txt")},
                    OptionsCase{"help", {"--help"}, HelpOptions()},
                    OptionsCase{"threads", {"--threads", "8", "run.txt"}, ThreadOptions(8, "run.txt")},
                    OptionsCase{"most_threads", {"--threads", "1024"}, ThreadOptions(1024, "")},
                    OptionsCase{"scale_two", {"--scale", "2"}, ScaleOptions("2")},
                    OptionsCase{"scale_fraction", {"--scale", "1.25"}, ScaleOptions("1.25")},
                    OptionsCase{"scale_least", {"--scale", "1"}, ScaleOptions("1")},
                    OptionsCase{"scale_most", {"--scale", "8.000"}, ScaleOptions("8.000")},
                    // A surface of 16384 by 6102 pixels, within the bounds.
                    OptionsCase{"scale_with_largest_size", {"--size", "8192x3051", "--scale", "2"},
                                ScaleOptions("2", 8192, 3051)}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// Shared by the cases where the scale itself is malformed or out of range. A valid scale that
// makes the surface too large gets a different message, spelled out in the table.
std::string ScaleRefusal(const std::string& value) {
    return "the scale must be a decimal number from 1 to 8, such as 2 or 1.5, not '" + value + "'";
}

// The message is the full text expected from UsageError, with the offending value quoted as it was
// typed.
struct BadOptionsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const BadOptionsCase& c) { return out << c.name; }

class BadBatchOptionsTest : public testing::TestWithParam<BadOptionsCase> {};

TEST_P(BadBatchOptionsTest, SaysWhy) {
    // Works as the ScriptError test does: a normal return runs into FAIL, a UsageError has its
    // text compared, and any other exception fails the case.
    try {
        ParseBatchOptions(GetParam().arguments);
        FAIL() << "no error";
    } catch (const UsageError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// The scale must be plain digits, with more digits on both sides of a point if there is one, so
// "2.", ".5", "2e0" and "inf" are refused even though common number readers accept them. Size and
// scale are also bounded together: 8193 at scale 2 makes a side of 16386, above 16384, and
// 8000x8000 is fine alone with 64000000 pixels but makes 144000000 at 1.5. As the scale may come
// before the size, that check can only be made once both are known.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadBatchOptionsTest,
    testing::Values(
        BadOptionsCase{"unknown", {"--fast"}, "unknown option '--fast'"},
        BadOptionsCase{"separator_missing", {"--separator"}, "option '--separator' needs a value"},
        BadOptionsCase{"threads_missing", {"--threads"}, "option '--threads' needs a value"},
        BadOptionsCase{"threads_zero", {"--threads", "0"}, "the thread count must be a number from 1 to 1024, not '0'"},
        BadOptionsCase{"threads_too_many", {"--threads", "1025"},
                       "the thread count must be a number from 1 to 1024, not '1025'"},
        BadOptionsCase{"threads_signed", {"--threads", "+2"}, "the thread count must be a number from 1 to 1024, not '+2'"},
        BadOptionsCase{"threads_text", {"--threads", "all"}, "the thread count must be a number from 1 to 1024, not 'all'"},
        BadOptionsCase{"separator_other", {"--separator", ";"}, "the separator must be '.' or ',', not ';'"},
        BadOptionsCase{"separator_two", {"--separator", ".,"}, "the separator must be '.' or ',', not '.,'"},
        BadOptionsCase{"size_no_x", {"--size", "640"}, "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '640'"},
        BadOptionsCase{"size_zero", {"--size", "0x480"}, "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '0x480'"},
        BadOptionsCase{"size_negative", {"--size", "-1x480"}, "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '-1x480'"},
        BadOptionsCase{"size_upper_x", {"--size", "640X480"}, "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '640X480'"},
        BadOptionsCase{"size_side_too_long", {"--size", "16385x10"},
                       "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '16385x10'"},
        BadOptionsCase{"size_area_too_large", {"--size", "16384x16384"},
                       "the size must be WxH in pixels, at most 16384 a side and 100000000 in all, not '16384x16384'"},
        BadOptionsCase{"two_scripts", {"a.txt", "b.txt"}, "only one script may be given, not also 'b.txt'"},
        BadOptionsCase{"scale_missing", {"--scale"}, "option '--scale' needs a value"},
        BadOptionsCase{"scale_below_one", {"--scale", "0.5"}, ScaleRefusal("0.5")},
        BadOptionsCase{"scale_zero", {"--scale", "0"}, ScaleRefusal("0")},
        BadOptionsCase{"scale_above_eight", {"--scale", "8.01"}, ScaleRefusal("8.01")},
        BadOptionsCase{"scale_comma", {"--scale", "1,5"}, ScaleRefusal("1,5")},
        BadOptionsCase{"scale_signed", {"--scale", "+2"}, ScaleRefusal("+2")},
        BadOptionsCase{"scale_exponent", {"--scale", "2e0"}, ScaleRefusal("2e0")},
        BadOptionsCase{"scale_no_fraction", {"--scale", "2."}, ScaleRefusal("2.")},
        BadOptionsCase{"scale_no_whole", {"--scale", ".5"}, ScaleRefusal(".5")},
        BadOptionsCase{"scale_empty", {"--scale", ""}, ScaleRefusal("")},
        BadOptionsCase{"scale_text", {"--scale", "two"}, ScaleRefusal("two")},
        BadOptionsCase{"scale_infinite", {"--scale", "inf"}, ScaleRefusal("inf")},
        BadOptionsCase{"scale_side_too_long", {"--size", "8193x100", "--scale", "2"},
                       "the size 8193x100 at scale 2 makes a surface of 16386x200 pixels, more than 16384 a side or "
                       "100000000 in all"},
        // Given before the size, the scale still bounds it.
        BadOptionsCase{"scale_area_too_large", {"--scale", "1.5", "--size", "8000x8000"},
                       "the size 8000x8000 at scale 1.5 makes a surface of 12000x12000 pixels, more than 16384 a side "
                       "or 100000000 in all"}),
    [](const testing::TestParamInfo<BadOptionsCase>& info) { return std::string(info.param.name); });

}  // namespace
