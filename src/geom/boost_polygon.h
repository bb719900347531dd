// Polygons in Boost.Geometry's types, for the code that hands area work
// (booleans, buffers) to it: counter-clockwise open rings of plane points.
#pragma once

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "geom/point.h"

namespace geom::bgx {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point, false, false>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;

// The polygon through `ring` (either vertex order), turned counter-clockwise.
inline Polygon toPolygon(const PointList& ring) {
  Polygon poly;
  for (Point2d p : ring) poly.outer().push_back({p.x, p.y});
  bg::correct(poly);
  return poly;
}

// The outer ring of `poly`, without a repeated first point.
inline PointList outerRing(const Polygon& poly) {
  PointList out;
  for (const Point& p : poly.outer()) out.push_back({p.x(), p.y()});
  if (out.size() > 1 && out.front() == out.back()) out.pop_back();
  return out;
}

}  // namespace geom::bgx
