// "load" over small scene files, each showing one behaviour of the reader:
// what ends up in the list, the global texts, the window and the counters,
// and which error box the user sees.

#include "scene_window.h"
#include "support/colour_names.h"

#include "values/colour.h"
#include "text/conversions.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Globals = std::array<std::string, 10>;

// One row holds the state before a load, the file and the whole state expected after it. Rows
// whose load stops on an error fill in every field as well, which pins down how far the load got.
struct LoadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::vector<std::string> before;  // loaded first, each without an error
    std::string file;
    // The decimal separator in force for the earlier loads and for the tested one. It can decide
    // the result: the colour "1,5" in bad_colour.kro stops the load under '.' but is read as 1
    // under ','.
    char separator;
    // In the order of the file. A record that stops the load is not in the list, but the circles
    // before it are. A header that does not match leaves the list empty, even after an earlier
    // load of two circles.
    std::vector<circle> circles;
    // The texts as read, before any conversion. A text that the file does not give stays from the
    // load before: two_globals.kro after lf_two_records.kro leaves "255", "3" and the older "4".
    // An eleventh global is dropped.
    Globals globals;
    std::optional<Colour> colour;  // nothing: the colour the window had before this load
    // Keeps the low 16 bits of the number read: "70000" gives 70000 - 65536 = 4464, and "40000"
    // gives 40000 - 65536 = -25536. On a fresh window it is 1 until a load applies a text.
    std::int16_t secondGlobal;
    // It is 2 on a fresh window, so a row that expects 2 shows that the load stopped before this
    // number was applied.
    std::int32_t moverCount;
    // Starts at 0. A file whose header does not match leaves it as it was, as with the 8 that
    // stays from lf_two_records.kro.
    std::int32_t pathTotal;
    // Empty when the load ends normally, which includes a file cut off in the middle of a record.
    std::vector<std::string> errorBoxes;
};

// Lets a failure print the row's name in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& row) { return out << row.name; }

// The longest path that is read whole. A line of 49 characters is cut to these 48, and no further
// record is read after it.
const std::string k48 = "012345678901234567890123456789012345678901234567";
// What a circle's x or y becomes when its text is not a number; the load then goes on. A radius
// with the same fault stops the load: "1.234,5" gives an error box there.
const double kBad = -10000000.0;
// The seven texts not named here are empty strings, and the test compares those too.
const Globals kWhite74 = {"16777215", "7", "4"};
// Used mostly by rows whose records stop the load. The three texts are stored by then, but the
// window still has 1 and 2, because the numbers are applied only after the records are read.
const Globals kRed93 = {"255", "9", "3"};
const Colour kWhite = 16777215;

// Values that no fixture holds, set after the earlier loads, so that a row
// shows whether the load applied the global texts again.
constexpr Colour kSentinelColour = kTeal;
constexpr std::int16_t kSentinelSecond = 99;
// WrongHeaderAfterALoad shows the use: the count is 99 before the load and 4 after it, so the old
// text "4" was applied again although the file gave no globals.
constexpr std::int32_t kSentinelMovers = 99;

// The globals are applied in the order colour, second global, number of movers, and an error in
// one leaves those before it in force. With "255", "3" and "4 " the window turns 255 and the
// second global 3, while the count stays 2. The circles stay as well, since they were read
// earlier. The constants used in the rows must be defined above the table, because objects in one
// source file are initialised in the order of their definitions.
const std::vector<LoadCase> kLoadCases = {
    // Line ends and the bytes the text mode treats specially.
    {"LfLineEnds", {}, "lf_two_records.kro", '.',
     {CircleAt(200.5, -50).Radius(100).Colour(255).Filled().Path("012"),
      CircleAt(20, 30).Radius(10).Colour(65280).Path("1")}, kWhite74, kWhite, 7, 4, 8, {}},
    {"CrLfLineEnds", {}, "crlf_two_records.kro", '.',
     {CircleAt(200.5, -50).Radius(100).Colour(255).Filled().Path("012"),
      CircleAt(20, 30).Radius(10).Colour(65280).Path("1")}, kWhite74, kWhite, 7, 4, 8, {}},
    {"LoneCarriageReturnsVanish", {}, "lone_cr.kro", '.',
     {CircleAt(2, 3).Radius(15).Colour(4).Path("01")}, kWhite74, kWhite, 7, 4, 2, {}},
    {"SubstituteByteEndsTheFile", {}, "eof_marker.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")}, kWhite74, kWhite, 7, 4, 1, {}},
    {"LastPathLineWithoutLineEndKeepsAll", {}, "no_final_line_end.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("0123")}, kWhite74, kWhite, 7, 4, 4, {}},
    {"LineAfterThePathWithoutLineEnd", {}, "final_line_after_path.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("012")}, kWhite74, kWhite, 7, 4, 2, {}},
    {"FillLineLastWithoutLineEnd", {}, "fill_line_last.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Filled()}, kWhite74, kWhite, 7, 4, 0, {}},
    {"PathOf48CharactersReadWhole", {}, "path_48.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path(k48), CircleAt(6, 7).Radius(5).Colour(8).Path("9")},
     kWhite74, kWhite, 7, 4, 8, {}},
    {"PathOf49CharactersCutAndEndsTheList", {}, "path_49.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path(k48)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"EmptyLineWhereARecordCouldStartEndsTheList", {}, "empty_line_ends_list.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")}, kWhite74, kWhite, 7, 4, 0, {}},

    // Numbers and the separator repair.
    {"CommaDecimalsWithPoint", {}, "comma_decimals.kro", '.',
     {CircleAt(2.25, -0.5).Radius(1.5).Colour(1)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"CommaDecimalsWithComma", {}, "comma_decimals.kro", ',',
     {CircleAt(2.25, -0.5).Radius(1.5).Colour(1)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"PointDecimalsWithPoint", {}, "point_decimals.kro", '.',
     {CircleAt(2.25, -0.5).Radius(1.5).Colour(1)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"PointDecimalsWithComma", {}, "point_decimals.kro", ',',
     {CircleAt(2.25, -0.5).Radius(1.5).Colour(1)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"BothSeparatorsInXWithPoint", {}, "both_separators_x.kro", '.',
     {CircleAt(kBad, 2).Radius(1).Colour(3)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"BothSeparatorsInXWithComma", {}, "both_separators_x.kro", ',',
     {CircleAt(kBad, 2).Radius(1).Colour(3)}, kWhite74, kWhite, 7, 4, 0, {}},
    {"BothSeparatorsInRadiusWithPoint", {}, "both_separators_radius.kro", '.',
     {}, kWhite74, std::nullopt, 1, 2, 0, {"'1.234,5' is not a valid floating point value."}},
    {"BothSeparatorsInRadiusWithComma", {}, "both_separators_radius.kro", ',',
     {}, kWhite74, std::nullopt, 1, 2, 0, {"'1.234,5' is not a valid floating point value."}},
    {"BadRadiusKeepsTheCirclesBefore", {}, "bad_radius.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")},
     kRed93, std::nullopt, 1, 2, 7, {"'abc' is not a valid floating point value."}},
    {"BadRadiusQuotedAsRepairedWithPoint", {}, "bad_radius_repaired.kro", '.',
     {}, kRed93, std::nullopt, 1, 2, 0, {"'1,5x' is not a valid floating point value."}},
    {"BadRadiusQuotedAsRepairedWithComma", {}, "bad_radius_repaired.kro", ',',
     {}, kRed93, std::nullopt, 1, 2, 0, {"'1,5x' is not a valid floating point value."}},
    {"BadCoordinatesBecomeBadNumber", {}, "bad_x.kro", '.',
     {CircleAt(kBad, kBad).Radius(1).Colour(4).Path("5")}, kWhite74, kWhite, 7, 4, 1, {}},
    {"ColourTruncatedTowardZero", {}, "colour_numbers.kro", '.',
     {CircleAt(1, 1).Radius(1).Colour(255), CircleAt(1, 1).Radius(1), CircleAt(1, 1).Radius(1).Colour(1000)},
     kWhite74, kWhite, 7, 4, 0, {}},
    {"ColourWithTheOtherSeparatorStops", {}, "bad_colour.kro", '.',
     {}, kRed93, std::nullopt, 1, 2, 0, {"'1,5' is not a valid floating point value."}},
    {"ColourWithTheMachinesSeparator", {}, "bad_colour.kro", ',',
     {CircleAt(2, 3).Radius(1).Colour(1).Path("7")}, kRed93, 255, 9, 3, 1, {}},
    {"FillTruthValues", {}, "fill_values.kro", '.',
     {CircleAt(1, 1).Radius(1).Colour(1).Filled(), CircleAt(1, 1).Radius(1).Colour(1),
      CircleAt(1, 1).Radius(1).Colour(1), CircleAt(1, 1).Radius(1).Colour(1).Filled(),
      CircleAt(1, 1).Radius(1).Colour(1).Filled()}, kWhite74, kWhite, 7, 4, 0, {}},
    {"BadFillStops", {}, "bad_fill.kro", '.',
     {}, kRed93, std::nullopt, 1, 2, 0, {"'yes' is not a valid boolean value."}},

    // The global block.
    {"BadColourGlobal", {}, "bad_global_colour.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")},
     {"red", "3", "4"}, std::nullopt, 1, 2, 1, {"'red' is not a valid floating point value."}},
    {"BadSecondGlobal", {}, "bad_global_second.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")},
     {"255", "1.5", "4"}, 255, 1, 2, 1, {"'1.5' is not a valid integer value."}},
    {"BadMoverCountGlobal", {}, "bad_global_movers.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")},
     {"255", "3", "4 "}, 255, 3, 2, 1, {"'4 ' is not a valid integer value."}},
    {"DecimalIntegersKeepTheLow16Bits", {}, "integers_decimal.kro", '.',
     {}, {"255", "70000", " 4"}, 255, 4464, 4, 0, {}},
    {"HexIntegers", {}, "integers_hex.kro", '.', {}, {"255", "40000", "$4"}, 255, -25536, 4, 0, {}},
    {"NoGlobalsOnAFreshWindow", {}, "no_globals.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")},
     {}, std::nullopt, 1, 2, 1, {"'' is not a valid floating point value."}},
    {"TwoGlobalsOnAFreshWindow", {}, "two_globals.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")}, {"255", "3"}, 255, 3, 2, 1, {"'' is not a valid integer value."}},
    {"TwoGlobalsKeepTheThirdOfTheLoadBefore", {"lf_two_records.kro"}, "two_globals.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")}, {"255", "3", "4"}, 255, 3, 4, 1, {}},
    {"ElevenGlobalsKeepTen", {}, "eleven_globals.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("5")},
     {"255", "3", "4", "g3", "g4", "g5", "g6", "g7", "g8", "g9"}, 255, 3, 4, 1, {}},
    {"GlobalValueCutOffByTheEnd", {"lf_two_records.kro"}, "global_value_missing.kro", '.',
     {}, {"255", "7", "4"}, 255, 7, 4, 0, {}},

    // Records cut off by the end of the file are dropped; the load ends normally.
    {"CutAfterCircleLine", {}, "cut_after_circle_line.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")}, kWhite74, kWhite, 7, 4, 7, {}},
    {"CutAfterRadius", {}, "cut_after_radius.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")}, kWhite74, kWhite, 7, 4, 7, {}},
    {"CutInRadiusLine", {}, "cut_in_radius_line.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")}, kWhite74, kWhite, 7, 4, 7, {}},
    {"CutBeforeFill", {}, "cut_before_fill.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4).Path("1")}, kWhite74, kWhite, 7, 4, 7, {}},

    // A record without a path line keeps the path of the record before it;
    // before the file's first path line it has none, whatever came before.
    {"RecordsWithoutPathLineKeepTheLastPath", {}, "stale_path.kro", '.',
     {CircleAt(1, 1).Radius(1).Colour(1).Path("01"), CircleAt(2, 2).Radius(2).Colour(2).Path("01"),
      CircleAt(3, 3).Radius(3).Colour(3).Path("01")}, kWhite74, kWhite, 7, 4, 7, {}},
    {"FirstRecordWithoutPathLineOnAFreshWindow", {}, "stale_path_first.kro", '.',
     {CircleAt(1, 1).Radius(1).Colour(1), CircleAt(2, 2).Radius(2).Colour(2).Path("2")}, kWhite74, kWhite, 7, 4, 1, {}},
    {"FirstRecordWithoutPathLineAfterALoad", {"lf_two_records.kro"}, "stale_path_first.kro", '.',
     {CircleAt(1, 1).Radius(1).Colour(1), CircleAt(2, 2).Radius(2).Colour(2).Path("2")},
     kWhite74, kWhite, 7, 4, 1, {}},

    // The path count switches a scene into path mode only when some path line
    // holds a word: a saved mover scene has an empty path line in every record.
    {"EmptyPathLinesCountNothing", {}, "empty_paths.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4), CircleAt(6, 7).Radius(5).Colour(8).Filled()},
     kWhite74, kWhite, 7, 4, 0, {}},
    {"OneWordCountsEveryPathLine", {}, "one_word_among_empty_paths.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4), CircleAt(6, 7).Radius(5).Colour(8).Filled().Path("01"),
      CircleAt(10, 11).Radius(9).Colour(12)}, kWhite74, kWhite, 7, 4, 14, {}},
    {"EmptyPathLinesCountNothingWhenTheLoadStops", {}, "empty_paths_then_bad_radius.kro", '.',
     {CircleAt(2, 3).Radius(1).Colour(4)},
     kWhite74, std::nullopt, 1, 2, 0, {"'abc' is not a valid floating point value."}},

    // Files whose header does not match: no circles, the earlier global texts
    // applied again, pathTotal as the earlier load left it.
    {"WrongHeaderOnAFreshWindow", {}, "wrong_header.kro", '.',
     {}, {}, std::nullopt, 1, 2, 0, {"'' is not a valid floating point value."}},
    {"WrongHeaderAfterALoad", {"lf_two_records.kro"}, "wrong_header.kro", '.', {}, kWhite74, kWhite, 7, 4, 8, {}},
    {"HeaderCaseMatters", {"lf_two_records.kro"}, "lower_case_header.kro", '.', {}, kWhite74, kWhite, 7, 4, 8, {}},
    {"GlobalInPlaceOfTheHeader", {"lf_two_records.kro"}, "global_first.kro", '.', {}, kWhite74, kWhite, 7, 4, 8, {}},
    {"EmptyFileOnAFreshWindow", {}, "empty.kro", '.',
     {}, {}, std::nullopt, 1, 2, 0, {"'' is not a valid floating point value."}},
    {"EmptyFileAfterALoad", {"lf_two_records.kro"}, "empty.kro", '.', {}, kWhite74, kWhite, 7, 4, 8, {}},
};

class LoadFixtureTest : public SceneWindowTest, public ::testing::WithParamInterface<LoadCase> {};

// Brings the window into the row's starting state, loads the file once and compares every result.
// The checks after the load are EXPECTs, so one run reports all the fields that differ.
TEST_P(LoadFixtureTest, LoadsAsExpected) {
    const LoadCase& row = GetParam();
    // Must come before the earlier loads, which convert numbers too.
    SetDecimalSeparator(row.separator);
    for (const auto& earlier : row.before) {
        PressLoad(Fixture(earlier));
        // Ends the row if its preparation failed. It also means that the error boxes compared at
        // the end come from the tested load alone.
        ASSERT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{}) << "loading " << earlier;
    }
    // Only rows with an earlier load get the marker values. On a fresh window the rows expect the
    // starting values 1 and 2 where a load stops early, and the markers would hide them.
    if (!row.before.empty()) {
        SetSceneColour(form(), kSentinelColour);
        form().scene.secondGlobal = kSentinelSecond;
        form().scene.moverCount = kSentinelMovers;
    }
    // Read after the markers are set and just before the load, so a row without a colour expects
    // exactly this value again.
    const Colour colourBefore = form().Color();
    // Switched on last, because the earlier loads switch it off. Otherwise the check for a stopped
    // timer would prove nothing about this load.
    form().Timer1->SetEnabled(true);

    PressLoad(Fixture(row.file));

    // Copied into a vector to match the row's type; the comparison covers the number and the order
    // of the circles as well as their fields.
    EXPECT_EQ(std::vector<circle>(form().scene.circles.begin(), form().scene.circles.end()), row.circles);
    // Goes through all ten texts, and the index in the message tells which one differs.
    for (std::size_t i = 0; i < row.globals.size(); ++i)
        EXPECT_EQ(form().scene.globals[i], row.globals[i]) << "globals[" << i << "]";
    // The row's colour if it has one, otherwise the colour the window had before the load.
    EXPECT_EQ(form().Color(), row.colour.value_or(colourBefore));
    EXPECT_EQ(form().scene.secondGlobal, row.secondGlobal);
    EXPECT_EQ(form().scene.moverCount, row.moverCount);
    // Counted even when a later record stops the load: bad_radius.kro expects 7 together with an
    // error box.
    EXPECT_EQ(form().scene.pathTotal, row.pathTotal);
    EXPECT_EQ(dialogs.ErrorTexts(), row.errorBoxes);
    EXPECT_FALSE(form().Timer1->Enabled());
    // Holds after an error too: a load that stops in the middle of a record must still close its
    // file.
    EXPECT_FALSE(form().sceneFile.IsOpen());
}

// Names each test after its row, as in SceneFiles/LoadFixtureTest.LoadsAsExpected/LfLineEnds, so a
// single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(SceneFiles, LoadFixtureTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
