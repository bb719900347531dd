/*
 * Builds a multiline's geometry for each vertex from input points and a style, then turns it back
 * into one polyline per element. setMlineVertices computes each vertex's segment direction, its
 * miter and the element parameters, which hold the distance along the miter to each element line.
 * mlineElementLines reads the first parameter of each element to place its points.
 */
#include "cad/mline.h"

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

using geom::Point2d;
using geom::Point3d;

Point2d unit(Point2d v) {
  const double l = geom::length(v);
  // A zero-length vector gets the x axis, so the normals and divisions that follow stay defined.
  return l > 0.0 ? v * (1.0 / l) : Point2d{1.0, 0.0};
}
Point2d leftNormal(Point2d d) { return {-d.y, d.x}; }

}  // namespace

void setMlineVertices(MLineData& ml, const MlineStyle& style, const geom::Point3dList& input) {
  geom::Point3dList pts;
  // A point closer in plan than geom::kZero to the last kept point is dropped, so no segment has
  // zero length.
  for (const auto& p : input)
    if (pts.empty() || geom::distance(p.xy(), pts.back().xy()) > geom::kZero) pts.push_back(p);
  ml.style = style.name;
  ml.elementCount = static_cast<int>(style.elements.size());
  ml.vertices.clear();
  const size_t n = pts.size();
  if (n == 0) return;

  // Offsets of the elements from the vertex line after justification.
  double hi = 0.0, lo = 0.0;
  for (size_t k = 0; k < style.elements.size(); ++k) {
    hi = k == 0 ? style.elements[k].offset : std::max(hi, style.elements[k].offset);
    lo = k == 0 ? style.elements[k].offset : std::min(lo, style.elements[k].offset);
  }
  // Top puts the highest element on the vertex line and Bottom the lowest; e.g. offsets 0.5 and
  // -0.5 under Top both shift by -0.5, to 0 and -1.
  const double shift = ml.justification == MlineJustification::Top      ? -hi
                       : ml.justification == MlineJustification::Bottom ? -lo
                                                                         : 0.0;
  // Segment directions; the last vertex of an open multiline repeats the
  // direction of the segment before it.
  std::vector<Point2d> dir(n);
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n) dir[i] = unit(pts[i + 1].xy() - pts[i].xy());
    else if (ml.closed && n > 1) dir[i] = unit(pts[0].xy() - pts[i].xy());
    else dir[i] = i > 0 ? dir[i - 1] : Point2d{1.0, 0.0};
  }
  for (size_t i = 0; i < n; ++i) {
    MlineVertex v;
    v.point = pts[i];
    const Point2d out = dir[i];
    const bool hasIn = i > 0 || (ml.closed && n > 1);
    const Point2d in = i > 0 ? dir[i - 1] : dir[n - 1];
    Point2d miter = leftNormal(out);
    // Interior vertices, and every vertex of a closed multiline, bisect the two segment normals;
    // an open end keeps the normal of its only segment.
    if (hasIn && (i + 1 < n || ml.closed)) {
      const Point2d sum = leftNormal(in) + leftNormal(out);
      if (geom::length(sum) > 1e-9) miter = unit(sum);
    } else if (hasIn) {
      miter = leftNormal(in);
    }
    v.direction = {out.x, out.y, 0.0};
    v.miter = {miter.x, miter.y, 0.0};
    // Distance along the miter to reach an element's offset line.
    double cosine = geom::dot(miter, leftNormal(out));
    // The clamp stops a near-reversal from dividing by zero.
    if (std::fabs(cosine) < 1e-6) cosine = cosine < 0 ? -1e-6 : 1e-6;
    for (const auto& e : style.elements) {
      const double offset = (e.offset + shift) * ml.scale;
      // Dividing by the cosine lengthens the miter so each element keeps its full offset from both
      // segments; e.g. at a 90-degree corner the cosine is about 0.707, so offset 1 becomes about
      // 1.414.
      v.elementParams.push_back({offset / cosine, 0.0});
      v.fillParams.push_back({});
    }
    ml.vertices.push_back(std::move(v));
  }
}

std::vector<MlineElementLine> mlineElementLines(const MLineData& ml) {
  std::vector<MlineElementLine> out;
  size_t elements = 0;
  for (const auto& v : ml.vertices) elements = std::max(elements, v.elementParams.size());
  for (size_t k = 0; k < elements; ++k) {
    MlineElementLine line;
    line.closed = ml.closed;
    for (const auto& v : ml.vertices) {
      const double t = k < v.elementParams.size() && !v.elementParams[k].empty() ? v.elementParams[k][0] : 0.0;
      line.points.push_back(v.point + v.miter * t);
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace cad
