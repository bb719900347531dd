#include "grid/cell_colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CellColour, SpreadsTheRangeOverThePalette) {
  // Default range 0 .. 10 in colour.
  EXPECT_EQ(grid::CellColour(0), 100);
  EXPECT_EQ(grid::CellColour(5), 60);  // step 10/9: 5 falls in the fifth class
  EXPECT_EQ(grid::CellColour(10), 10);
  EXPECT_EQ(grid::CellColour(-3), 100);
  EXPECT_EQ(grid::CellColour(99), 10);
  EXPECT_EQ(grid::CellColour(NAN), 100);

  grid::SetCellColourRange(100, 200, true);
  EXPECT_EQ(grid::CellColour(100), 255);
  EXPECT_EQ(grid::CellColour(160), 252);  // step 20
  EXPECT_EQ(grid::CellColour(200), 250);

  grid::SetCellColourRange(1, 1.0004, false);  // step below 0.0001
  EXPECT_EQ(grid::CellColour(1), 7);
  grid::SetCellColourRange(10, 0, false);  // reversed: no usable step
  EXPECT_EQ(grid::CellColour(5), 7);
  grid::SetCellColourRange(0, 10, false);
}

}  // namespace
