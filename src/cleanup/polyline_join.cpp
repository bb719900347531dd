#include "cleanup/polyline_join.h"

#include <algorithm>

namespace cleanup {

namespace {

bool meet(geom::Point2d a, geom::Point2d b) { return geom::distance(a, b) <= geom::kZero; }

// `tail` appended after `head`, whose last vertex is tail's first: that
// vertex takes tail's bulge and widths (the segment leaving it is tail's).
std::vector<host::LwVertex> chained(const std::vector<host::LwVertex>& head, const std::vector<host::LwVertex>& tail) {
  std::vector<host::LwVertex> out = head;
  out.back().bulge = tail.front().bulge;
  out.back().startWidth = tail.front().startWidth;
  out.back().endWidth = tail.front().endWidth;
  out.insert(out.end(), tail.begin() + 1, tail.end());
  return out;
}

}  // namespace

host::LwPolylineData reversed(const host::LwPolylineData& p) {
  host::LwPolylineData r = p;
  const size_t n = p.vertices.size();
  for (size_t k = 0; k < n; ++k) {
    host::LwVertex v = p.vertices[n - 1 - k];
    // Segment k of the reversed path is segment n-2-k of the original, run
    // the other way; the last vertex keeps no segment (open path).
    if (k + 1 < n) {
      const host::LwVertex& from = p.vertices[n - 2 - k];
      v.bulge = -from.bulge;
      v.startWidth = from.endWidth;
      v.endWidth = from.startWidth;
    } else {
      v.bulge = 0.0;
      v.startWidth = v.endWidth = 0.0;
    }
    r.vertices[k] = v;
  }
  return r;
}

bool joinEnds(host::LwPolylineData& first, const host::LwPolylineData& other) {
  if (first.closed || other.closed || first.vertices.empty() || other.vertices.empty()) return false;
  const geom::Point2d fs = first.vertices.front().point, fe = first.vertices.back().point;
  const geom::Point2d os = other.vertices.front().point, oe = other.vertices.back().point;
  if (meet(fe, os)) {
    first.vertices = chained(first.vertices, other.vertices);
  } else if (meet(fe, oe)) {
    first.vertices = chained(first.vertices, reversed(other).vertices);
  } else if (meet(fs, oe)) {
    first.vertices = chained(other.vertices, first.vertices);
  } else if (meet(fs, os)) {
    first.vertices = chained(reversed(other).vertices, first.vertices);
  } else {
    return false;
  }
  return true;
}

}  // namespace cleanup
