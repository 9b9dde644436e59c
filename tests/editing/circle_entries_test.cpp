// The entries of a circle's fields: what each accepts (with the value it
// gives, shown as a scene file saves it) and what it refuses (with the exact
// message), under both decimal separators; the places of the list.

#include "editing/circle_entries.h"
#include "editing/edit_error.h"
#include "text/conversions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// A row expects either acceptance or refusal, and the error decides which. The shown text cannot,
// because an accepted empty path is also shown as an empty text.
struct EntryRow {
    const char* name;
    CircleField field;
    const char* entry;
    // The field's text after the entry, or empty when it is refused.
    const char* shown;
    // Empty when the entry is accepted; otherwise the exact message.
    const char* error;
};

// Both the check that other fields stay as they were and the round trip of the names walk this
// list, so a new field must be added here or neither test covers it.
const CircleField kFields[] = {CircleField::Radius, CircleField::X,    CircleField::Y,
                               CircleField::Colour, CircleField::Fill, CircleField::Path};

// The circle every row sets one field of.
circle Original() {
    // These values pass CheckCircle as they stand, so a refusal in a row can come from the entry
    // alone.
    circle c(10, 20, 5);
    c.colour = 0x123456;
    c.fill = true;
    c.path = "01";
    return c;
}

class EntryTest : public ::testing::TestWithParam<EntryRow> {
protected:
    // Both the reading and the showing of numbers depend on the separator, and the rows are
    // written for a point.
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(EntryTest, GivesTheValueOrSaysWhy) {
    const EntryRow& row = GetParam();
    // An empty error marks a row whose entry must be accepted.
    if (*row.error == '\0') {
        // WithField returns the changed circle, and Original() builds a fresh one at each call, so
        // no row sees another row's value.
        const circle c = WithField(Original(), row.field, row.entry);
        // The comparison is between texts, as saved, and not between doubles: 123456789.123456789
        // is shown with fifteen digits, as 123456789.123457.
        EXPECT_EQ(FieldText(c, row.field), row.shown);
        // Setting one field must leave the other five as they were; the message names the one that
        // moved.
        for (const CircleField other : kFields) {
            if (other != row.field) {
                EXPECT_EQ(FieldText(c, other), FieldText(Original(), other)) << FieldName(other) << " changed";
            }
        }
        return;
    }
    // Reached by refused rows alone, since the accepted ones have returned above.
    try {
        WithField(Original(), row.field, row.entry);
        FAIL() << "accepted " << row.entry;
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), row.error);
    }
}

// The rows sit on both sides of each limit. The highest colour is 0xFFFFFF, or 16777215, and
// 16777216 is refused; a path may have 48 characters but not 49. A single comma is read as the
// decimal point, so "1,5" gives 1.5, while "1.234,5" has both separators and is refused. Fill
// accepts its words in any case and is shown as -1 or 0.
const EntryRow kEntries[] = {
    {"RadiusPlain", CircleField::Radius, "30", "30", ""},
    {"RadiusFraction", CircleField::Radius, "0.25", "0.25", ""},
    {"RadiusCommaRepaired", CircleField::Radius, "1,5", "1.5", ""},
    {"RadiusSpacesAround", CircleField::Radius, " 7 ", "7", ""},
    {"RadiusTiny", CircleField::Radius, "1E-300", "1E-300", ""},
    {"RadiusRoundedAsSaved", CircleField::Radius, "123456789.123456789", "123456789.123457", ""},
    {"RadiusZero", CircleField::Radius, "0", "", "radius '0' is not a finite number above 0"},
    {"RadiusNegative", CircleField::Radius, "-3", "", "radius '-3' is not a finite number above 0"},
    {"RadiusText", CircleField::Radius, "abc", "", "radius 'abc' is not a finite number above 0"},
    {"RadiusEmpty", CircleField::Radius, "", "", "radius '' is not a finite number above 0"},
    {"RadiusPrefixOfANumber", CircleField::Radius, "1.5abc", "", "radius '1.5abc' is not a finite number above 0"},
    {"RadiusBeyondDouble", CircleField::Radius, "1E400", "", "radius '1E400' is not a finite number above 0"},
    {"RadiusBothSeparators", CircleField::Radius, "1.234,5", "",
     "radius '1.234,5' is not a finite number above 0"},
    {"XNegative", CircleField::X, "-12.5", "-12.5", ""},
    {"XZero", CircleField::X, "0", "0", ""},
    {"XHuge", CircleField::X, "3E6", "3000000", ""},
    {"XText", CircleField::X, "left", "", "x 'left' is not a finite number"},
    {"YCommaRepaired", CircleField::Y, "-0,5", "-0.5", ""},
    {"YBeyondDouble", CircleField::Y, "-1E999", "", "y '-1E999' is not a finite number"},
    {"ColourDecimal", CircleField::Colour, "255", "255", ""},
    {"ColourZero", CircleField::Colour, "0", "0", ""},
    {"ColourHighest", CircleField::Colour, "16777215", "16777215", ""},
    {"ColourHexadecimal", CircleField::Colour, "0xFF0000", "16711680", ""},
    {"ColourDollarHexadecimal", CircleField::Colour, "$FF", "255", ""},
    {"ColourAboveRange", CircleField::Colour, "16777216", "", "colour '16777216' is not a number from 0 to 0xFFFFFF"},
    {"ColourNegative", CircleField::Colour, "-1", "", "colour '-1' is not a number from 0 to 0xFFFFFF"},
    {"ColourSystem", CircleField::Colour, "0x80000005", "",
     "colour '0x80000005' is not a number from 0 to 0xFFFFFF"},
    {"ColourFraction", CircleField::Colour, "2.5", "", "colour '2.5' is not a number from 0 to 0xFFFFFF"},
    {"ColourText", CircleField::Colour, "red", "", "colour 'red' is not a number from 0 to 0xFFFFFF"},
    {"FillMinusOne", CircleField::Fill, "-1", "-1", ""},
    {"FillZero", CircleField::Fill, "0", "0", ""},
    {"FillTrueAnyCase", CircleField::Fill, "tRuE", "-1", ""},
    {"FillFalse", CircleField::Fill, "False", "0", ""},
    {"FillYes", CircleField::Fill, "yes", "", "fill 'yes' is not -1, 0, True or False"},
    {"PathDigits", CircleField::Path, "0123", "0123", ""},
    {"PathHidden", CircleField::Path, "n10", "n10", ""},
    {"PathEmpty", CircleField::Path, "", "", ""},
    {"PathHiddenWithoutDigits", CircleField::Path, "n", "n", ""},
    {"PathFortyEight", CircleField::Path, "012345678901234567890123456789012345678901234567",
     "012345678901234567890123456789012345678901234567", ""},
    {"PathFortyNine", CircleField::Path, "0123456789012345678901234567890123456789012345678", "",
     "path '0123456789012345678901234567890123456789012345678' is longer than 48 characters, more than a "
     "scene file holds"},
    {"PathLetter", CircleField::Path, "01a", "", "path '01a' is not digits 0-9 with an optional leading n"},
    {"PathInnerN", CircleField::Path, "0n1", "", "path '0n1' is not digits 0-9 with an optional leading n"},
    {"PathCapitalN", CircleField::Path, "N01", "", "path 'N01' is not digits 0-9 with an optional leading n"},
    {"PathSpace", CircleField::Path, "0 1", "", "path '0 1' is not digits 0-9 with an optional leading n"},
};

// ValuesIn copies the rows, and each row's name ends the name of its test.
INSTANTIATE_TEST_SUITE_P(Entries, EntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryCommaTest, NumbersShowWithTheSeparatorInUseAndReadWithEither) {
    // With the comma in use, "2.5" is still read as two and a half; the showing alone changes, to
    // "2,5".
    SetDecimalSeparator(',');
    const circle c = WithField(Original(), CircleField::X, "2.5");
    EXPECT_EQ(FieldText(c, CircleField::X), "2,5");
    // An entry typed with the comma in use goes in and comes back as the same text.
    EXPECT_EQ(FieldText(WithField(c, CircleField::Radius, "0,125"), CircleField::Radius), "0,125");
    // The separator would otherwise stay a comma for later tests that do not set it. EXPECT_EQ
    // carries on after a mismatch, so a failed comparison above still gets here.
    SetDecimalSeparator('.');
}

TEST(FieldNameTest, EveryFieldReadsBackFromItsName) {
    // ParseField must undo FieldName for each field; two fields sharing a name, or a name that is
    // not read back, fails here.
    for (const CircleField field : kFields)
        EXPECT_EQ(ParseField(FieldName(field)), field) << FieldName(field);
}

TEST(FieldNameTest, AnotherWordSaysWhichAreFields) {
    try {
        // The capital letter is enough for a refusal: field names are matched by case, unlike the
        // words of a fill entry.
        ParseField("Radius");
        FAIL();
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), "'Radius' is no field of a circle: radius, x, y, colour, fill or path");
    }
}

// The count stands for the length of a list, so no scene is needed to test the places.
struct PlaceRow {
    const char* name;
    const char* entry;
    std::size_t count;
    // Meaningful just when the error is empty; in refused rows it is a filler 0, since ParsePlace
    // throws before the comparison.
    std::size_t place;
    const char* error;
};

class PlaceTest : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(PlaceTest, GivesAnExistingPlaceOrSaysWhy) {
    const PlaceRow& row = GetParam();
    // One body serves both kinds of row. If a row that should be refused gets through, the
    // comparison with the empty text fails; if a valid one is refused, its message does not equal
    // the empty error.
    try {
        EXPECT_EQ(ParsePlace(row.entry, row.count), row.place);
        EXPECT_STREQ("", row.error);
    } catch (const EEditError& error) {
        EXPECT_EQ(error.Message(), row.error);
    }
}

// With a count of 3 the places are 0 to 2, so "2" passes and "3" does not. Digits alone are read:
// a sign, a 0x or a fraction makes the entry no place at all. 99999999999999999999 does not fit in
// 64 bits and gets that same message, while 123456789012 fits and is refused for lying past the
// end.
const PlaceRow kPlaces[] = {
    {"First", "0", 3, 0, ""},
    {"Last", "2", 3, 2, ""},
    {"LeadingZero", "02", 3, 2, ""},
    {"PastTheEnd", "3", 3, 0, "there is no circle 3: the scene has 3 circles, 0 to 2"},
    {"OneCircle", "1", 1, 0, "there is no circle 1: the scene has 1 circle, 0"},
    {"NoCircles", "0", 0, 0, "there is no circle 0: the scene has no circles"},
    {"Negative", "-1", 3, 0, "'-1' is not a circle's place: places count from 0"},
    {"Signed", "+1", 3, 0, "'+1' is not a circle's place: places count from 0"},
    {"Hexadecimal", "0x1", 3, 0, "'0x1' is not a circle's place: places count from 0"},
    {"Fraction", "1.0", 3, 0, "'1.0' is not a circle's place: places count from 0"},
    {"Empty", "", 3, 0, "'' is not a circle's place: places count from 0"},
    {"Huge", "99999999999999999999", 3, 0, "'99999999999999999999' is not a circle's place: places count from 0"},
    {"LargeButWhole", "123456789012", 3, 0,
     "there is no circle 123456789012: the scene has 3 circles, 0 to 2"},
};

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CircleCheckTest, ValuesAreRefusedAsTheirEntriesWouldBe) {
    // A valid circle to start from; each case below copies it and spoils one value, so the message
    // can have one cause.
    circle c = Original();
    EXPECT_NO_THROW(CheckCircle(c));
    // Turns a refusal into its message and an acceptance into the word "accepted", so each case is
    // a single comparison of texts.
    const auto message = [](const circle& refused) {
        try {
            CheckCircle(refused);
        } catch (const EEditError& error) {
            return error.Message();
        }
        // The lambda's return type is deduced, so this return must have the same type as the
        // message; a bare literal would not compile.
        return std::string("accepted");
    };
    circle flat = c;
    flat.radius = 0;
    EXPECT_EQ(message(flat), "radius '0' is not a finite number above 0");
    circle lost = c;
    // No entry was typed, so the message quotes the value's own text, INF for infinity.
    lost.centre.y = std::numeric_limits<double>::infinity();
    EXPECT_EQ(message(lost), "y 'INF' is not a finite number");
    circle system = c;
    // The same colour typed as an entry is quoted as typed, 0x80000005. As a value it is shown as
    // a signed 32-bit number: 5 - 2147483648 = -2147483643.
    system.colour = static_cast<Colour>(0x80000005u);
    EXPECT_EQ(message(system), "colour '-2147483643' is not a number from 0 to 0xFFFFFF");
    circle worded = c;
    worded.path = "x";
    EXPECT_EQ(message(worded), "path 'x' is not digits 0-9 with an optional leading n");
}

}  // namespace
