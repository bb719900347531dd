/*
 * Implements the lightweight-polyline width helpers and the entity type queries; the queries
 * switch on the geometry variant's alternative, so they cover just the types named in their cases.
 */
#include "cad/entity.h"

#include <algorithm>
#include <cmath>

namespace cad {

// Widths are compared exactly against the first vertex's start width, so widths 0.5/0.5 and
// 0.5/0.5000001 give nothing rather than 0.5.
std::optional<double> LwPolylineData::constantWidth() const {
  if (vertices.empty()) return std::nullopt;
  const double w = vertices.front().startWidth;
  for (const auto& v : vertices)
    if (v.startWidth != w || v.endWidth != w) return std::nullopt;
  return w;
}

void LwPolylineData::setConstantWidth(double w) {
  defaultWidth = w;
  for (auto& v : vertices) v.startWidth = v.endWidth = w;
}

void LwPolylineData::addVertexAt(size_t index, Point2d p, double bulge, double startWidth, double endWidth) {
  // Each width is resolved on its own: addVertexAt(i, p, 0.0, 2.0, -1.0) gives start 2 and end
  // defaultWidth, and a width of exactly 0 is kept.
  LwVertex v{p, bulge, startWidth < 0.0 ? defaultWidth : startWidth, endWidth < 0.0 ? defaultWidth : endWidth};
  index = std::min(index, vertices.size());
  vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(index), v);
}

std::string_view typeName(EntityType type) {
  switch (type) {
    case EntityType::Point: return "POINT";
    case EntityType::Line: return "LINE";
    case EntityType::Arc: return "ARC";
    case EntityType::Circle: return "CIRCLE";
    case EntityType::LwPolyline: return "LWPOLYLINE";
    // Both old-style polyline kinds map to one name, so the name alone cannot tell a 2-D polyline
    // from a 3-D one.
    case EntityType::Polyline2d:
    case EntityType::Polyline3d: return "POLYLINE";
    case EntityType::Spline: return "SPLINE";
    case EntityType::Face3d: return "3DFACE";
    case EntityType::Solid: return "SOLID";
    case EntityType::Hatch: return "HATCH";
    case EntityType::Region: return "REGION";
    case EntityType::Text: return "TEXT";
    case EntityType::MText: return "MTEXT";
    case EntityType::MLine: return "MLINE";
    case EntityType::Insert: return "INSERT";
    case EntityType::Ellipse: return "ELLIPSE";
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return "";
}

bool isCurve(const Entity& e) {
  switch (e.type()) {
    case EntityType::Line:
    case EntityType::Arc:
    case EntityType::Circle:
    case EntityType::LwPolyline:
    case EntityType::Polyline2d:
    case EntityType::Polyline3d:
    case EntityType::Spline: return true;
    default: return false;
  }
}

bool isClosedCurve(const Entity& e) {
  if (auto p = e.as<LwPolylineData>()) return p->closed;
  if (auto p = e.as<Polyline2dData>()) return p->closed;
  if (auto p = e.as<Polyline3dData>()) return p->closed;
  // A periodic spline counts as closed even without its closed flag; arcs, ellipses, lines and
  // every other type answer false.
  if (auto s = e.as<SplineData>()) return s->closed || s->periodic;
  return e.type() == EntityType::Circle;
}

}  // namespace cad
