// The circles panel's table: the rows and cells it shows of the list, as a
// scene file saves the fields, and what an entry typed into a cell does.

#include "edit_scenes.h"
#include "editing/circle_table.h"
#include "text/conversions.h"

#include <QColor>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The table is tested without a view: it reads the fixture's scene, and its two callbacks collect
// the edits and the refusals for the tests to look at.
class CircleTableTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }

    // Gives the text a view would draw in the cell, through the model's display role.
    std::string Cell(int row, int column) {
        return table_.data(table_.index(row, column), Qt::DisplayRole).toString().toStdString();
    }

    // Declared ahead of the table because members are built in this order, and the table's
    // constructor is given the scene and callbacks that use the two lists.
    Scene scene_ = FourCircles();
    std::vector<CircleChange> edits_;
    std::vector<std::string> refusals_;
    // The edit callback just stores the change, so the scene stays as it was until a test applies
    // it.
    CircleTable table_{scene_, [this](CircleChange change) { edits_.push_back(std::move(change)); },
                       [this](const EEditError& error) { refusals_.push_back(error.Message()); }};
};

TEST_F(CircleTableTest, ARowACircleInListOrderWithItsFieldsAsSaved) {
    // Set after the table was built, so the cells must come from the scene as it is now. The two
    // values show where the text turns to an exponent: 0.0001 stays plain, 1e15 becomes 1E15.
    scene_.circles[2].radius = 0.0001;
    scene_.circles[2].centre.x = 1e15;
    ASSERT_EQ(table_.rowCount(), 4);
    ASSERT_EQ(table_.columnCount(), 7);
    const std::vector<std::string> headers = {"place", "radius", "x", "y", "colour", "fill", "path"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(table_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  headers[std::size_t(column)]);
    const std::vector<std::string> row2 = {"2", "0.0001", "1E15", "150", "32768", "0", "n01"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(Cell(2, column), row2[std::size_t(column)]) << headers[std::size_t(column)];
    // Circle 1 is filled, and a set fill is shown as -1, where circle 2 above shows 0.
    EXPECT_EQ(Cell(1, CircleTable::Fill), "-1");
}

TEST_F(CircleTableTest, TheColourCellShowsItsSwatch) {
    EXPECT_EQ(table_.data(table_.index(0, CircleTable::Colour), Qt::DecorationRole).value<QColor>(),
              QColor(255, 0, 0));
    EXPECT_EQ(table_.data(table_.index(1, CircleTable::Colour), Qt::DecorationRole).value<QColor>(),
              QColor(0, 0, 255));
}

TEST_F(CircleTableTest, EveryCellButThePlaceIsEditable) {
    EXPECT_FALSE(table_.flags(table_.index(0, CircleTable::Place)) & Qt::ItemIsEditable);
    // Relies on the order of the columns: place comes first, and the editable ones run from Radius
    // up to ColumnCount.
    for (int column = CircleTable::Radius; column < CircleTable::ColumnCount; ++column)
        EXPECT_TRUE(table_.flags(table_.index(0, column)) & Qt::ItemIsEditable) << column;
}

TEST_F(CircleTableTest, AValidEntryBecomesAnEditOfThatField) {
    EXPECT_TRUE(table_.setData(table_.index(3, CircleTable::Y), QString("-2,5"), Qt::EditRole));
    ASSERT_EQ(edits_.size(), 1u);
    EXPECT_EQ(edits_[0].text, "Set y of circle 3");
    // setData reported the edit without making it, so the change is applied here before the value
    // is checked.
    Apply(scene_, edits_[0]);
    EXPECT_EQ(scene_.circles[3].centre.y, -2.5);
    EXPECT_EQ(refusals_, std::vector<std::string>{});
}

TEST_F(CircleTableTest, AWrongEntrySaysWhyAndMakesNoEdit) {
    const Scene before = scene_;
    // 0x1000000 is one above the highest colour.
    EXPECT_FALSE(table_.setData(table_.index(0, CircleTable::Colour), QString("0x1000000"), Qt::EditRole));
    EXPECT_FALSE(table_.setData(table_.index(0, CircleTable::Path), QString("n0x"), Qt::EditRole));
    EXPECT_EQ(edits_.size(), 0u);
    // One message for each refused entry, in the order they were typed.
    EXPECT_EQ(refusals_, (std::vector<std::string>{"colour '0x1000000' is not a number from 0 to 0xFFFFFF",
                                                   "path 'n0x' is not digits 0-9 with an optional leading n"}));
    EXPECT_EQ(FirstDifferentField(scene_, before), "");
}

}  // namespace
