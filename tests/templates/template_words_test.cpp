// The templates as the batch tool spells them: each name with its words
// makes the scene its function makes, wrong words say why, and a template
// replaces a shown scene as a load would.

#include "templates/template_words.h"

#include "templates/apollonian_packing.h"
#include "templates/doyle_spiral.h"
#include "templates/inversion_group.h"
#include "templates/motion_templates.h"
#include "templates/pappus_chain.h"
#include "templates/steiner_chain.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Both tables and the replacement test below use this one area, so a scene made from words and a
// scene made by a direct call can only differ through the words. The first table pairs words with
// the call they should amount to, the second pairs words with the exact text of the error, and the
// last test puts a finished template into a scene that already holds other values.
const TemplateArea kArea{640, 480};

// One row of the table of good words. The expected scene is held as a function, so it is built
// while its own test runs and not while the table is being registered.
struct Spelling {
    std::string name;
    // The underscore is needed because the bare word is a C++ keyword.
    std::string template_;
    std::string words;
    std::function<Scene()> made;
};

// The circles group-of names: those of a ring of four.
Scene RingScene() { return InversionGroupScene({4, 1}, kArea); }

class Spellings : public ::testing::TestWithParam<Spelling> {};

// Every row is handed the circles of the ring scene, though only the group-of row expects a scene
// built from them. The comparison yields an empty text when no field differs; otherwise the text
// it gives appears in the failure.
TEST_P(Spellings, MakeTheSceneOfTheirParameters) {
    const Spelling& row = GetParam();
    EXPECT_EQ(FirstDifferentField(TemplateFromWords(row.template_, row.words, kArea, RingScene().circles), row.made()),
              "");
}

// Rows that leave out optional words pin the defaults: 5 generations for apollonian, shift 0 for
// steiner, 24 steps for doyle. In a motion row a lone amount lands in a different field by kind:
// "parabolic 3" sets the last one, "hyperbolic 1.05" the third. For group-of the depth comes first
// and the mirrors keep their order, so "3 4 2 5" is depth 3 with mirrors 4, 2 and 5. Runs of
// spaces, tabs and blanks at either end only separate words. Row names become test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Templates, Spellings,
    ::testing::Values(
        Spelling{"ApollonianDefaultGenerations", "apollonian", "-1 2 2", [] { return ApollonianScene({-1, 2, 2, 5}, kArea); }},
        Spelling{"ApollonianWithGenerations", "apollonian", " -11  21 24\t3 ",
                 [] { return ApollonianScene({-11, 21, 24, 3}, kArea); }},
        Spelling{"ApollonianExponent", "apollonian", "-1e0 2 2.5", [] { return ApollonianScene({-1, 2, 2.5, 5}, kArea); }},
        Spelling{"SteinerDefaultShift", "steiner", "8", [] { return SteinerChainScene({8, 0}, kArea); }},
        Spelling{"SteinerShifted", "steiner", "5 0.25", [] { return SteinerChainScene({5, 0.25}, kArea); }},
        Spelling{"Pappus", "pappus", "7 0.4", [] { return PappusChainScene({7, 0.4}, kArea); }},
        Spelling{"Doyle", "doyle", "3 5", [] { return DoyleSpiralScene({3, 5, 24}, kArea); }},
        Spelling{"DoyleSteps", "doyle", "3 5 12", [] { return DoyleSpiralScene({3, 5, 12}, kArea); }},
        Spelling{"Elliptic", "motion", "elliptic", [] { return MotionScene({MotionKind::Elliptic, 2, 1.01, 2}, kArea); }},
        Spelling{"Parabolic", "motion", "parabolic 3", [] { return MotionScene({MotionKind::Parabolic, 2, 1.01, 3}, kArea); }},
        Spelling{"Hyperbolic", "motion", "hyperbolic 1.05",
                 [] { return MotionScene({MotionKind::Hyperbolic, 2, 1.05, 2}, kArea); }},
        Spelling{"LoxodromicDefaults", "motion", "loxodromic",
                 [] { return MotionScene({MotionKind::Loxodromic, 3, 1.008, 2}, kArea); }},
        Spelling{"Loxodromic", "motion", "loxodromic 5 1.02",
                 [] { return MotionScene({MotionKind::Loxodromic, 5, 1.02, 2}, kArea); }},
        Spelling{"Group", "group", "4 3", [] { return InversionGroupScene({4, 3}, kArea); }},
        Spelling{"TangentGroup", "group-tangent", "4", [] { return TangentGroupScene(4, kArea); }},
        Spelling{"GivenGroup", "group-of", "3 4 2 5",
                 [] { return GivenMirrorsGroupScene(RingScene().circles, {4, 2, 5}, 3, kArea); }}),
    [](const auto& info) { return info.param.name; });

struct Misspelling {
    std::string name;
    std::string template_;
    std::string words;
    // Compared whole, so a change of wording in an error must be made here too.
    std::string message;
};

class Misspellings : public ::testing::TestWithParam<Misspelling> {};

// FAIL leaves the test at once when no error comes. Only Exception is caught here; one of another
// type escapes to the test framework, which reports it as a failure.
TEST_P(Misspellings, SayWhatIsWrong) {
    const Misspelling& row = GetParam();
    try {
        TemplateFromWords(row.template_, row.words, kArea, RingScene().circles);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), row.message);
    }
}

// Expected by two rows: no kind at all, and one amount too many for elliptic.
const std::string kMotionUsage =
    "Usage: motion elliptic [TURN] | parabolic [STEP] | hyperbolic [FACTOR] | loxodromic [TURN [FACTOR]]";

// A number must use up its whole word, so "2abc" and "2,5" are refused, and "inf" is no number
// either. 99999999999 is past the 2147483647 of a 32-bit int and gets the same message as a
// fraction. Other rows have well-formed words with refused values: curvature 0, depth 13, or
// circle 20 when the ring scene's 18 circles end at 17.
INSTANTIATE_TEST_SUITE_P(
    Words, Misspellings,
    ::testing::Values(Misspelling{"ApollonianTooFew", "apollonian", "-1 2", "Usage: apollonian A B C [G]"},
                      Misspelling{"ApollonianTooMany", "apollonian", "-1 2 2 3 4", "Usage: apollonian A B C [G]"},
                      Misspelling{"NumberWithTail", "apollonian", "-1 2 2abc", "'2abc' is not a number"},
                      Misspelling{"NumberWithComma", "apollonian", "-1 2,5 3", "'2,5' is not a number"},
                      Misspelling{"InfiniteNumber", "apollonian", "-1 inf 3", "'inf' is not a number"},
                      Misspelling{"FractionalGenerations", "apollonian", "-1 2 2 2.5", "'2.5' is not a whole number"},
                      Misspelling{"TemplatesOwnRefusal", "apollonian", "0 1 1",
                                  "A curvature of 0 is a straight line, not a circle"},
                      Misspelling{"SteinerNothing", "steiner", "", "Usage: steiner N [SHIFT]"},
                      Misspelling{"SteinerHuge", "steiner", "99999999999", "'99999999999' is not a whole number"},
                      Misspelling{"PappusTooMany", "pappus", "3 0.5 1", "Usage: pappus N [RATIO]"},
                      Misspelling{"DoyleOne", "doyle", "5", "Usage: doyle P Q [STEPS]"},
                      Misspelling{"MotionNothing", "motion", "", kMotionUsage},
                      Misspelling{"EllipticTwoAmounts", "motion", "elliptic 2 3", kMotionUsage},
                      Misspelling{"MotionUnknownKind", "motion", "spin 2",
                                  "'spin' is not a kind of motion: elliptic, parabolic, hyperbolic or loxodromic"},
                      Misspelling{"GroupOne", "group", "3", "Usage: group K D"},
                      Misspelling{"TangentGroupNothing", "group-tangent", "", "Usage: group-tangent D"},
                      Misspelling{"TangentGroupTwo", "group-tangent", "3 4", "Usage: group-tangent D"},
                      Misspelling{"TangentGroupTooDeep", "group-tangent", "13", "The depth must be from 1 to 12"},
                      Misspelling{"GivenGroupOneMirror", "group-of", "3 2", "Usage: group-of D I J [K...]"},
                      Misspelling{"GivenGroupPlaceNotWhole", "group-of", "3 2 x", "'x' is not a whole number"},
                      Misspelling{"GivenGroupNoSuchCircle", "group-of", "3 2 20",
                                  "The scene has no circle 20: its circles are 0 to 17"},
                      Misspelling{"UnknownTemplate", "spiral", "1", "'spiral' is not a template"}),
    [](const auto& info) { return info.param.name; });

// The circles, the first three globals and what they set, pathTotal and the
// working circle come from the template; the rest stays as it was.
TEST(TakeTemplate, ChangesWhatALoadChangesAndKeepsTheRest) {
    // The values set here differ from those expected after the template is taken, such as 4 movers
    // against 2 and a total of 9 against 0, so a field that was not replaced shows up.
    Scene shown = StartingScene();
    shown.forward = false;
    shown.clearEachTick = true;
    shown.movers[0] = circle(1, 2, 3);
    shown.globals[2] = "4";
    shown.globals[5] = "kept";
    shown.pathTotal = 9;
    shown.moverCount = 4;
    shown.snapshot = {circle(7, 7, 7)};
    shown.windowColour = 0x123456;
    // Copied before the call, which changes the shown scene in place; the kept fields are compared
    // with this copy.
    const Scene before = shown;
    const Scene made = SteinerChainScene({5, 0}, kArea);

    TakeTemplate(shown, made);
    EXPECT_EQ(shown.circles, made.circles);
    EXPECT_EQ(shown.globals[0], made.globals[0]);
    // The text and the count below must agree: both go from 4 to 2.
    EXPECT_EQ(shown.globals[2], "2");
    // Index 5 lies beyond the first three globals, so its text survives.
    EXPECT_EQ(shown.globals[5], "kept");
    EXPECT_EQ(shown.moverCount, 2);
    EXPECT_EQ(shown.pathTotal, 0);
    EXPECT_EQ(shown.windowColour, made.windowColour);
    // The working circle becomes the last of the template's circles, which relies on the template
    // having at least one.
    EXPECT_EQ(shown.current, made.circles.back());
    EXPECT_FALSE(shown.forward);
    EXPECT_TRUE(shown.clearEachTick);
    // The stored mover stays circle(1, 2, 3) even though the circles and the mover count have been
    // replaced.
    EXPECT_EQ(shown.movers[0], before.movers[0]);
    EXPECT_EQ(shown.snapshot, before.snapshot);
}

}  // namespace
