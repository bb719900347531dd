// torv_joinPolylines: 2-D polylines and lines become lightweight polylines,
// then polylines whose ends meet are joined into one.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "base/format.h"
#include "cleanup/polyline_commands.h"
#include "cleanup/polyline_join.h"
#include "cleanup/utility_selection.h"
#include "host/curve_shapes.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "host/selection.h"

namespace cleanup {

namespace {

using host::ObjectId;

bool isClosedPolyline(const host::Entity& e) {
  if (auto* lw = e.as<host::LwPolylineData>()) return lw->closed;
  if (auto* p2 = e.as<host::Polyline2dData>()) return p2->closed;
  if (auto* p3 = e.as<host::Polyline3dData>()) return p3->closed;
  return false;
}

// `from` with its geometry replaced, ready to be added as a new entity.
host::Entity withGeometry(const host::Entity& from, host::LwPolylineData geometry) {
  // The copy keeps the source's properties; the handle is cleared and the reactors are dropped so
  // it can be appended as a new entity.
  host::Entity e = from;
  e.handle = host::kNullId;
  e.reactors.clear();
  e.geometry = std::move(geometry);
  return e;
}

// Puts `replacement` in the drawing in place of `old`. Nothing changes when
// `old` cannot be erased (a locked layer), so no entity is lost or doubled.
ObjectId replace(ObjectId old, host::Entity replacement) {
  // The writable check comes first, and the new entity is appended before the old one is erased. A
  // failed append therefore leaves the old entity in place.
  if (!host::EntityWritable(old)) return host::kNullId;
  const ObjectId id = host::AppendToModelSpace(std::move(replacement));
  if (id == host::kNullId) return id;
  host::EraseEntity(old);
  return id;
}

host::LwPolylineData fromPolyline2d(const host::Polyline2dData& p) {
  host::LwPolylineData lw;
  for (const host::PolylineVertex& v : p.vertices) {
    // Spline control vertices are skipped. Each vertex's z is dropped, and the polyline's
    // elevation is carried over instead.
    if (v.flags & host::kVertexSplineControl) continue;
    lw.vertices.push_back({v.point.xy(), v.bulge, v.startWidth, v.endWidth});
  }
  lw.elevation = p.elevation;
  return lw;
}

// Joins the lightweight polylines of `list` as far as their ends meet;
// answers how many were joined into others.
int joinAll(std::deque<ObjectId> list) {
  int joined = 0;
  while (list.size() > 1) {
    const ObjectId first = list.front();
    list.pop_front();
    const host::Entity* fe = host::GetEntity(first);
    // A front entity that is missing, not a lightweight polyline, or not writable is dropped
    // without joining.
    if (!fe || !fe->as<host::LwPolylineData>() || !host::EntityWritable(first)) continue;
    host::LwPolylineData path = *fe->as<host::LwPolylineData>();
    int into = 0;
    for (auto it = list.begin(); it != list.end();) {
      const host::Entity* oe = host::GetEntity(*it);
      const host::LwPolylineData* other = oe ? oe->as<host::LwPolylineData>() : nullptr;
      if (other && host::EntityWritable(*it) && joinEnds(path, *other)) {
        host::EraseEntity(*it);
        it = list.erase(it);
        ++into;
      } else {
        ++it;
      }
    }
    if (into > 0) {
      // Only the vertex list is written back to the surviving polyline.
      host::EditEntity(first)->as<host::LwPolylineData>()->vertices = path.vertices;
      joined += into;
      list.push_front(first);
    }
  }
  return joined;
}

}  // namespace

void torv_joinPolylines() {
  printBanner("\nThis command trys to join the polylines(lines) objects as many as possible");
  std::vector<ObjectId> list = selectObjects();
  if (list.empty()) return;
  const int selected = static_cast<int>(list.size());

  bool asked = false, convertLines = false;
  int converted = 0;
  const size_t walked = list.size();
  // The list is walked backwards, so erasing at k does not shift the indices still to be visited.
  // Ids pushed onto the end lie beyond k and are not visited again.
  for (size_t k = walked; k-- > 0;) {
    const ObjectId id = list[k];
    const host::Entity* e = host::GetEntity(id);
    if (!e) continue;
    // Closed polylines are taken out of the join.
    if (isClosedPolyline(*e)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    } else if (const host::Polyline2dData* p2 = e->as<host::Polyline2dData>()) {
      const ObjectId lw = replace(id, withGeometry(*e, fromPolyline2d(*p2)));
      if (lw != host::kNullId) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        list.push_back(lw);
      }
    } else if (const host::LineData* line = e->as<host::LineData>()) {
      // The question is asked once and the answer applies to every line. e and line are looked up
      // again after the prompt instead of being reused.
      if (!asked) {
        asked = true;
        const int answer = host::AskYesNo("Convert Line to Polyline?", true);
        if (answer == host::kIdCancel) return;
        convertLines = answer == host::kIdYes;
        e = host::GetEntity(id);
        line = e->as<host::LineData>();
      }
      // The entity and its end points are copied before the line leaves the list.
      const host::Entity copy = *e;
      const host::LineData ends = *line;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
      // Every line leaves the list. Only a line with equal end heights is converted, with the
      // start z as the elevation, and only the converted ones come back for joining.
      if (convertLines && std::fabs(ends.start.z - ends.end.z) <= geom::kZero) {
        host::LwPolylineData lw;
        lw.vertices = {{ends.start.xy()}, {ends.end.xy()}};
        lw.elevation = ends.start.z;
        const ObjectId made = replace(id, withGeometry(copy, lw));
        if (made != host::kNullId) {
          list.push_back(made);
          ++converted;
        }
      }
    }
  }
  if (converted > 0) host::printf("\n %d Lines are converted to Polylines.", converted);

  if (list.empty()) {
    host::print("\nAll selected polylines are closed");
    return;
  }
  host::HighlightIds(list, true);
  const int answer = host::AskYesNo(base::cformat(" %d objects (in total %d) are not closed polylines!",
                                                  static_cast<int>(list.size()), selected) +
                                        "\n\r Do you want to join these polylines?",
                                    true);
  host::HighlightIds(list, false);
  int joined = 0;
  // Nothing is joined unless the answer is Yes; the count printed is then 0.
  if (answer == host::kIdYes) joined = joinAll(std::deque<ObjectId>(list.begin(), list.end()));
  host::printf("\n %d polylines have been joined", joined);
  pause();
}

}  // namespace cleanup
