// The motions of one circle without a window: the mover step and a path word.

#include "motion/circle_motion.h"
#include "support/colour_names.h"
#include "support/near.h"

#include <array>
#include <deque>
#include <utility>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Used where the expected circle is written out in numbers. The mover tests compute theirs with
// InvertCircle and compare with == instead.
constexpr double kTolerance = 1e-9;

// An image keeps the word of its source, so an expected circle has to be built with the same path
// as the circle that was moved.
circle Worded(double x, double y, double radius, const std::string& path) {
    circle c(x, y, radius);
    c.path = path;
    c.colour = kRed;
    c.fill = true;
    return c;
}

// The pointer must not be null, because std::rethrow_exception requires an exception to throw. The
// callers assert the error first for that reason.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The tests pass four mirrors even where only two are used; the count given alongside selects how
// many take part.
const circle kMovers[4] = {circle(400, 190, 150), circle(430, 190, 160), circle(380, 170, 140),
                           circle(420, 210, 155)};

struct MoverRow {
    const char* name;
    std::int32_t moverCount;
    // Kept apart from moverCount because the count is not a loop bound: 4 uses four mirrors, while
    // 2, 3 and 5 use the first two.
    int mirrorsUsed;
};

std::ostream& operator<<(std::ostream& out, const MoverRow& row) { return out << row.name; }

class MoveByMoversTest : public ::testing::TestWithParam<MoverRow> {};

TEST_P(MoveByMoversTest, InvertsInTheMoversInOrder) {
    const circle source = Worded(300, 100, 20, "01");
    circle expected = source;
    // Each image is the input of the next inversion, so the order matters. For two mirrors the
    // result is the image in mirror 1 of the image in mirror 0.
    for (int k = 0; k < GetParam().mirrorsUsed; ++k)
        expected = InvertCircle(kMovers[k], expected);

    const Carried moved = MoveByMovers(source, kMovers, GetParam().moverCount);

    EXPECT_FALSE(moved.error);
    EXPECT_EQ(moved.image, expected);
}

INSTANTIATE_TEST_SUITE_P(MoverCounts, MoveByMoversTest,
                         ::testing::Values(MoverRow{"two", 2, 2}, MoverRow{"threeUsesTwo", 3, 2},
                                           MoverRow{"four", 4, 4}, MoverRow{"fiveUsesTwo", 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveByMovers, AStepThatRaisesLeavesTheCircleAsBeforeIt) {
    // The third mirror's radius overflows when squared.
    const circle movers[4] = {kMovers[0], kMovers[1], circle(10, 10, 1e160), kMovers[3]};
    const circle source = Worded(300, 100, 20, "01");

    const Carried moved = MoveByMovers(source, movers, 4);

    ASSERT_TRUE(moved.error);
    EXPECT_EQ(MessageOf(moved.error), "Floating point overflow");
    // The image of the first two steps survives the error; the failing step contributes nothing to
    // it.
    EXPECT_EQ(moved.image, InvertCircle(movers[1], InvertCircle(movers[0], source)));
}

// Side by side, two circles move as each alone does, also when one of them
// (either) raises.
TEST(MoveTwoByMovers, GivesWhatMoveByMoversGivesForEach) {
    const circle movers[4] = {kMovers[0], kMovers[1], circle(10, 10, 1e160), kMovers[3]};
    const circle plain = Worded(300, 100, 20, "01");
    const circle other = Worded(420, 120, 7, "");
    // Its far point is the first mirror's centre.
    const circle dividing = Worded(500, 190, -100, "n1");
    // With 2 movers none, the first or the second circle raises, depending on the pair. With 4 the
    // oversized third mirror makes the plain circles raise as well, so both errors are set.
    for (const std::int32_t moverCount : {2, 4})
        for (const auto& [first, second] : {std::pair<circle, circle>{plain, other}, {dividing, plain}, {plain, dividing}}) {
            SCOPED_TRACE(moverCount);
            const std::array<Carried, 2> both = MoveTwoByMovers(first, second, movers, moverCount);
            const Carried one = MoveByMovers(first, movers, moverCount);
            const Carried two = MoveByMovers(second, movers, moverCount);
            EXPECT_EQ(both[0].image, one.image);
            EXPECT_EQ(both[1].image, two.image);
            // Each call throws its own exception object, so the pointers themselves cannot be
            // compared. Whether an error is set is checked first, then its text.
            ASSERT_EQ(bool(both[0].error), bool(one.error));
            ASSERT_EQ(bool(both[1].error), bool(two.error));
            if (one.error) {
                EXPECT_EQ(MessageOf(both[0].error), MessageOf(one.error));
            }
            if (two.error) {
                EXPECT_EQ(MessageOf(both[1].error), MessageOf(two.error));
            }
        }
}

// Two mirrors of equal size, so a word naming both gives a different image in each reading
// direction. Only the digits 0 and 1 name a mirror here.
const std::deque<circle> kMirrors = {circle(0, 0, 90), circle(360, 0, 90)};

struct WordRow {
    const char* name;
    std::string word;
    bool forward;
    circle expected;
    bool visible;
    // Counts characters of the word from 1, a leading "n" included: in "n01" the digit 1 is at
    // position 3. Without a value the word has no step at all, and lastDigit is not read.
    std::optional<std::int32_t> lastPosition;
    std::int32_t lastDigit;
};

std::ostream& operator<<(std::ostream& out, const WordRow& row) { return out << row.name; }

class ApplyPathWordTest : public ::testing::TestWithParam<WordRow> {};

TEST_P(ApplyPathWordTest, GivesTheImageAndTheLastStep) {
    const WordRow& row = GetParam();
    const circle source = Worded(180, 0, 45, row.word);

    // The word is a separate argument, so the function does not have to take it from the circle;
    // here both are the same.
    const WordImage moved = ApplyPathWord(source, row.word, kMirrors, row.forward);

    EXPECT_FALSE(moved.error);
    EXPECT_ARE_NEAR(moved.image, row.expected, kTolerance);
    EXPECT_EQ(moved.visible, row.visible);
    ASSERT_EQ(moved.lastStep.has_value(), row.lastPosition.has_value());
    if (row.lastPosition) {
        EXPECT_EQ(moved.lastStep->position, *row.lastPosition);
        EXPECT_EQ(moved.lastStep->digit, row.lastDigit);
    }
}

// Forward, "01" first gives centre 48 and radius 12. Seen from the mirror at 360 that is a
// distance of 312, and 8100 / (312² - 12²) = 1/12 puts the image at 360 - 26 = 334 with radius 1.
// Reversed, the last step is the digit 0, at position 1.
INSTANTIATE_TEST_SUITE_P(
    Words, ApplyPathWordTest,
    ::testing::Values(WordRow{"forward", "01", true, Worded(334, 0, 1, "01"), true, 2, 1},
                      WordRow{"reversed", "01", false, Worded(26, 0, 1, "01"), true, 1, 0},
                      WordRow{"hidden", "n01", true, Worded(334, 0, 1, "n01"), false, 3, 1},
                      WordRow{"hiddenReversed", "n01", false, Worded(26, 0, 1, "n01"), false, 2, 0},
                      WordRow{"empty", "", true, Worded(180, 0, 45, ""), true, std::nullopt, 0},
                      WordRow{"hiddenWithoutSteps", "n", true, Worded(180, 0, 45, "n"), false, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct WordFaultRow {
    const char* name;
    std::string word;
    const char* message;
    circle before;  // the circle before the failing step
    std::int32_t position;
    // Empty when the character could not be read as a digit. A digit that was read but names no
    // mirror is still reported.
    std::optional<std::int32_t> digit;
};

std::ostream& operator<<(std::ostream& out, const WordFaultRow& row) { return out << row.name; }

class ApplyPathWordFault : public ::testing::TestWithParam<WordFaultRow> {};

TEST_P(ApplyPathWordFault, CarriesTheErrorAndTheCircleBeforeTheFailingStep) {
    const WordFaultRow& row = GetParam();
    const circle source = Worded(180, 0, 45, row.word);

    const WordImage moved = ApplyPathWord(source, row.word, kMirrors, true);

    ASSERT_TRUE(moved.error);
    EXPECT_EQ(MessageOf(moved.error), row.message);
    EXPECT_EQ(moved.image, row.before);
    // On an error lastStep describes the step that failed, not the last one that succeeded. The
    // assertion must precede the dereferences.
    ASSERT_TRUE(moved.lastStep);
    EXPECT_EQ(moved.lastStep->position, row.position);
    EXPECT_EQ(moved.lastStep->digit, row.digit);
}

// Must stay below kMirrors: within one source file such constants are initialised in order of
// definition, and this one reads the list. Its path is "0x" because the image keeps the word of
// its row.
const circle kAfterFirstStep = InvertCircle(kMirrors[0], Worded(180, 0, 45, "0x"));

// These are the exceptions' own texts, without the full stop that ends the messages in the scene
// tests. "2" fails because the list ends at index 1, and its digit is kept in the step.
INSTANTIATE_TEST_SUITE_P(
    Faults, ApplyPathWordFault,
    ::testing::Values(
        WordFaultRow{"letterAfterAStep", "0x", "'x' is not a valid integer value", kAfterFirstStep, 2, std::nullopt},
        WordFaultRow{"letterFirst", "x0", "'x' is not a valid integer value", Worded(180, 0, 45, "x0"), 1,
                     std::nullopt},
        WordFaultRow{"digitNamingNoMirror", "2", "List index out of bounds (2)", Worded(180, 0, 45, "2"), 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
