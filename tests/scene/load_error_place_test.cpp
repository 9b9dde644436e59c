// A load that stops on an error says where: the error's own text first, as
// it always was, then the file's name, the line and what that line is; a
// first load of a file that is not a scene says that it is not one.

#include "scene_window.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

struct PlaceCase {
    const char* name;
    const char* fixture;
    const char* error;
    const char* where;
};

void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }

const std::vector<PlaceCase> kPlaceCases = {
    {"Colour", "bad_colour.kro", "'1,5' is not a valid floating point value.",
     "bad_colour.kro, line 12: the colour of circle 0"},
    {"Fill", "bad_fill.kro", "'yes' is not a valid boolean value.", "bad_fill.kro, line 13: the fill of circle 0"},
    {"RadiusOfALaterCircle", "bad_radius.kro", "'abc' is not a valid floating point value.",
     "bad_radius.kro, line 16: the radius of circle 1"},
    {"WindowColour", "bad_global_colour.kro", "'red' is not a valid floating point value.",
     "bad_global_colour.kro, line 3: the window colour"},
    {"SecondGlobal", "bad_global_second.kro", "'1.5' is not a valid integer value.",
     "bad_global_second.kro, line 5: the second global"},
    {"NumberOfMovers", "bad_global_movers.kro", "'4 ' is not a valid integer value.",
     "bad_global_movers.kro, line 7: the number of movers"},
    // Straight after start no global text has been read yet.
    {"NoGlobalLines", "no_globals.kro", "'' is not a valid floating point value.",
     "no_globals.kro gives no window colour"},
    {"NotAScene", "lower_case_header.kro", "'' is not a valid floating point value.",
     "lower_case_header.kro is not an Orbivane scene: its first line is not \"KIRO C++v.1\""},
};

class LoadErrorPlaceTest : public SceneWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LoadErrorPlaceTest, TheBoxSaysWhereBelowTheError) {
    const PlaceCase& row = GetParam();
    PressLoad(Fixture(row.fixture));
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{row.error});
    EXPECT_EQ(dialogs.ErrorPlaces(), std::vector<std::string>{row.where});
}

INSTANTIATE_TEST_SUITE_P(Files, LoadErrorPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Errors that are not the file's have no place.
TEST_F(LoadErrorPlaceTest, AMissingFileHasNoPlace) {
    PressLoad(InFolder("missing.kro"));
    ASSERT_EQ(dialogs.ErrorTexts().size(), 1u);
    EXPECT_EQ(dialogs.ErrorPlaces(), std::vector<std::string>{""});
}

}  // namespace
