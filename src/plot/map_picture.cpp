/*
 * Turns a classified grid and a MapLayout into host picture content. GridFills makes one fill per
 * class from the grid's cells, and LayoutMarks makes the lines, fills and texts of the frame,
 * ticks, legend, scale bar and north arrow. WriteGridMap chains ClassifyGrid, a MapRequest,
 * LayoutMap, GridFills and WriteMap, which fills in the picture's size, frame and window before
 * host::RenderCurrentDrawing renders it. Legend rows find their colour by classIndex in the class
 * list given to LayoutMarks, so that list must be the one the layout was built from.
 */
#include "plot/map_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace plot {

namespace {

host::Rgba rgba(MapColour c) { return {c.r, c.g, c.b, c.a}; }
constexpr host::Rgba kInk{0.1, 0.1, 0.1, 1.0};

host::PictureMark line(geom::PointList pts, double width, bool closed = false, host::Rgba colour = kInk) {
  host::PictureMark m;
  m.kind = host::PictureMark::Kind::Line;
  m.points = std::move(pts);
  m.width = width;
  m.closed = closed;
  m.colour = colour;
  return m;
}

host::PictureMark fill(geom::PointList pts, host::Rgba colour) {
  host::PictureMark m;
  m.kind = host::PictureMark::Kind::Fill;
  m.points = std::move(pts);
  m.colour = colour;
  return m;
}

geom::PointList rect(const Box& b) { return {{b.x, b.y}, {b.right(), b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}}; }

host::PictureMark label(const TextItem& t, double halo = 0.0) {
  host::PictureMark m;
  m.kind = host::PictureMark::Kind::Text;
  m.points = {{t.x, t.y}};
  m.text = t.text;
  m.size = t.size;
  m.align = t.align;
  m.bold = t.bold;
  m.colour = kInk;
  m.halo = halo;
  return m;
}

}  // namespace

// Fills are indexed by ClassOf, so every class it returns for the breaks must be below the number
// of classes.
std::vector<host::PlanFill> GridFills(const grid::myGrid& g, const GridClasses& classes) {
  std::vector<host::PlanFill> fills(classes.classes.size());
  for (size_t k = 0; k < fills.size(); ++k) fills[k].colour = rgba(classes.classes[k].colour);
  for (int i = 0; i < g.CountX(); ++i) {
    // Within a column, consecutive cells of one class become one rectangle; e.g. classes 0, 0, 1,
    // none, 1 give three rings: cells 0-1, cell 2 and cell 4.
    int first = 0, current = -1;
    auto emit = [&](int last) {
      // A run of cells without data, or the start before any cell, has current -1 and adds no
      // ring.
      if (current < 0) return;
      fills[static_cast<size_t>(current)].rings.push_back(
          {g.NodePoint(i, first), g.NodePoint(i + 1, first), g.NodePoint(i + 1, last + 1), g.NodePoint(i, last + 1)});
    };
    for (int j = 0; j < g.CountY(); ++j) {
      const double v = g.Value(i, j);
      // No-data and non-finite values are left unpainted; with fewer than two breaks ClassOf also
      // answers -1, so nothing is painted.
      const int k = grid::isNoData(v) || !std::isfinite(v) ? -1 : ClassOf(classes.breaks, v);
      if (k == current) continue;
      emit(j - 1);
      current = k;
      first = j;
    }
    // Closes the run that reaches the column's last cell.
    emit(g.CountY() - 1);
  }
  return fills;
}

std::vector<host::PictureMark> LayoutMarks(const MapLayout& m, const std::vector<LegendClass>& classes) {
  std::vector<host::PictureMark> marks;
  marks.push_back(line(rect(m.frame), 1.5, true));
  for (const Tick& t : m.ticks) {
    marks.push_back(line({t.from, t.to}, 1.0));
    if (!t.label.text.empty()) marks.push_back(label(t.label));
  }
  marks.push_back(label(m.title));
  if (!m.legendHeading.text.empty()) marks.push_back(label(m.legendHeading));
  for (const LegendRow& r : m.rows) {
    // The swatch shows the class as the map does: its colour over white.
    marks.push_back(fill(rect(r.swatch), {1, 1, 1, 1}));
    // The class colour carries the option's opacity, so the white fill beneath makes the swatch
    // match cells painted over white.
    marks.push_back(fill(rect(r.swatch), rgba(classes[static_cast<size_t>(r.classIndex)].colour)));
    marks.push_back(line(rect(r.swatch), 0.8, true, {0.45, 0.45, 0.45, 1}));
    marks.push_back(label(r.range));
    marks.push_back(label(r.share));
  }
  if (!m.noData.text.empty()) marks.push_back(label(m.noData));
  // Scale bar: segments alternately dark and white, outlined.
  const Box& bar = m.scaleBar.bar;
  for (int s = 0; s < m.scaleBar.segments; ++s) {
    const double w = bar.w / m.scaleBar.segments;
    const Box seg{bar.x + s * w, bar.y, w, bar.h};
    // Even segments are dark, counting from the bar's zero end.
    marks.push_back(fill(rect(seg), s % 2 == 0 ? kInk : host::Rgba{1, 1, 1, 1}));
  }
  marks.push_back(line(rect(bar), 1.0, true));
  for (const TextItem& t : m.scaleBar.labels) marks.push_back(label(t));
  // North arrow: a split arrowhead, dark on the left half.
  const geom::Point2d tip = m.north.tip;
  const double h = m.north.height, w = h * 0.36;
  // The notch sits at 0.72 of the height on the axis, so the head is concave at its base; the left
  // triangle is filled dark, the right one white.
  const geom::Point2d left{tip.x - w, tip.y + h}, right{tip.x + w, tip.y + h}, notch{tip.x, tip.y + h * 0.72};
  marks.push_back(fill({tip, notch, left}, kInk));
  marks.push_back(fill({tip, right, notch}, {1, 1, 1, 1}));
  marks.push_back(line({tip, right, notch, left}, 1.0, true));
  marks.push_back(label(m.north.label));
  return marks;
}

bool WriteMap(const MapLayout& layout, const std::vector<LegendClass>& classes, host::PictureOptions picture,
              const std::string& path, std::string& error) {
  picture.width = layout.width;
  picture.height = layout.height;
  // The layout's frame and window tell the renderer where the plan, and so the grid fills, go in
  // pixels.
  picture.frame = std::array<double, 4>{layout.frame.x, layout.frame.y, layout.frame.w, layout.frame.h};
  picture.window = std::make_pair(layout.lo, layout.hi);
  std::vector<host::PictureMark> marks = LayoutMarks(layout, classes);
  // The layout's marks are appended after any marks already in the options. The options are taken
  // by value, so the caller's copy is not changed.
  picture.marks.insert(picture.marks.end(), marks.begin(), marks.end());
  return host::RenderCurrentDrawing(path, picture, error);
}

bool WriteGridMap(grid::myGrid& g, const GridMapOptions& o, const std::string& path, std::string& error,
                  GridClasses* used, MapLayout* layoutOut) {
  GridClasses classes;
  if (!ClassifyGrid(g, o.classes, classes, error)) return false;
  MapRequest request;
  request.width = o.width;
  request.height = o.height;
  // Title fallbacks in order: the option, the grid's title, then the output file name without its
  // extension.
  request.title = !o.title.empty()       ? o.title
                  : !g.Title().empty()   ? g.Title()
                                         : std::filesystem::path(path).stem().string();
  request.valueUnit = !o.unit.empty() ? o.unit : UnitFromTitle(g.Title());
  request.lengthUnit = host::DrawingLengthUnit();
  request.classes = classes.classes;
  request.noDataCells = classes.noData;
  // Rock stresses read better in MPa than in Pascals.
  if (request.valueUnit == "Pa") {
    request.valueUnit = "MPa";
    for (LegendClass& c : request.classes) {
      c.from *= 1e-6;
      c.to *= 1e-6;
    }
  }
  request.measure = host::MeasureText;
  if (o.window) {
    request.lo = o.window->first;
    request.hi = o.window->second;
  } else {
    // The grid with a margin of a twentieth of its size around it.
    geom::Point2d lo = g.GridOutline().front(), hi = lo;
    for (geom::Point2d p : g.GridOutline()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const double margin = 0.05 * std::max(hi.x - lo.x, hi.y - lo.y);
    request.lo = {lo.x - margin, lo.y - margin};
    request.hi = {hi.x + margin, hi.y + margin};
  }
  const MapLayout layout = LayoutMap(request);
  host::PictureOptions picture;
  picture.fills = GridFills(g, classes);
  if (!WriteMap(layout, classes.classes, std::move(picture), path, error)) return false;
  // used and layoutOut are written only when the picture was rendered, and either may be null.
  if (used) *used = std::move(classes);
  if (layoutOut) *layoutOut = layout;
  return true;
}

}  // namespace plot
