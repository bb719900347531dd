// The map layout as data: legend rows, break labels, the scale bar against
// the window, ticks, and nothing outside the canvas.
#include "plot/map_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using plot::LegendClass;
using plot::MapLayout;
using plot::MapRequest;

// Builds one class per pair of neighbouring breaks, all with equal shares: 5 breaks give 4 classes
// of 0.25 each, and fewer than two breaks give none.
std::vector<LegendClass> classes(const std::vector<double>& breaks) {
  std::vector<LegendClass> out;
  for (size_t k = 0; k + 1 < breaks.size(); ++k) {
    LegendClass c;
    c.from = breaks[k];
    c.to = breaks[k + 1];
    c.share = 1.0 / static_cast<double>(breaks.size() - 1);
    out.push_back(c);
  }
  return out;
}

// A window of 1400 x 850 centred at (1700, 1465), with four classes of 2.5 m and 12 cells without
// data.
MapRequest sampleRequest() {
  MapRequest r;
  r.lo = {1000, 1040};
  r.hi = {2400, 1890};
  r.title = "Immediate roof sandstone thickness (m)";
  r.valueUnit = "m";
  r.lengthUnit = "m";
  r.classes = classes({0, 2.5, 5, 7.5, 10});
  r.noDataCells = 12;
  return r;
}

// Boxes use a y that grows downward, so bottom() is checked against the canvas height.
bool inside(const plot::Box& b, const MapLayout& m) {
  return b.x >= 0 && b.y >= 0 && b.right() <= m.width && b.bottom() <= m.height;
}

// The comparisons are strict, so boxes that only touch along an edge do not overlap.
bool overlap(const plot::Box& a, const plot::Box& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Every drawn box and text lies on the canvas, and no swatch covers the map frame. Each row's
// range and share labels stay apart. The north arrow fits vertically from its tip.
void expectWithinCanvas(const MapLayout& m) {
  EXPECT_TRUE(inside(m.frame, m));
  EXPECT_TRUE(inside(m.legend, m));
  EXPECT_TRUE(inside(m.scaleBar.bar, m));
  for (const plot::TextItem* t : m.texts()) EXPECT_TRUE(inside(t->bounds, m)) << t->text;
  for (const plot::LegendRow& r : m.rows) {
    EXPECT_TRUE(inside(r.swatch, m));
    EXPECT_FALSE(overlap(r.swatch, m.frame));
    EXPECT_FALSE(overlap(r.range.bounds, r.share.bounds)) << r.range.text;
  }
  EXPECT_GE(m.north.tip.y, 0);
  EXPECT_LE(m.north.tip.y + m.north.height, m.height);
}

TEST(MapLayout, LegendHasOneRowPerClassHighestOnTop) {
  const MapLayout m = plot::LayoutMap(sampleRequest());
  ASSERT_EQ(m.rows.size(), 4u);
  // classIndex 3, the class 7.5 - 10, comes first, and later rows sit lower on the canvas.
  EXPECT_EQ(m.rows.front().classIndex, 3);
  EXPECT_EQ(m.rows.front().range.text, "7.5 \u2013 10.0 m");
  EXPECT_EQ(m.rows.back().range.text, "0.0 \u2013 2.5 m");
  // Each of the four classes has share 0.25, shown as 25.0 %.
  EXPECT_EQ(m.rows.back().share.text, "25.0 %");
  for (size_t k = 1; k < m.rows.size(); ++k) EXPECT_GT(m.rows[k].swatch.y, m.rows[k - 1].swatch.y);
  EXPECT_EQ(m.legendHeading.text, "Values (m)");
  EXPECT_EQ(m.noData.text, "No data: 12 cells, not painted");
  EXPECT_EQ(m.title.text, "Immediate roof sandstone thickness (m)");
  expectWithinCanvas(m);
}

TEST(MapLayout, ClassLabelsAndDecimals) {
  // The fewest decimals that show the breaks: 2.5 needs one, 0.125 needs three, and 1/3 is shown
  // with three.
  EXPECT_EQ(plot::BreakDecimals({0, 10, 20}), 0);
  EXPECT_EQ(plot::BreakDecimals({0, 2.5, 5}), 1);
  EXPECT_EQ(plot::BreakDecimals({0.125, 0.25}), 3);
  EXPECT_EQ(plot::BreakDecimals({1.0 / 3, 2.0 / 3}), 3);
  LegendClass c;
  c.from = -5;
  c.to = 0;
  EXPECT_EQ(plot::ClassLabel(c, 0, "MPa"), "-5 \u2013 0 MPa");
  c.openBelow = true;
  EXPECT_EQ(plot::ClassLabel(c, 1, ""), "< 0.0");
  c.openBelow = false;
  c.openAbove = true;
  EXPECT_EQ(plot::ClassLabel(c, 0, "m"), "\u2265 -5 m");
  // Rounding to 0.00 does not keep the minus sign.
  EXPECT_EQ(plot::FormatNumber(-0.0001, 2), "0.00");
}

TEST(MapLayout, ScaleBarIsARoundLengthThatFitsThePanel) {
  struct Case {
    double most, round;
  } cases[] = {{1, 1}, {1.9, 1}, {2, 2}, {4.99, 2}, {7, 5}, {10, 10}, {0.37, 0.2}, {12345, 10000}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(plot::RoundLength(c.most), c.round) << c.most;

  // Spans run from 30 to 52000 map units. Each bar must be a round length drawn at the map's scale
  // inside the legend panel.
  for (double span : {30.0, 1400.0, 52000.0}) {
    MapRequest r = sampleRequest();
    r.lo = {0, 0};
    r.hi = {span, span * 0.6};
    const MapLayout m = plot::LayoutMap(r);
    const double len = m.scaleBar.length;
    // The leading digit of the bar's length, which must be 1, 2 or 5.
    const double lead = len / std::pow(10.0, std::floor(std::log10(len)));
    EXPECT_TRUE(std::fabs(lead - 1) < 1e-9 || std::fabs(lead - 2) < 1e-9 || std::fabs(lead - 5) < 1e-9) << len;
    // Drawn at the map's scale, no wider than the panel, and at least a
    // third of it (a round length is never less than half the room).
    EXPECT_NEAR(m.scaleBar.bar.w, len * m.scale, 1e-6);
    EXPECT_LE(m.scaleBar.bar.right(), m.legend.right() + 1e-6);
    EXPECT_GE(m.scaleBar.bar.w, m.legend.w / 3);
    EXPECT_NE(m.scaleBar.labels.back().text.find(" m"), std::string::npos);
    expectWithinCanvas(m);
  }
}

TEST(MapLayout, TheWindowKeepsItsCentreAndOneScale) {
  const MapRequest r = sampleRequest();
  const MapLayout m = plot::LayoutMap(r);
  // The request's centre is ((1000 + 2400) / 2, (1040 + 1890) / 2) = (1700, 1465), and the window
  // may only grow around it.
  EXPECT_NEAR((m.lo.x + m.hi.x) / 2, 1700, 1e-6);
  EXPECT_NEAR((m.lo.y + m.hi.y) / 2, 1465, 1e-6);
  EXPECT_LE(m.lo.x, r.lo.x + 1e-6);
  EXPECT_GE(m.hi.y, r.hi.y - 1e-6);
  // One scale serves both axes, so the window in pixels fills the frame exactly.
  EXPECT_NEAR((m.hi.x - m.lo.x) * m.scale, m.frame.w, 1e-6);
  EXPECT_NEAR((m.hi.y - m.lo.y) * m.scale, m.frame.h, 1e-6);
  // Pixel y runs downward, so the lower-left map corner lands at the frame's bottom-left.
  const geom::Point2d corner = m.toPixel(m.lo);
  EXPECT_NEAR(corner.x, m.frame.x, 1e-6);
  EXPECT_NEAR(corner.y, m.frame.bottom(), 1e-6);
}

TEST(MapLayout, TicksAreRoundCoordinatesOnTheFrameWithLabelsThatDoNotCollide) {
  const MapLayout m = plot::LayoutMap(sampleRequest());
  std::vector<const plot::Tick*> bottom, left;
  for (const plot::Tick& t : m.ticks) {
    // Each tick value is a whole multiple of tickStep.
    EXPECT_NEAR(std::remainder(t.value, m.tickStep), 0.0, 1e-6 * m.tickStep);
    if (t.side == 0) bottom.push_back(&t);
    if (t.side == 1) left.push_back(&t);
    // Sides 0 and 2 place ticks along x and the other sides along y, always strictly inside the
    // frame.
    if (t.side == 0 || t.side == 2) {
      EXPECT_GT(t.at, m.frame.x);
      EXPECT_LT(t.at, m.frame.right());
    } else {
      EXPECT_GT(t.at, m.frame.y);
      EXPECT_LT(t.at, m.frame.bottom());
    }
  }
  ASSERT_GE(bottom.size(), 3u);
  ASSERT_GE(left.size(), 2u);
  for (size_t k = 1; k < bottom.size(); ++k)
    EXPECT_FALSE(overlap(bottom[k - 1]->label.bounds, bottom[k]->label.bounds)) << bottom[k]->label.text;
  // Left labels end at or before the frame's left edge.
  for (const plot::Tick* t : left) EXPECT_LE(t->label.bounds.right(), m.frame.x);
  EXPECT_EQ(bottom.front()->label.text, plot::FormatNumber(bottom.front()->value, 0));
}

TEST(MapLayout, TheCanvasGrowsSoNothingIsCutOff) {
  // A large class count, a long title and a tiny canvas each force the canvas to grow rather than
  // clip, and the legend must end no lower than the frame.
  struct Case {
    int width, height, classes;
    std::string title;
  } cases[] = {
      {1600, 1200, 40, "Forty classes"},
      {1200, 800, 10, "The size grid plot used to clip its legend at"},
      {320, 240, 5, "A very small picture with a long title that has to shrink to fit across it"},
  };
  for (const Case& c : cases) {
    MapRequest r = sampleRequest();
    r.width = c.width;
    r.height = c.height;
    r.title = c.title;
    std::vector<double> breaks;
    // Breaks 0, 1.5, 3 and so on give exactly `classes` classes.
    for (int k = 0; k <= c.classes; ++k) breaks.push_back(k * 1.5);
    r.classes = classes(breaks);
    const MapLayout m = plot::LayoutMap(r);
    SCOPED_TRACE(c.title);
    EXPECT_EQ(m.rows.size(), static_cast<size_t>(c.classes));
    EXPECT_GE(m.width, c.width);
    EXPECT_GE(m.height, c.height);
    EXPECT_LE(m.legend.bottom(), m.frame.bottom() + 1e-6);
    EXPECT_LE(m.north.label.bounds.bottom(), m.height);
    expectWithinCanvas(m);
  }
}

TEST(MapLayout, WithoutClassesThereIsNoLegendButScaleAndNorth) {
  MapRequest r = sampleRequest();
  r.classes.clear();
  r.noDataCells = 0;
  r.lengthUnit = "";
  const MapLayout m = plot::LayoutMap(r);
  EXPECT_TRUE(m.rows.empty());
  EXPECT_TRUE(m.legendHeading.text.empty());
  // With no length unit, the scale bar is labelled in units.
  EXPECT_NE(m.scaleBar.labels.back().text.find("units"), std::string::npos);
  EXPECT_EQ(m.north.label.text, "N");
  expectWithinCanvas(m);
}

}  // namespace
