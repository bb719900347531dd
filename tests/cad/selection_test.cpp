#include "cad/selection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <random>

#include "cad/geometry.h"

namespace cad {
namespace {

Entity on(std::string layer, EntityGeometry g) {
  Entity e{std::move(g)};
  e.layer = std::move(layer);
  return e;
}

LwPolylineData square(double x0, double y0, double size) {
  LwPolylineData p;
  p.closed = true;
  for (Point2d q : {Point2d{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}})
    p.vertices.push_back({q});
  return p;
}

struct Plan {
  Drawing d;
  Handle inside, crossing, outside, around, point, hatch, offLayer, text;
  Plan() {
    d.addLayer("Pillars");
    d.addLayer("Off")->on = false;
    inside = d.add(on("Pillars", square(1, 1, 1)));           // wholly in [0,10]^2
    crossing = d.add(on("Pillars", LineData{{5, 5, 0}, {15, 5, 0}}));
    outside = d.add(on("0", LineData{{20, 20, 0}, {30, 20, 0}}));
    around = d.add(on("Pillars", square(-100, -100, 300)));  // encloses the window, edges far away
    point = d.add(on("0", PointData{{3, 3, 0}}));
    HatchData h;
    HatchLoop loop;
    for (Point2d q : {Point2d{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}) loop.polyline.push_back({q});
    h.loops.push_back(loop);
    hatch = d.add(on("0", h));                               // a fill holding the window
    offLayer = d.add(on("Off", LineData{{1, 1, 0}, {2, 2, 0}}));
    TextData t;
    t.position = {8, 8, 0};
    t.height = 1;
    t.text = "AB";
    text = d.add(on("0", t));
  }
};

TEST(Selection, CrossingWindowFindsWhatLiesInsideOrCrosses) {
  Plan p;
  auto found = select(p.d, SelectMode::Crossing, {{10, 10}, {0, 0}});
  EXPECT_EQ(found, (std::vector<Handle>{p.inside, p.crossing, p.point, p.hatch, p.text}));
  // The window mode takes only what lies wholly inside.
  EXPECT_EQ(select(p.d, SelectMode::Window, {{0, 0}, {10, 10}}),
            (std::vector<Handle>{p.inside, p.point, p.text}));
}

TEST(Selection, FenceFindsWhatThePathCrosses) {
  Plan p;
  // From inside the small square out across the line at y = 5: the hatch's
  // edge at x = 15 and the big square far away are not reached.
  EXPECT_EQ(select(p.d, SelectMode::Fence, {{1.5, 0}, {1.5, 1.5}, {12, 6}}),
            (std::vector<Handle>{p.inside, p.crossing}));
  EXPECT_TRUE(select(p.d, SelectMode::Fence, {{12, 6}}).empty());
}

TEST(Selection, CrossingPolygon) {
  Plan p;
  // A triangle over the lower-left: holds the small square and the point.
  const geom::PointList tri{{0, 0}, {9, 0}, {0, 9}};
  EXPECT_EQ(select(p.d, SelectMode::CrossingPolygon, tri), (std::vector<Handle>{p.inside, p.point, p.hatch}));
  EXPECT_EQ(select(p.d, SelectMode::WindowPolygon, tri), (std::vector<Handle>{p.inside, p.point}));
  // The line from (5,5) to (15,5) crosses a polygon edge without a vertex inside.
  const geom::PointList band{{10, 0}, {11, 0}, {11, 10}, {10, 10}};
  EXPECT_EQ(select(p.d, SelectMode::CrossingPolygon, band), (std::vector<Handle>{p.crossing, p.hatch}));
}

TEST(Selection, TooFewPointsSelectNothing) {
  Plan p;
  EXPECT_TRUE(select(p.d, SelectMode::Crossing, {{0, 0}}).empty());
  EXPECT_TRUE(select(p.d, SelectMode::CrossingPolygon, {{0, 0}, {1, 1}}).empty());
}

TEST(Selection, AllIgnoresLayerStateButFiltersApply) {
  Plan p;
  EXPECT_EQ(select(p.d, SelectMode::All, {}).size(), 8u);
  EXPECT_EQ(select(p.d, SelectMode::All, {}, {"", "off", ""}), std::vector<Handle>{p.offLayer});
  EXPECT_EQ(select(p.d, SelectMode::All, {}, {"LWPOLYLINE,POLYLINE", "", ""}),
            (std::vector<Handle>{p.inside, p.around}));
  EXPECT_EQ(select(p.d, SelectMode::All, {}, {"*LINE", "~Pillars", ""}), (std::vector<Handle>{p.outside, p.offLayer}));
  EXPECT_EQ(select(p.d, SelectMode::Crossing, {{0, 0}, {10, 10}}, {"", "P*", ""}),
            (std::vector<Handle>{p.inside, p.crossing}));
}

// Layer names may hold the pattern characters: a name that exists is
// matched as itself before any pattern is read, so a layer picked from a
// list is always found; names that are not layers stay patterns.
TEST(Selection, ExactLayerNamesComeBeforePatterns) {
  Drawing d;
  std::map<Handle, std::string> layerOf;
  for (const char* name : {"BH#2", "BH12", "A.B", "A-B", "[X]", "X"}) {
    d.addLayer(name);
    layerOf[d.add(on(name, LineData{{0, 0, 0}, {1, 1, 0}}))] = name;
  }
  const struct {
    const char* filter;
    std::set<std::string> layers;
  } cases[] = {
      {"BH#2", {"BH#2"}},        {"bh#2", {"BH#2"}},          {"A.B", {"A.B"}},       {"[X]", {"[X]"}},
      {"BH#2,X", {"BH#2", "X"}}, {"BH##", {"BH12"}},          {"A?B", {"A.B", "A-B"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> got;
    for (Handle h : select(d, SelectMode::All, {}, {"", c.filter, ""})) got.insert(layerOf[h]);
    EXPECT_EQ(got, c.layers) << c.filter;
  }
  const std::optional<Handle> picked = pick(d, {0.5, 0.5}, 1.0, {"", "[X]", ""});
  ASSERT_TRUE(picked);
  EXPECT_EQ(layerOf[*picked], "[X]");
}

TEST(Selection, ApplicationFilter) {
  Plan p;
  setXData(p.d.edit(p.outside)->xdata, "RFRI_ORNEX_DALVI_APPLICATION", {DataItem::text(1000, "M1")});
  EXPECT_EQ(select(p.d, SelectMode::All, {}, {"", "", "RFRI_*"}), std::vector<Handle>{p.outside});
}

TEST(Selection, PickTakesTheNearestWithinTheAperture) {
  Plan p;
  EXPECT_EQ(pick(p.d, {12, 5.05}, 0.1), p.crossing);
  EXPECT_EQ(pick(p.d, {25, 20.2}, 0.1), std::nullopt);
  EXPECT_EQ(pick(p.d, {25, 20.2}, 0.5), p.outside);
  // Lines over a fill win over the fill; the fill is picked where nothing else is near.
  EXPECT_EQ(pick(p.d, {1.01, 1.5}, 0.1), p.inside);
  EXPECT_EQ(pick(p.d, {1.5, 1.5}, 0.1), p.hatch);
  // Entities on layers that are off cannot be picked.
  EXPECT_EQ(pick(p.d, {1.5, 1.5}, 0.1, {"LINE", "", ""}), std::nullopt);
}

TEST(Selection, IndexFollowsEditsAndErasures) {
  Plan p;
  p.d.edit(p.outside)->as<LineData>()->start = {5, 9, 0};
  EXPECT_EQ(select(p.d, SelectMode::Crossing, {{0, 0}, {10, 10}}, {"LINE", "", ""}),
            (std::vector<Handle>{p.crossing, p.outside}));
  p.d.erase(p.crossing);
  EXPECT_EQ(select(p.d, SelectMode::Crossing, {{0, 0}, {10, 10}}, {"LINE", "", ""}), std::vector<Handle>{p.outside});
  const Handle added = p.d.add(on("0", LineData{{9, 9, 0}, {9.5, 9.5, 0}}));
  EXPECT_EQ(select(p.d, SelectMode::Window, {{0, 0}, {10, 10}}, {"LINE", "", ""}), std::vector<Handle>{added});
}

// Liang-Barsky: does segment ab meet the rectangle [lo, hi]?
bool segmentMeetsRect(Point2d a, Point2d b, Point2d lo, Point2d hi) {
  double t0 = 0, t1 = 1;
  const Point2d d = b - a;
  const double p[4] = {-d.x, d.x, -d.y, d.y};
  const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

// The indexed selection agrees with a plain scan over every entity.
TEST(Selection, IndexedCrossingMatchesAScan) {
  Drawing d;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1000), s(-30, 30);
  for (int i = 0; i < 3000; ++i) {
    const Point3d a{u(rng), u(rng), 0};
    if (i % 3 == 0) d.add(Entity{LineData{a, a + Point3d{s(rng), s(rng), 0}}});
    else if (i % 3 == 1) d.add(Entity{CircleData{a, std::fabs(s(rng)) + 0.1}});
    else {
      LwPolylineData pl = square(a.x, a.y, std::fabs(s(rng)) + 0.1);
      pl.vertices[1].bulge = 0.7;
      d.add(Entity{pl});
    }
  }
  for (int q = 0; q < 20; ++q) {
    const Point2d lo{u(rng), u(rng)};
    const Point2d hi = lo + Point2d{std::fabs(s(rng)) * 3, std::fabs(s(rng)) * 3};
    std::vector<Handle> scan;
    d.forEach([&](const Entity& e) {
      bool hit = false;
      for (const auto& o : outlines(d, e)) {
        const size_t n = o.points.size();
        for (size_t i = 0; !hit && i < (o.closed ? n : n - 1); ++i)
          hit = segmentMeetsRect(o.points[i], o.points[(i + 1) % n], lo, hi);
      }
      if (hit) scan.push_back(e.handle);
    });
    EXPECT_EQ(select(d, SelectMode::Crossing, {lo, hi}), scan) << "query " << q;
  }
}

}  // namespace
}  // namespace cad
