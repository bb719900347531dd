/*
 * Finds closed areas from a drawing's curves in plan. boundaryAround intersects every visible
 * closed curve that holds the point, subtracts the closed curves that reach into that area without
 * holding it, and returns the outer ring of the piece that holds the point. closedLoops turns
 * closed curves, and chains of open curves whose ends meet, into point rings. Both read curves
 * through flat, so arcs are already chords by the time any ring is compared.
 */
#include "host/boundary.h"

#include "cad/geometry.h"
#include "geom/boost_polygon.h"
#include "geom/polygon.h"

namespace host {

namespace {

namespace bg = boost::geometry;
using geom::bgx::toPolygon;
using BPoint = geom::bgx::Point;
using BPolygon = geom::bgx::Polygon;
using BMulti = geom::bgx::MultiPolygon;

// Two ends closer than this count as one point, both when one open curve closes on itself and when
// pieces are chained.
constexpr double kJoin = 1e-6;

// The points along a curve (arcs as chords).
geom::PointList flat(const cad::Entity& e, bool& closed) {
  geom::PointList out;
  std::optional<cad::CurvePath> path = cad::curvePath(e);
  if (!path) return out;
  // closed is written only when the entity has a curve path; callers set it to false first, so a
  // non-curve gives an empty list and false.
  closed = path->closed;
  for (const geom::Point3d& p : cad::flattenPath(*path, 0.0)) out.push_back(p.xy());
  return out;
}

bool visible(const cad::Drawing& d, const cad::Entity& e) {
  const cad::Layer* l = d.layerOf(e);
  // An entity with no layer record counts as visible; otherwise its layer must be on and not
  // frozen.
  return !l || (l->on && !l->frozen);
}

}  // namespace

geom::PointList boundaryAround(const cad::Drawing& drawing, geom::Point2d point) {
  try {
    std::optional<BMulti> face;
    std::vector<BPolygon> others;
    // Only entities whose extents meet the point itself are candidates, and intersecting them
    // shrinks face to the area inside all of them.
    for (cad::Handle h : drawing.query(point, point)) {
      const cad::Entity* e = drawing.find(h);
      if (!e || !visible(drawing, *e) || !cad::isClosedCurve(*e)) continue;
      bool closed = false;
      geom::PointList ring = flat(*e, closed);
      // Rings with fewer than three points or near-zero area are skipped so the boolean operations
      // never see a degenerate polygon.
      if (ring.size() < 3 || std::abs(geom::signedArea(ring)) < geom::kZero) continue;
      if (!geom::PointInPolygon(point, ring)) continue;
      BPolygon poly = toPolygon(ring);
      if (!face) {
        face = BMulti{poly};
      } else {
        BMulti cut;
        // The intersection may split into several pieces or become empty; an empty result ends the
        // search at the check below.
        bg::intersection(*face, poly, cut);
        face = std::move(cut);
      }
    }
    if (!face || face->empty()) return {};
    // Closed curves that do not hold the point but reach into the area cut it.
    bg::model::box<BPoint> box;
    bg::envelope(*face, box);
    for (cad::Handle h : drawing.query({box.min_corner().x(), box.min_corner().y()},
                                       {box.max_corner().x(), box.max_corner().y()})) {
      const cad::Entity* e = drawing.find(h);
      if (!e || !visible(drawing, *e) || !cad::isClosedCurve(*e)) continue;
      bool closed = false;
      geom::PointList ring = flat(*e, closed);
      // Curves holding the point were already intersected in; only those that do not hold it are
      // subtracted, and one lying wholly outside face leaves it unchanged.
      if (ring.size() < 3 || geom::PointInPolygon(point, ring)) continue;
      BMulti rest;
      bg::difference(*face, toPolygon(ring), rest);
      face = std::move(rest);
    }
    // When the pieces that remain do not include one holding the point, the loop falls through and
    // the answer is empty.
    for (const BPolygon& piece : *face) {
      geom::PointList outer = geom::bgx::outerRing(piece);
      if (outer.size() >= 3 && geom::PointInPolygon(point, outer)) return outer;
    }
  } catch (const std::exception&) {
    // A degenerate outline the boolean operations refuse: no boundary.
  }
  return {};
}

std::vector<geom::PointList> closedLoops(const cad::Drawing& drawing, const std::vector<cad::Handle>& curves) {
  std::vector<geom::PointList> loops;
  std::vector<geom::PointList> open;
  for (cad::Handle h : curves) {
    const cad::Entity* e = drawing.find(h);
    if (!e || !cad::isCurve(*e)) continue;
    bool closed = false;
    geom::PointList pts = flat(*e, closed);
    if (pts.size() < 2) continue;
    // A curve not flagged closed, whose ends meet within kJoin, is taken as closed and its
    // repeated last point dropped. For example, a polyline (0,0),(1,0),(1,1),(0,0) becomes a
    // three-point loop.
    if (closed || (pts.size() > 2 && geom::distance(pts.front(), pts.back()) <= kJoin)) {
      if (!closed) pts.pop_back();
      if (pts.size() >= 3) loops.push_back(std::move(pts));
    } else {
      open.push_back(std::move(pts));
    }
  }
  // Chains the open pieces end to end; a chain that comes back to its start is a loop.
  std::vector<bool> used(open.size(), false);
  for (size_t i = 0; i < open.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    geom::PointList chain = open[i];
    bool grew = true;
    // Each pass appends the first unused piece whose start or end meets the chain's tail,
    // reversing it when it meets by its end. Passes stop when the chain closes or nothing
    // attaches. Pieces that meet only the chain's head are never joined.
    while (grew && geom::distance(chain.front(), chain.back()) > kJoin) {
      grew = false;
      for (size_t j = 0; j < open.size(); ++j) {
        if (used[j]) continue;
        const geom::PointList& p = open[j];
        if (geom::distance(chain.back(), p.front()) <= kJoin) {
          // The piece's first point equals the chain's tail, so it is skipped to avoid a duplicate
          // vertex.
          chain.insert(chain.end(), p.begin() + 1, p.end());
        } else if (geom::distance(chain.back(), p.back()) <= kJoin) {
          chain.insert(chain.end(), p.rbegin() + 1, p.rend());
        } else {
          continue;
        }
        used[j] = true;
        grew = true;
        break;
      }
    }
    // A closed chain repeats its start, so it needs more than three points. For example, three
    // two-point segments forming a triangle chain to 4 points, which become 3 after the pop.
    if (chain.size() > 3 && geom::distance(chain.front(), chain.back()) <= kJoin) {
      chain.pop_back();
      loops.push_back(std::move(chain));
    }
  }
  return loops;
}

}  // namespace host
