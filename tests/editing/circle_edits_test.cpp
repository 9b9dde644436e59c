// Each edit of the circles on one scene: the list it leaves, the step's
// name, and the way back to the scene it started from; and what each edit
// refuses, with the message.

#include "edit_scenes.h"
#include "editing/circle_edits.h"
#include "editing/edit_error.h"
#include "text/conversions.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <string>

namespace {

using Edit = std::function<CircleChange(const Scene&)>;

// The edit is held as a function, so the table can be built before any scene exists; the test
// calls it with its own scene.
struct EditRow {
    const char* name;
    Edit edit;
    // The whole list expected after the edit, in order, so a neighbour changed by mistake or a
    // wrong order fails the row as surely as a wrong value.
    std::deque<circle> circlesAfter;
    const char* text;
};

// The circle comes in by value, so the shift is made on a copy and the caller's circle keeps its
// place.
circle Moved(circle c, double dx, double dy) {
    c.centre = c.centre + point2(dx, dy);
    return c;
}

// Runs the callable on a copy and returns the copy, so a row spells out just the field that
// differs from the scene's circle.
template <class Change>
circle With(circle c, Change change) {
    change(c);
    return c;
}

// The expected lists build on Circle0 to Circle3, the scene's own circles in place order. Places
// in a selection may come unsorted: deleting {3, 0, 2} leaves circle 1, and duplicating {3, 0}
// appends the copy of circle 0 first. Each copy has its own shift to the right, 100 for circle 0
// and 40 for circle 3, not one shift for the group.
std::vector<EditRow> EditRows() {
    // A local that is gone once the rows are returned, so the lambdas using it capture it by
    // value.
    const circle added = CircleAt(50, 60).Radius(30).Colour(kTeal).Filled().Path("n3");
    return {
        {"AddAtTheEnd", [=](const Scene& s) { return AddCircle(s, added); },
         {Circle0(), Circle1(), Circle2(), Circle3(), added}, "Add circle 4"},
        {"SetRadius", [](const Scene& s) { return SetCircleField(s, 2, CircleField::Radius, "12.5"); },
         {Circle0(), Circle1(), With(Circle2(), [](circle& c) { c.radius = 12.5; }), Circle3()},
         "Set radius of circle 2"},
        {"SetX", [](const Scene& s) { return SetCircleField(s, 0, CircleField::X, "-7"); },
         {With(Circle0(), [](circle& c) { c.centre.x = -7; }), Circle1(), Circle2(), Circle3()},
         "Set x of circle 0"},
        {"SetY", [](const Scene& s) { return SetCircleField(s, 3, CircleField::Y, "1E6"); },
         {Circle0(), Circle1(), Circle2(), With(Circle3(), [](circle& c) { c.centre.y = 1e6; })},
         "Set y of circle 3"},
        {"SetColour", [](const Scene& s) { return SetCircleField(s, 1, CircleField::Colour, "0xFF00FF"); },
         {Circle0(), With(Circle1(), [](circle& c) { c.colour = kFuchsia; }), Circle2(), Circle3()},
         "Set colour of circle 1"},
        {"SetFill", [](const Scene& s) { return SetCircleField(s, 1, CircleField::Fill, "0"); },
         {Circle0(), With(Circle1(), [](circle& c) { c.fill = false; }), Circle2(), Circle3()},
         "Set fill of circle 1"},
        {"SetPath", [](const Scene& s) { return SetCircleField(s, 3, CircleField::Path, "n2"); },
         {Circle0(), Circle1(), Circle2(), With(Circle3(), [](circle& c) { c.path = "n2"; })},
         "Set path of circle 3"},
        {"Resize", [](const Scene& s) { return ResizeCircle(s, 0, 75); },
         {With(Circle0(), [](circle& c) { c.radius = 75; }), Circle1(), Circle2(), Circle3()}, "Resize circle 0"},
        {"DeleteOne", [](const Scene& s) { return DeleteCircles(s, {1}); }, {Circle0(), Circle2(), Circle3()},
         "Delete circle 1"},
        {"DeleteSeveralInAnyOrder", [](const Scene& s) { return DeleteCircles(s, {3, 0, 2}); }, {Circle1()},
         "Delete 3 circles"},
        {"DeleteAll", [](const Scene& s) { return DeleteCircles(s, {0, 1, 2, 3}); }, {}, "Delete 4 circles"},
        {"MoveOne", [](const Scene& s) { return MoveCircles(s, {2}, 1, -1); },
         {Circle0(), Circle1(), Moved(Circle2(), 1, -1), Circle3()}, "Move circle 2"},
        {"MoveThree", [](const Scene& s) { return MoveCircles(s, {3, 1, 0}, -10, 0.5); },
         {Moved(Circle0(), -10, 0.5), Moved(Circle1(), -10, 0.5), Circle2(), Moved(Circle3(), -10, 0.5)},
         "Move 3 circles"},
        {"RaiseOverTheNext", [](const Scene& s) { return RaiseCircle(s, 1); },
         {Circle0(), Circle2(), Circle1(), Circle3()}, "Raise circle 1"},
        {"LowerUnderTheOneBefore", [](const Scene& s) { return LowerCircle(s, 3); },
         {Circle0(), Circle1(), Circle3(), Circle2()}, "Lower circle 3"},
        {"DuplicateOneBesideItself", [](const Scene& s) { return DuplicateCircles(s, {1}); },
         {Circle0(), Circle1(), Circle2(), Circle3(), Moved(Circle1(), 80, 0)}, "Duplicate circle 1"},
        {"DuplicateTwoInListOrder", [](const Scene& s) { return DuplicateCircles(s, {3, 0}); },
         {Circle0(), Circle1(), Circle2(), Circle3(), Moved(Circle0(), 100, 0), Moved(Circle3(), 40, 0)},
         "Duplicate 2 circles"},
        {"AppendPasted", [=](const Scene& s) { return AppendCircles(s, {added, Circle0()}, "Paste"); },
         {Circle0(), Circle1(), Circle2(), Circle3(), added, Circle0()}, "Paste 2 circles"},
    };
}

class EditTest : public ::testing::TestWithParam<EditRow> {
protected:
    // The separator is state that outlives a test, so each row sets the point again instead of
    // relying on what ran before.
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(EditTest, ChangesTheListAndGoesBack) {
    // The row goes through three stages: the edit is described, applied and reverted, with the
    // scene compared after each one.
    const EditRow& row = GetParam();
    const Scene before = FourCircles();
    Scene scene = before;
    // The change is worked out from this state of the scene, so it has to be applied to the same
    // state.
    const CircleChange change = row.edit(scene);
    EXPECT_EQ(scene, before) << "an edit describes its change, it does not make it";
    EXPECT_EQ(change.text, row.text);

    Apply(scene, change);
    // Expected is the starting scene with just its list replaced, so any other field that Apply
    // touched shows up as a difference.
    Scene expected = before;
    expected.circles = row.circlesAfter;
    // FirstDifferentField gives an empty text when the scenes agree, so a failure prints what it
    // found instead of two whole scenes.
    EXPECT_EQ(FirstDifferentField(scene, expected), "");
    EXPECT_EQ(scene.circles, row.circlesAfter);

    // The same change object serves both directions; Revert is given the scene exactly as Apply
    // left it.
    Revert(scene, change);
    EXPECT_EQ(FirstDifferentField(scene, before), "");
}

// The row's name becomes the last part of the test's name, as in
// Edits/EditTest.ChangesTheListAndGoesBack/SetX. GoogleTest wants these unique within the suite
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, EditTest, ::testing::ValuesIn(EditRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The undo history's tests have a different struct of this name; the unnamed namespace keeps the
// two apart.
struct RefusalRow {
    const char* name;
    Edit edit;
    const char* error;
};

// A value with no typed entry is quoted as text too: kButtonFace has its top bit set, so as a
// signed number it reads -2147483633, and a NaN reads NAN.
std::vector<RefusalRow> RefusalRows() {
    // The largest finite double; adding it to itself gives infinity, which the two rows on finite
    // numbers need.
    const double huge = std::numeric_limits<double>::max();
    return {
        {"AddWithoutRadius", [](const Scene& s) { return AddCircle(s, CircleAt(1, 2)); },
         "radius '0' is not a finite number above 0"},
        {"AddSystemColour",
         [](const Scene& s) { return AddCircle(s, CircleAt(1, 2).Radius(3).Colour(kButtonFace)); },
         "colour '-2147483633' is not a number from 0 to 0xFFFFFF"},
        {"AddBadPath", [](const Scene& s) { return AddCircle(s, CircleAt(1, 2).Radius(3).Path("0-1")); },
         "path '0-1' is not digits 0-9 with an optional leading n"},
        {"SetPastTheEnd", [](const Scene& s) { return SetCircleField(s, 4, CircleField::X, "1"); },
         "there is no circle 4: the scene has 4 circles, 0 to 3"},
        {"SetBadEntry", [](const Scene& s) { return SetCircleField(s, 0, CircleField::Radius, "-1"); },
         "radius '-1' is not a finite number above 0"},
        {"ResizeToNothing", [](const Scene& s) { return ResizeCircle(s, 0, 0); },
         "radius '0' is not a finite number above 0"},
        {"DeleteNothing", [](const Scene& s) { return DeleteCircles(s, {}); }, "no circle is chosen"},
        {"DeleteTwice", [](const Scene& s) { return DeleteCircles(s, {2, 0, 2}); }, "circle 2 is chosen twice"},
        {"DeletePastTheEnd", [](const Scene& s) { return DeleteCircles(s, {1, 9}); },
         "there is no circle 9: the scene has 4 circles, 0 to 3"},
        {"MoveBeyondFinite",
         [=](const Scene& s) {
             // The edit gets a const scene, so the extreme value goes into a copy. Moving circle 0
             // by huge still rounds to a finite number, while circle 1 goes from huge to infinity,
             // so the message must name circle 1 and not simply the first one chosen.
             Scene far = s;
             far.circles[1].centre.x = huge;
             return MoveCircles(far, {0, 1}, huge, 0);
         },
         "the move takes circle 1 beyond the finite numbers"},
        {"MoveByNotANumber",
         [](const Scene& s) { return MoveCircles(s, {0}, 0, std::numeric_limits<double>::quiet_NaN()); },
         "dy 'NAN' is not a finite number"},
        {"RaiseTheLast", [](const Scene& s) { return RaiseCircle(s, 3); }, "circle 3 is the last already"},
        {"LowerTheFirst", [](const Scene& s) { return LowerCircle(s, 0); }, "circle 0 is the first already"},
        {"RaisePastTheEnd", [](const Scene& s) { return RaiseCircle(s, 4); },
         "there is no circle 4: the scene has 4 circles, 0 to 3"},
        {"DuplicateBeyondFinite",
         [=](const Scene& s) {
             // The radius is itself finite. The copy's shift is what overflows: circle 0, of
             // radius 50, is copied 100 to the right, and twice huge is infinity.
             Scene wide = s;
             wide.circles[2].radius = huge;
             return DuplicateCircles(wide, {2});
         },
         "the copy of circle 2 lies beyond the finite numbers"},
        {"AppendNothing", [](const Scene& s) { return AppendCircles(s, {}, "Paste"); }, "no circle is chosen"},
    };
}

// No number quoted in these messages has a fraction, so the fixture sets no decimal separator.
class RefusedEditTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(RefusedEditTest, SaysWhy) {
    const RefusalRow& row = GetParam();
    // EEditError alone is caught; an exception of another type leaves the body and GoogleTest
    // reports the test as failed.
    try {
        // The change is dropped on purpose, as the call should throw. If it returns, FAIL ends the
        // test at the next line.
        row.edit(FourCircles());
        FAIL() << "the edit was not refused";
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), row.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, RefusedEditTest, ::testing::ValuesIn(RefusalRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditsOnAnEmptySceneTest, AnyPlaceIsRefused) {
    const Scene empty = StartingScene();
    // The entry "0" is valid for a fill, so the missing circle is the one reason left to refuse.
    EXPECT_THROW(SetCircleField(empty, 0, CircleField::Fill, "0"), EEditError);
    EXPECT_THROW(LowerCircle(empty, 0), EEditError);
    // The step is named after the place the new circle takes, which is the count before adding: 0
    // here, 4 on the scene of four.
    EXPECT_EQ(AddCircle(empty, Circle1()).text, "Add circle 0");
}

}  // namespace
