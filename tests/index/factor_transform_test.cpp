/*
 * Tests the mapping of a grid value to an index from 0 to 100 for each transfer function and
 * tendency, the bounds check, the transform of a whole grid, and the naming of the index file.
 */
#include "index/factor_transform.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "grid/my_grid.h"

namespace stability {
namespace {

using F = TransferFunction;
using T = Tendency;

TEST(FactorTransform, WorkedValuesOfEachFunctionAndTendency) {
  struct Case {
    F function;
    T tendency;
    double lower, upper, v, index;
  };
  // Worked numbers with bounds 0 to 200 and v = 50: Linear gives 50 / 200 x 100 = 25, and Inverse
  // gives 75. Exponential squares the fraction, so 0.25² x 100 = 6.25, and Inverse gives 0.75² x
  // 100 = 56.25. Values beyond the bounds clamp to 0 or 100. Step with equal bounds gives 0 at the
  // bound and 100 just above it, and Inverse swaps them.
  const Case cases[] = {
      {F::Linear, T::Normal, 0, 200, 50, 25},
      {F::Linear, T::Normal, 0, 200, -10, 0},
      {F::Linear, T::Normal, 0, 200, 250, 100},
      {F::Linear, T::Normal, 0, 200, 0, 0},      // on a bound: the middle column
      {F::Linear, T::Normal, 0, 200, 200, 100},
      {F::Exponential, T::Normal, 0, 200, 50, 6.25},
      {F::Exponential, T::Inverse, 0, 200, 50, 56.25},
      {F::Linear, T::Inverse, 0, 200, 50, 75},
      {F::Linear, T::Inverse, 0, 200, -10, 100},
      {F::Linear, T::Inverse, 0, 200, 250, 0},
      {F::Step, T::Normal, 10, 10, 10, 0},
      {F::Step, T::Normal, 10, 10, 10.001, 100},
      {F::Step, T::Inverse, 10, 10, 10, 100},
      {F::Step, T::Inverse, 10, 10, 10.001, 0},
  };
  for (const Case& c : cases) {
    const Transform t{c.function, c.tendency, c.lower, c.upper};
    EXPECT_DOUBLE_EQ(IndexOfValue(c.v, t), c.index)
        << static_cast<int>(c.function) << "/" << static_cast<int>(c.tendency) << " v=" << c.v;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is passed through as NaN, by Linear and by Step alike.
  EXPECT_TRUE(std::isnan(IndexOfValue(nan, {F::Linear, T::Normal, 0, 200})));
  EXPECT_TRUE(std::isnan(IndexOfValue(nan, {F::Step, T::Normal, 10, 10})));
}

TEST(FactorTransform, BoundsCheckedExceptForStep) {
  // Linear and Exponential need lower < upper, so equal or reversed bounds are refused. Step
  // accepts any pair.
  EXPECT_TRUE(BoundsAccepted({F::Linear, T::Normal, 0, 1}));
  EXPECT_FALSE(BoundsAccepted({F::Linear, T::Normal, 5, 5}));
  EXPECT_FALSE(BoundsAccepted({F::Exponential, T::Normal, 5, 4}));
  EXPECT_TRUE(BoundsAccepted({F::Step, T::Normal, 5, 4}));
}

TEST(FactorTransform, GridTransformedNodeByNodeKeepingCellsWithoutData) {
  grid::myGrid g;
  // A 2 x 2 grid holds 3 x 3 node values, hence the inclusive loops to 2.
  g.SetUp(2, 2, 10, 10, 0);
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) g.SetValue(i, j, 50.0 * (i + j));
  g.SetValue(1, 0, grid::kNoData);
  // Node (0, 1) holds 50, which maps to 25. Node (1, 1) holds 100 and maps to 50. Node (2, 2)
  // holds 200 and maps to 100.
  TransformGrid(g, {F::Linear, T::Normal, 0, 200});
  EXPECT_DOUBLE_EQ(g.Value(0, 0), 0);
  EXPECT_DOUBLE_EQ(g.Value(0, 1), 25);
  EXPECT_DOUBLE_EQ(g.Value(1, 1), 50);
  EXPECT_DOUBLE_EQ(g.Value(2, 2), 100);  // the extra row and column too
  EXPECT_TRUE(grid::isNoData(g.Value(1, 0)));
}

TEST(FactorTransform, OutputNameReplacesEveryGrdCaseSensitively) {
  // Every ".grd" is replaced, even one inside a directory name, but an upper-case ".GRD" is left
  // as it is.
  EXPECT_EQ(IndexFileName("a.grd"), "a_index.grd");
  EXPECT_EQ(IndexFileName("/mine/Depth.grd"), "/mine/Depth_index.grd");
  EXPECT_EQ(IndexFileName("/x.grd/b.grd"), "/x_index.grd/b_index.grd");
  EXPECT_EQ(IndexFileName("A.GRD"), "A.GRD");
}

}  // namespace
}  // namespace stability
