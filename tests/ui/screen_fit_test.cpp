/*
 * Checks that a window rectangle is fitted into a screen's free area, and which size a file dialog
 * gets there. One table drives the first check: each row gives a frame, an area and the expected
 * result. Moving is tried before shrinking, and an empty area leaves the input as it is.
 */
#include "ui/screen_fit.h"

#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FitCase {
    const char* name;
    QRect outer;
    QRect available;
    QRect fitted;
};
void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }

class FitInsideTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInsideTest, MovesAndShrinksOnlyWhatDoesNotFit) {
    EXPECT_EQ(FitInside(GetParam().outer, GetParam().available), GetParam().fitted);
}

// The main window's described frame, 1024 by 417 at (332, 118), on a
// 1600 by 900 screen at scale 1 and at scale 2 (800 by 450 in Qt's pixels).
INSTANTIATE_TEST_SUITE_P(
    Windows, FitInsideTest,
    ::testing::Values(
        FitCase{"FitsAndKeepsItsPlace", {332, 118, 1024, 417}, {0, 0, 1600, 900}, {332, 118, 1024, 417}},
        FitCase{"AtScaleTwoShrinksToTheWidthAndMovesUp", {332, 118, 1024, 417}, {0, 0, 800, 450}, {0, 33, 800, 417}},
        FitCase{"PastTheRightEdgeMovesLeft", {700, 100, 300, 200}, {0, 0, 800, 450}, {500, 100, 300, 200}},
        FitCase{"AboveTheTopMovesDown", {10, -50, 300, 200}, {0, 0, 800, 450}, {10, 0, 300, 200}},
        FitCase{"LargerBothWaysFillsTheArea", {-20, -20, 2000, 1000}, {0, 0, 800, 450}, {0, 0, 800, 450}},
        FitCase{"AnAreaBesidePanelsCounts", {0, 0, 300, 200}, {40, 30, 800, 450}, {40, 30, 300, 200}},
        FitCase{"NoScreenChangesNothing", {332, 118, 1024, 417}, {}, {332, 118, 1024, 417}}),
    [](const auto& info) { return std::string(info.param.name); });

// The size is 880 by 500 unless the area less 16 in width and 39 in height is smaller, and each
// side is limited separately. An area of 800 by 450 gives 784 by 411, while 1600 by 500 keeps the
// 880 and cuts only the height, to 461.
TEST(FileDialogSizeTest, IsItsOwnUnlessTheScreenIsSmaller) {
    EXPECT_EQ(FileDialogSize(QRect(0, 0, 1600, 900)), QSize(880, 500));
    EXPECT_EQ(FileDialogSize(QRect(0, 0, 800, 450)), QSize(784, 411)) << "scale 2 on 1600 by 900, less a frame";
    EXPECT_EQ(FileDialogSize(QRect(0, 0, 1600, 500)), QSize(880, 461));
    EXPECT_EQ(FileDialogSize(QRect()), QSize(880, 500)) << "no screen";
}

}  // namespace
