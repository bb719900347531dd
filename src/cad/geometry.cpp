/*
 * Turns entities into plan geometry. curvePath reduces every curve type to a CurvePath of vertices
 * with bulges, which the length, end-point, distance and projection queries then measure.
 * collectOutlines reduces any entity to 2-D outlines, recursing through block references with one
 * transform per array cell. extents and outlines build on both, and textBox estimates the
 * rectangle a text covers from its height and character count. Outlines keep only plan x and y;
 * extents gets z back through elevationOf.
 */
#include "cad/geometry.h"

#include <algorithm>
#include <cmath>

#include "cad/drawing.h"
#include "cad/mline.h"
#include "cad/spline.h"

namespace cad {
namespace {

using geom::Point2d;

// An insert reached at depth 16 or deeper adds no outlines, which bounds how far nested block
// references are expanded.
constexpr int kMaxBlockDepth = 16;
// Block references can nest and repeat (arrays); past this many outlines
// an entity's picture stops growing, so a hostile file cannot exhaust memory.
constexpr size_t kOutlineBudget = 200000;

Point3d at(Point2d p, double z) { return {p.x, p.y, z}; }

// A quarter turn gives tan(pi/8), about 0.414; a half turn gives 1.
double bulgeOfSweep(double sweep) { return std::tan(sweep / 4.0); }

// Each vertex is lifted to the polyline's elevation and keeps its bulge; widths are dropped.
CurvePath lwPath(const LwPolylineData& p) {
  CurvePath path;
  path.closed = p.closed;
  path.vertices.reserve(p.vertices.size());
  for (const auto& v : p.vertices) path.vertices.push_back({at(v.point, p.elevation), v.bulge});
  return path;
}

// Spline frame control points lie off the curve, so vertex lists and paths skip them; curve-fit
// and spline-fit vertices are kept.
bool onCurve(const PolylineVertex& v) { return (v.flags & kVertexSplineControl) == 0; }

geom::PointList flat2d(const geom::Point3dList& pts) {
  geom::PointList out;
  out.reserve(pts.size());
  for (const auto& p : pts) out.push_back(p.xy());
  return out;
}

// Points of a hatch loop in order (closing point not repeated).
geom::PointList loopPoints(const HatchLoop& loop, double tol) {
  // A polyline loop is always flattened as closed, whatever its closed field says, and its vertex
  // widths are ignored.
  if (loop.isPolyline()) {
    CurvePath path;
    path.closed = true;
    for (const auto& v : loop.polyline) path.vertices.push_back({at(v.point, 0.0), v.bulge});
    return flat2d(flattenPath(path, tol));
  }
  geom::Point3dList pts;
  // Edges add their points end to end; the point shared by consecutive edges appears twice and is
  // merged by the filter after the loop.
  for (const auto& edge : loop.edges) {
    if (auto l = std::get_if<HatchLineEdge>(&edge)) {
      pts.push_back(at(l->start, 0));
      pts.push_back(at(l->end, 0));
    } else if (auto a = std::get_if<HatchArcEdge>(&edge)) {
      double s = a->startAngle, e = a->endAngle;
      // Edge angles are counter-clockwise; a clockwise edge runs from -start to -end.
      if (!a->counterClockwise) { s = -s; e = -e; }
      double sweep = a->counterClockwise ? e - s : e - s;
      // The sweep is wrapped to [0, 2 pi) for a counter-clockwise edge and to (-2 pi, 0] for a
      // clockwise one: start 350 and end 10 degrees counter-clockwise gives a 20 degree sweep.
      if (a->counterClockwise) { while (sweep < 0) sweep += 2 * M_PI; }
      else { while (sweep > 0) sweep -= 2 * M_PI; }
      // A zero sweep, as when start equals end, is taken as a full circle in the edge's direction.
      if (std::fabs(sweep) < 1e-12) sweep = a->counterClockwise ? 2 * M_PI : -2 * M_PI;
      // n + 1 points run from s to s + sweep inclusive, so each arc ends on its own end point.
      const int n = arcSegments(a->radius, sweep, tol);
      for (int k = 0; k <= n; ++k) {
        const double ang = s + sweep * k / n;
        pts.push_back({a->centre.x + a->radius * std::cos(ang), a->centre.y + a->radius * std::sin(ang), 0});
      }
    } else if (auto el = std::get_if<HatchEllipseEdge>(&edge)) {
      const double major = geom::length(el->majorAxis);
      // A zero-length major axis falls back to the x axis, avoiding a division by zero; every
      // point then sits at the centre.
      const Point2d u = major > 0 ? el->majorAxis * (1.0 / major) : Point2d{1, 0};
      // v is u turned a quarter counter-clockwise, and the minor semi-axis along it is major *
      // ratio.
      const Point2d v{-u.y, u.x};
      double s = el->startAngle, e = el->endAngle;
      if (!el->counterClockwise) { s = -s; e = -e; }
      double sweep = e - s;
      if (el->counterClockwise) { while (sweep < 0) sweep += 2 * M_PI; }
      else { while (sweep > 0) sweep -= 2 * M_PI; }
      if (std::fabs(sweep) < 1e-12) sweep = el->counterClockwise ? 2 * M_PI : -2 * M_PI;
      const int n = arcSegments(major, sweep, tol);
      for (int k = 0; k <= n; ++k) {
        const double ang = s + sweep * k / n;
        const Point2d p = el->centre + u * (major * std::cos(ang)) + v * (major * el->ratio * std::sin(ang));
        pts.push_back(at(p, 0));
      }
    } else if (auto sp = std::get_if<HatchSplineEdge>(&edge)) {
      // The edge becomes a planar SplineData at z 0 evaluated with evaluateSpline's defaults; only
      // degree, knots, weights, control points and fit points are carried over.
      SplineData s;
      s.degree = sp->degree;
      s.knots = sp->knots;
      s.weights = sp->weights;
      for (const auto& c : sp->controlPoints) s.controlPoints.push_back(at(c, 0));
      for (const auto& f : sp->fitPoints) s.fitPoints.push_back(at(f, 0));
      for (const auto& p : evaluateSpline(s)) pts.push_back(p);
    }
  }
  geom::PointList out;
  for (const auto& p : pts)
    if (out.empty() || geom::distance(out.back(), p.xy()) > geom::kZero) out.push_back(p.xy());
  // A loop of four line edges round a square gives eight points, five after merging repeats, and
  // four once the closing point that meets the first is removed.
  if (out.size() > 1 && geom::distance(out.front(), out.back()) <= geom::kZero) out.pop_back();
  return out;
}

// Affine plan transform of a block reference: p -> origin + R * S * (p - base).
struct Transform {
  double a = 1, b = 0, c = 0, d = 1;  // linear part
  double tx = 0, ty = 0;
  Point2d apply(Point2d p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// The blocks being expanded, innermost first: a block met again inserts
// itself (directly or through others) and is not expanded again.
struct BlockPath {
  // Each BlockPath lives on the stack of the insertOutlines call expanding its block, so a chain
  // is valid only during that recursion.
  const Block* block = nullptr;
  const BlockPath* outer = nullptr;
  bool contains(const Block* b) const { return block == b || (outer && outer->contains(b)); }
};

void collectOutlines(const Drawing& drawing, const Entity& e, double tol, int depth, std::vector<Outline>& out,
                     const BlockPath* path = nullptr);

void insertOutlines(const Drawing& drawing, const InsertData& ins, double tol, int depth, std::vector<Outline>& out,
                    const BlockPath* path) {
  const Block* block = drawing.blocks().find(ins.block);
  // A missing block, the depth limit, or a block already being expanded further out all give the
  // reference no outlines.
  if (!block || depth >= kMaxBlockDepth || (path && path->contains(block))) return;
  const BlockPath inside{block, path};
  // The block's outlines are built once in block coordinates and then copied into every array cell
  // rather than collected again per cell.
  std::vector<Outline> inner;
  for (const auto& child : block->entities) {
    if (inner.size() >= kOutlineBudget) break;
    collectOutlines(drawing, child, tol, depth + 1, inner, &inside);
  }
  const double cr = std::cos(ins.rotation), sr = std::sin(ins.rotation);
  // Counts are clamped to 1..1000, so zero or negative columns still draw one cell.
  const int cols = std::clamp(ins.columns, 1, 1000), rows = std::clamp(ins.rows, 1, 1000);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Array offsets run along the rotated axes.
      const double ox = c * ins.columnSpacing, oy = r * ins.rowSpacing;
      Transform t;
      t.a = cr * ins.scale.x;
      t.b = -sr * ins.scale.y;
      t.c = sr * ins.scale.x;
      t.d = cr * ins.scale.y;
      // The linear part is rotation times scale; the translation puts the block's base point at
      // the position plus the cell offset, which is rotated but not scaled. No rotation, scale 2,
      // base (1, 1) and position (10, 0) give tx = 8 and ty = -2, so the base lands on (10, 0).
      t.tx = ins.position.x + cr * ox - sr * oy - (t.a * block->base.x + t.b * block->base.y);
      t.ty = ins.position.y + sr * ox + cr * oy - (t.c * block->base.x + t.d * block->base.y);
      for (const auto& o : inner) {
        // Stops mid-cell once the shared output reaches the budget, leaving later outlines and
        // cells out.
        if (out.size() >= kOutlineBudget) return;
        Outline moved{{}, o.closed, o.filled};
        moved.points.reserve(o.points.size());
        for (const auto& p : o.points) moved.points.push_back(t.apply(p));
        out.push_back(std::move(moved));
      }
    }
}

void collectOutlines(const Drawing& drawing, const Entity& e, double tol, int depth, std::vector<Outline>& out,
                     const BlockPath* blocks) {
  // A point gives one open, unfilled outline of a single point.
  if (auto p = e.as<PointData>()) {
    out.push_back({{p->position.xy()}, false, false});
  } else if (auto path = curvePath(e)) {
    out.push_back({flat2d(flattenPath(*path, tol)), path->closed, false});
  } else if (auto f = e.as<Face3dData>()) {
    // A 3-D face is closed but unfilled; consecutive equal corners are merged, so a triangle whose
    // fourth corner equals the third gives three points.
    Outline o{{}, true, false};
    for (const auto& c : f->corners)
      if (o.points.empty() || geom::distance(o.points.back(), c.xy()) > geom::kZero) o.points.push_back(c.xy());
    out.push_back(std::move(o));
  } else if (auto s = e.as<SolidData>()) {
    Outline o{{}, true, true};
    // Corners are visited in outline order, and the outline is filled.
    for (int k : {0, 1, 3, 2}) {
      const Point2d c = s->corners[static_cast<size_t>(k)].xy();
      if (o.points.empty() || geom::distance(o.points.back(), c) > geom::kZero) o.points.push_back(c);
    }
    out.push_back(std::move(o));
  } else if (auto h = e.as<HatchData>()) {
    // Each hatch loop and each region ring becomes its own filled outline; holes are not cut out
    // of the outer ones here.
    for (const auto& loop : h->loops) out.push_back({loopPoints(loop, tol), true, true});
  } else if (auto r = e.as<RegionData>()) {
    for (const auto& ring : r->rings) out.push_back({ring, true, true});
  } else if (e.type() == EntityType::Text || e.type() == EntityType::MText) {
    // Text contributes its estimated box from textBox, not glyph shapes.
    out.push_back({textBox(e), true, true});
  } else if (auto m = e.as<MLineData>()) {
    for (auto& line : mlineElementLines(*m)) out.push_back({flat2d(line.points), line.closed, false});
  } else if (auto ins = e.as<InsertData>()) {
    // References expand through insertOutlines at this depth, which adds one level for the block's
    // entities.
    insertOutlines(drawing, *ins, tol, depth, out, blocks);
  }
}

// A two-byte character such as an accented e counts once.
size_t visibleLength(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;  // count UTF-8 characters, not bytes
  return n;
}

}  // namespace

// Only vertex points, without bulges: arcs, circles, splines and the other types give an empty
// list, and a 2-D polyline's vertices take its elevation as z.
geom::Point3dList curveVertices(const Entity& e) {
  geom::Point3dList out;
  if (auto p = e.as<LwPolylineData>()) {
    for (const auto& v : p->vertices) out.push_back(at(v.point, p->elevation));
  } else if (auto p2 = e.as<Polyline2dData>()) {
    for (const auto& v : p2->vertices)
      if (onCurve(v)) out.push_back({v.point.x, v.point.y, p2->elevation});
  } else if (auto p3 = e.as<Polyline3dData>()) {
    for (const auto& v : p3->vertices)
      if (onCurve(v)) out.push_back(v.point);
  } else if (auto l = e.as<LineData>()) {
    out = {l->start, l->end};
  }
  return out;
}

// Types other than the ones below give nothing; each path keeps the entity's own closed flag where
// it has one.
std::optional<CurvePath> curvePath(const Entity& e) {
  CurvePath path;
  if (auto l = e.as<LineData>()) {
    path.vertices = {{l->start, 0.0}, {l->end, 0.0}};
  } else if (auto a = e.as<ArcData>()) {
    // The sweep is wrapped into (0, 2 pi], so equal angles give a full circle, and start 0 with
    // end pi/2 gives pi/2 with the midpoint at pi/4.
    double sweep = a->endAngle - a->startAngle;
    while (sweep <= 0.0) sweep += 2 * M_PI;
    while (sweep > 2 * M_PI) sweep -= 2 * M_PI;
    const Point3d c = a->centre;
    const Point3d s{c.x + a->radius * std::cos(a->startAngle), c.y + a->radius * std::sin(a->startAngle), c.z};
    const Point3d m{c.x + a->radius * std::cos(a->startAngle + sweep / 2), c.y + a->radius * std::sin(a->startAngle + sweep / 2), c.z};
    const Point3d t{c.x + a->radius * std::cos(a->endAngle), c.y + a->radius * std::sin(a->endAngle), c.z};
    // Two halves keep every bulge finite (a full sweep has none).
    path.vertices = {{s, bulgeOfSweep(sweep / 2)}, {m, bulgeOfSweep(sweep / 2)}, {t, 0.0}};
  } else if (auto ci = e.as<CircleData>()) {
    const Point3d c = ci->centre;
    // Two half circles of bulge 1, from angle 0 to pi and back, closed.
    path.vertices = {{{c.x + ci->radius, c.y, c.z}, 1.0}, {{c.x - ci->radius, c.y, c.z}, 1.0}};
    path.closed = true;
  } else if (auto p = e.as<LwPolylineData>()) {
    path = lwPath(*p);
  } else if (auto p2 = e.as<Polyline2dData>()) {
    path.closed = p2->closed;
    for (const auto& v : p2->vertices)
      if (onCurve(v)) path.vertices.push_back({{v.point.x, v.point.y, p2->elevation}, v.bulge});
  } else if (auto p3 = e.as<Polyline3dData>()) {
    path.closed = p3->closed;
    for (const auto& v : p3->vertices)
      if (onCurve(v)) path.vertices.push_back({v.point, 0.0});
  } else if (auto s = e.as<SplineData>()) {
    // The spline is sampled into straight segments; a closed one drops a last sample that repeats
    // the first, since the closed flag already joins them.
    for (const auto& q : evaluateSpline(*s, 16)) path.vertices.push_back({q, 0.0});
    path.closed = s->closed || s->periodic;
    if (path.closed && path.vertices.size() > 1 &&
        geom::length(path.vertices.front().point - path.vertices.back().point) <= geom::kZero)
      path.vertices.pop_back();
  } else if (auto el = e.as<EllipseData>()) {
    // A fine polyline: at most 2 degrees of parameter per chord.
    double sweep = el->endParam - el->startParam;
    while (sweep <= 0.0) sweep += 2 * M_PI;
    while (sweep > 2 * M_PI + 1e-12) sweep -= 2 * M_PI;
    const bool full = sweep >= 2 * M_PI - 1e-9;
    // At least four chords, otherwise one per 2 degrees rounded up: a full ellipse gets 180 chords
    // and a quarter ellipse 45.
    const int n = std::max(4, static_cast<int>(std::ceil(sweep / (M_PI / 90.0))));
    const Point3d c = el->centre, major = el->majorAxis;
    // The major axis's z is not used, and every point takes the centre's z.
    const Point3d minor{-major.y * el->ratio, major.x * el->ratio, 0.0};
    // A full ellipse stops one point short and leaves the join to the closed flag; an arc includes
    // both ends.
    for (int k = 0; k <= (full ? n - 1 : n); ++k) {
      const double t = el->startParam + sweep * k / n;
      path.vertices.push_back({{c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                                c.y + major.y * std::cos(t) + minor.y * std::sin(t), c.z},
                               0.0});
    }
    path.closed = full;
  } else {
    return std::nullopt;
  }
  return path;
}

std::optional<double> curveLength(const Entity& e) {
  auto path = curvePath(e);
  if (!path) return std::nullopt;
  return pathLength(*path);
}

std::optional<Point3d> startPoint(const Entity& e) {
  auto path = curvePath(e);
  if (!path || path->vertices.empty()) return std::nullopt;
  return path->vertices.front().point;
}

std::optional<Point3d> endPoint(const Entity& e) {
  auto path = curvePath(e);
  if (!path || path->vertices.empty()) return std::nullopt;
  // A closed path ends where it starts, so a circle's end point is its first vertex, at angle 0.
  if (path->closed) return path->vertices.front().point;
  return path->vertices.back().point;
}

std::optional<Point3d> pointAtDist(const Entity& e, double dist) {
  auto path = curvePath(e);
  if (!path) return std::nullopt;
  return pointAtDist(*path, dist);
}

std::optional<double> distAtPoint(const Entity& e, Point3d p) {
  auto path = curvePath(e);
  if (!path) return std::nullopt;
  // Projection uses only the point's x and y.
  auto proj = projectOnPath(*path, p.xy());
  if (!proj) return std::nullopt;
  return proj->dist;
}

std::optional<Point3d> closestPointTo(const Entity& e, Point3d p) {
  auto path = curvePath(e);
  if (!path) return std::nullopt;
  auto proj = projectOnPath(*path, p.xy());
  if (!proj) return std::nullopt;
  return proj->point;
}

// The z of a representative point: the first vertex, the start, the centre or the insertion point.
// Ellipses, splines without points and unlisted types give 0.
double elevationOf(const Entity& e) {
  if (auto p = e.as<LwPolylineData>()) return p->elevation;
  if (auto p2 = e.as<Polyline2dData>()) return p2->elevation;
  if (auto p3 = e.as<Polyline3dData>()) return p3->vertices.empty() ? 0.0 : p3->vertices.front().point.z;
  if (auto pt = e.as<PointData>()) return pt->position.z;
  if (auto l = e.as<LineData>()) return l->start.z;
  if (auto a = e.as<ArcData>()) return a->centre.z;
  if (auto c = e.as<CircleData>()) return c->centre.z;
  if (auto h = e.as<HatchData>()) return h->elevation;
  if (auto r = e.as<RegionData>()) return r->elevation;
  if (auto t = e.as<TextData>()) return t->position.z;
  if (auto m = e.as<MTextData>()) return m->position.z;
  if (auto ml = e.as<MLineData>()) return ml->vertices.empty() ? 0.0 : ml->vertices.front().point.z;
  if (auto s = e.as<SplineData>()) {
    // Fit points win over control points when a spline has both.
    if (!s->fitPoints.empty()) return s->fitPoints.front().z;
    if (!s->controlPoints.empty()) return s->controlPoints.front().z;
  }
  if (auto f = e.as<Face3dData>()) return f->corners[0].z;
  if (auto so = e.as<SolidData>()) return so->corners[0].z;
  if (auto i = e.as<InsertData>()) return i->position.z;
  return 0.0;
}

// Lines and points are boxed directly and curves through their paths; the rest are boxed from
// outlines flattened at tolerance 0 and lifted to elevationOf, so a reference to a missing block
// gives nothing.
std::optional<Box3> extents(const Drawing& drawing, const Entity& e) {
  if (auto l = e.as<LineData>()) {
    Box3 b{l->start, l->start};
    b.include(l->end);
    return b;
  }
  if (auto p = e.as<PointData>()) return Box3{p->position, p->position};
  if (auto path = curvePath(e)) return pathExtents(*path);
  std::vector<Outline> outs;
  collectOutlines(drawing, e, 0.0, 0, outs);
  std::optional<Box3> box;
  const double z = elevationOf(e);
  for (const auto& o : outs)
    for (const auto& p : o.points) {
      if (!box) box = Box3{at(p, z), at(p, z)};
      else box->include(at(p, z));
    }
  return box;
}

std::vector<Outline> outlines(const Drawing& drawing, const Entity& e, double tolerance) {
  std::vector<Outline> out;
  collectOutlines(drawing, e, tolerance, 0, out);
  return out;
}

// Braces are dropped, \P starts a line, \~ gives a space, an escaped backslash or brace is kept,
// and codes with a value are skipped up to their ';'. For example {\fArial;A}\PB gives the lines A
// and B.
std::vector<std::string> mtextLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}') continue;
    // A backslash as the last character is kept as text.
    if (c != '\\' || i + 1 >= text.size()) {
      lines.back() += c;
      continue;
    }
    const char code = text[++i];
    switch (code) {
      case 'P': lines.emplace_back(); break;
      case '~': lines.back() += ' '; break;
      case '\\': case '{': case '}': lines.back() += code; break;
      // The underline, overline and strike-out toggles carry no value and leave no text.
      case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
      case 'S': {  // stacked text a^b: shown as a/b
        size_t end = text.find(';', i);
        std::string stack = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        // Both separators become '/', so \S1#2; reads 1/2.
        for (char& s : stack)
          if (s == '^' || s == '#') s = '/';
        lines.back() += stack;
        // The index lands on the ';' so the loop's increment steps past it; with no ';' the rest
        // of the text is taken as the stack.
        i = end == std::string::npos ? text.size() : end;
        break;
      }
      default: {  // \f...; \H...; \C...; and the like carry a value up to ';'
        size_t end = text.find(';', i);
        i = end == std::string::npos ? text.size() : end;
        break;
      }
    }
  }
  return lines;
}

// Returns four corners, counter-clockwise from the lower-left before rotation, taking each
// character as 0.6 of the height wide; types other than text give an empty list.
geom::PointList textBox(const Entity& e) {
  double w = 0.0, h = 0.0, rot = 0.0;
  Point2d anchor;       // where the box's reference corner goes
  Point2d local{0, 0};  // offset of the box's lower-left from the anchor, unrotated
  if (auto t = e.as<TextData>()) {
    h = t->height;
    rot = t->rotation;
    // Height 2, width factor 1 and five characters give a width of 6.
    w = 0.6 * h * t->widthFactor * static_cast<double>(visibleLength(t->text));
    const bool placedByAlignment = t->horizontal != 0 || t->vertical != 0;
    anchor = placedByAlignment ? t->alignment.xy() : t->position.xy();
    if (t->horizontal == 3 || t->horizontal == 5) {
      // Aligned and fit texts run from the position to the alignment point.
      const Point2d d = t->alignment.xy() - t->position.xy();
      w = geom::length(d);
      // A zero distance keeps the text's own rotation and leaves the width 0.
      if (w > 0) rot = std::atan2(d.y, d.x);
      anchor = t->position.xy();
    } else if (t->horizontal == 1 || t->horizontal == 4) {
      local.x = -w / 2;
    } else if (t->horizontal == 2) {
      local.x = -w;
    }
    // Middle (4) centres the box on the anchor both ways and overrides the vertical choice; bottom
    // puts the lower edge 0.3 of the height below the anchor.
    if (t->horizontal == 4) local.y = -h / 2;
    else if (t->vertical == 1) local.y = -0.3 * h;
    else if (t->vertical == 2) local.y = -h / 2;
    else if (t->vertical == 3) local.y = -h;
  } else if (auto m = e.as<MTextData>()) {
    h = m->height;
    rot = m->rotation;
    size_t longest = 0;
    const auto lines = mtextLines(m->text);
    for (const auto& l : lines) longest = std::max(longest, visibleLength(l));
    // A reference width larger than the longest line's estimate sets the width.
    w = std::max(m->width, 0.6 * h * static_cast<double>(longest));
    // mtextLines always returns at least one line, so the count never underflows. Three lines of
    // height 2 at spacing 1 give 2 * (1 + 3.3334), about 8.67.
    const double total = h * (1.0 + 1.6667 * m->lineSpacing * static_cast<double>(lines.size() - 1));
    anchor = m->position.xy();
    // Attachment is clamped to 1..9 and shifted to 0..8: a % 3 picks left, centre or right, and a
    // / 3 picks top, middle or bottom. Attachment 5 puts the lower-left at (-w/2, -total/2) from
    // the position.
    const int a = std::clamp(m->attachment, 1, 9) - 1;
    local.x = (a % 3 == 0) ? 0.0 : (a % 3 == 1) ? -w / 2 : -w;
    local.y = (a / 3 == 0) ? -total : (a / 3 == 1) ? -total / 2 : 0.0;
    h = total;
  } else {
    return {};
  }
  const double c = std::cos(rot), s = std::sin(rot);
  geom::PointList box;
  // Each corner is offset in text coordinates, then rotated about the anchor by rot.
  for (Point2d q : {local, local + Point2d{w, 0}, local + Point2d{w, h}, local + Point2d{0, h}})
    box.push_back({anchor.x + c * q.x - s * q.y, anchor.y + s * q.x + c * q.y});
  return box;
}

}  // namespace cad
