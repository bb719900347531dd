#include "utility/grid_operations.h"

#include <cmath>

#include <gtest/gtest.h>

namespace utility {
namespace {

// n x m cells of 10 m at `origin`; node (i, j) holds 10 i + j + 1.
grid::myGrid numbered(int n, int m, geom::Point2d origin = {0, 0}) {
  grid::myGrid g;
  g.SetUp(n, m, 10, 10, 0);
  g.SetOrigin2d(origin);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= m; ++j) g.SetValue(i, j, 10.0 * i + j + 1);
  return g;
}

TEST(GridOperations, OperationNamesAreReadWithoutRegardToCase) {
  EXPECT_EQ(ParseOperation("add"), Operation::Add);
  EXPECT_EQ(ParseOperation("SQUARE ROOT"), Operation::SquareRoot);
  EXPECT_EQ(ParseOperation("Square"), Operation::Square);
  EXPECT_EQ(ParseOperation("Modulo"), Operation::Unsupported);
  EXPECT_EQ(ParseOperation(""), Operation::Unsupported);
}

// Every node changes, the extra row and column too; no data passes through.
TEST(GridOperations, ValueOperationsOnEveryNode) {
  struct Case {
    Operation op;
    double c;
    double (*expected)(double v, double c);
  };
  const Case cases[] = {
      {Operation::Add, 2.5, [](double v, double c) { return v + c; }},
      {Operation::Subtract, 2.5, [](double v, double c) { return v - c; }},
      {Operation::Multiply, -2, [](double v, double c) { return v * c; }},
      {Operation::Divide, 4, [](double v, double c) { return v / c; }},
      {Operation::Square, 9, [](double v, double) { return v * v; }},
      {Operation::SquareRoot, 9, [](double v, double) { return std::sqrt(v); }},
  };
  for (const Case& c : cases) {
    grid::myGrid g = numbered(2, 3);
    g.SetValue(1, 1, grid::kNoData);
    ApplyValue(g, c.op, c.c);
    for (int i = 0; i <= 2; ++i)
      for (int j = 0; j <= 3; ++j) {
        if (i == 1 && j == 1) {
          EXPECT_EQ(g.Value(i, j), grid::kNoData);
          continue;
        }
        EXPECT_DOUBLE_EQ(g.Value(i, j), c.expected(10.0 * i + j + 1, c.c)) << static_cast<int>(c.op) << i << j;
      }
  }
}

TEST(GridOperations, AnotherGridChangesOnlyTheNodesItCovers) {
  grid::myGrid g = numbered(4, 4);
  // Covers x 0 to 20 only: cells i = 0, 1 (centres at 5 and 15).
  grid::myGrid half;
  half.SetUp(2, 4, 10, 10, 0);
  half.Fill(100.0);
  ApplyGrid(g, half, Operation::Add);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      // The extra node row j = 4 has its centre at y 45, beyond the other grid.
      const bool covered = i < 2 && j < 4;
      EXPECT_EQ(g.Value(i, j), 10.0 * i + j + 1 + (covered ? 100.0 : 0.0)) << i << "," << j;
    }
}

TEST(GridOperations, DivideByAZeroCellLeavesTheNodeAndNoDataSpreads) {
  grid::myGrid g = numbered(2, 2);
  grid::myGrid other;
  other.SetUp(2, 2, 10, 10, 0);
  other.Fill(2.0);
  other.SetValue(0, 0, 0.0);
  other.SetValue(1, 1, grid::kNoData);
  ApplyGrid(g, other, Operation::Divide);
  EXPECT_EQ(g.Value(0, 0), 1.0);             // divided by 0: left alone
  EXPECT_EQ(g.Value(0, 1), 2.0 / 2.0);
  EXPECT_EQ(g.Value(1, 0), 11.0 / 2.0);
  EXPECT_EQ(g.Value(1, 1), grid::kNoData);   // unknown divisor: unknown result
}

TEST(GridOperations, ReadFromFillsUncoveredNodesWithTheNearestEdgeValues) {
  grid::myGrid g;
  g.SetUp(4, 4, 10, 10, 0);
  // A 2 x 2 grid of 10 m cells at (10, 10): it covers cells (1..2, 1..2).
  grid::myGrid small = numbered(2, 2, {10, 10});
  ReadFrom(g, small);
  EXPECT_EQ(g.Value(1, 1), small.Value(0, 0));
  EXPECT_EQ(g.Value(2, 2), small.Value(1, 1));
  EXPECT_EQ(g.Value(0, 0), small.Value(0, 0));  // before it: its first cell
  EXPECT_EQ(g.Value(4, 0), small.Value(1, 0));  // past it in X, before it in Y
  EXPECT_EQ(g.Value(3, 2), small.Value(1, 1));
}

}  // namespace
}  // namespace utility
