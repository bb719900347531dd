#include "rfri/factor_catalogue.h"

#include <gtest/gtest.h>

#include "base/format.h"

namespace rfri {
namespace {

// Every factor's table rows agree with each other: one item, one width code
// and one distance per level; the default level exists; the width code
// written for a level reads back as that level.
TEST(FactorCatalogue, EachFactorsTablesAgree) {
  for (int k = 0; k < kFactorCount; ++k) {
    const RfriFactor& f = Factor(k);
    SCOPED_TRACE(f.caption);
    const size_t n = f.levels.size();
    EXPECT_EQ(f.items.size(), n);
    EXPECT_EQ(f.widthCodes.size(), n);
    EXPECT_EQ(f.influence.size(), n);
    ASSERT_LT(static_cast<size_t>(f.defaultLevel), n);
    for (size_t level = 0; level < n; ++level) {
      EXPECT_EQ(f.levelOfDefectWidth(f.widthCodes[level]), static_cast<int>(level));
      EXPECT_EQ(f.levelOfKeyword(std::to_string(f.levels[level])), static_cast<int>(level));
      EXPECT_EQ(f.items[level].rfind(base::cformat("(%d)", f.levels[level]), 0), 0u) << f.items[level];
    }
    const doc::RfriFactorSettings s = DefaultSettings(k);
    EXPECT_EQ(s.layer, f.layer);
    EXPECT_EQ(s.gridFile, std::string(f.layer) + ".grd");
    EXPECT_FALSE(s.decay);
  }
}

// The accepted width codes and the level each gives, per factor: the
// grid-building table.
TEST(FactorCatalogue, WidthCodesGiveTheLevelsOfTheTable) {
  struct Case {
    int factor;
    std::array<int, 8> levelOf;  // widths -1, 0, 1, .. 5, 6
  } cases[] = {
      {0, {-1, -1, -1, 0, 1, 2, 3, -1}},   // Angular Discontinuities: 2..5, w-2
      {3, {-1, -1, -1, -1, 0, 0, 1, -1}},  // Shear Rupture: 3..5, (w-3)/2
      {4, {-1, -1, -1, -1, -1, -1, 0, -1}},  // Joint Separations: 5 only
      {1, {-1, -1, 0, 1, 2, 3, 4, -1}},    // Joint Frequency: 1..5, w-1
      {5, {-1, -1, 0, 0, 1, 1, 2, -1}},    // Strata Shift: 1..5, (w-1)/2
      {10, {-1, -1, 0, 0, 1, 1, 2, -1}},   // Seismic
      {11, {-1, -1, 0, 1, 2, -1, 3, -1}},  // Roof Def. Rate: 4 is skipped
  };
  for (const Case& c : cases)
    for (int w = -1; w <= 6; ++w)
      EXPECT_EQ(Factor(c.factor).levelOfDefectWidth(w), c.levelOf[static_cast<size_t>(w + 1)])
          << Factor(c.factor).caption << " width " << w;
  // Widths are truncated toward zero.
  EXPECT_EQ(Factor(1).levelOfDefectWidth(4.9), 3);
  EXPECT_EQ(Factor(1).levelOfDefectWidth(0.9), -1);
  EXPECT_EQ(Factor(10).levelOfKeyword("25"), 2);
  EXPECT_EQ(Factor(10).levelOfKeyword("30"), -1);
  EXPECT_EQ(Factor(10).widthCodes, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Factor(11).widthCodes, (std::vector<int>{1, 2, 3, 5}));
}

TEST(FactorCatalogue, DefaultsAreFilledOnce) {
  doc::RfriSettings s;
  EnsureDefaults(s);
  EXPECT_EQ(s.initialised, 1);
  EXPECT_EQ(s.factors[0].levelIndex, 1);  // level 3
  EXPECT_EQ(s.factors[0].influence, (std::vector<double>{20, 30, 40, 50}));
  EXPECT_EQ(s.factors[10].levelIndex, 1);  // level 0
  s.factors[0].levelIndex = 3;
  EnsureDefaults(s);
  EXPECT_EQ(s.factors[0].levelIndex, 3);
}

}  // namespace
}  // namespace rfri
