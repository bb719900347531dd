// torv_checkClosedPolylines, torv_checkOverlaps, torv_checkDuplicates and
// torv_checkContours.
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "cleanup/indexed_pairs.h"
#include "cleanup/pair_checks.h"
#include "cleanup/polyline_commands.h"
#include "cleanup/utility_selection.h"
#include "host/curve_shapes.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"

namespace cleanup {

namespace {

using host::ObjectId;

// The colour passed to DrawTempPolyline for the outlines that a check found.
constexpr int kOutlineColour = 6;

int count(const std::vector<ObjectId>& ids) { return static_cast<int>(ids.size()); }

geom::PointList planShape(ObjectId id) {
  geom::PointList out;
  // The z of each shape point is dropped.
  for (const geom::Point3d& p : host::CurveShape(id)) out.push_back(p.xy());
  return out;
}

// Whether the entity is a lightweight, 2-D or 3-D polyline, and whether it
// is closed.
bool isPolyline(const host::Entity& e, bool& closed) {
  // closed is written only when the function returns true.
  if (auto* lw = e.as<host::LwPolylineData>()) closed = lw->closed;
  else if (auto* p2 = e.as<host::Polyline2dData>()) closed = p2->closed;
  else if (auto* p3 = e.as<host::Polyline3dData>()) closed = p3->closed;
  else return false;
  return true;
}

// Closes a polyline. A last vertex that repeats the first is dropped, so
// the closed outline has no segment of zero length. False when the
// polyline has fewer than 3 distinct vertices (nothing to close) or cannot
// be changed.
template <class Vertices>
bool closeVertices(Vertices& v) {
  // Trailing vertices equal to the first are popped one by one. Then each run of consecutive equal
  // vertices counts once: A,B,C,A becomes A,B,C with 3 distinct vertices (true), while A,B,A
  // becomes A,B with 2 (false).
  auto same = [](const auto& a, const auto& b) { return geom::distance(a.point, b.point) <= geom::kZero; };
  while (v.size() > 1 && same(v.front(), v.back())) v.pop_back();
  size_t distinct = v.empty() ? 0 : 1;
  for (size_t k = 1; k < v.size(); ++k) distinct += same(v[k - 1], v[k]) ? 0 : 1;
  return distinct >= 3;
}

bool closePolyline(ObjectId id) {
  host::Entity* e = host::EditEntity(id);
  if (!e) return false;
  // The work is done on a copy, so a false result leaves the drawing's entity unchanged even
  // though closeVertices has already dropped vertices and closed has been set.
  host::Entity copy = *e;
  bool ok = false;
  if (auto* lw = copy.as<host::LwPolylineData>()) ok = closeVertices(lw->vertices), lw->closed = true;
  else if (auto* p2 = copy.as<host::Polyline2dData>()) ok = closeVertices(p2->vertices), p2->closed = true;
  else if (auto* p3 = copy.as<host::Polyline3dData>()) ok = closeVertices(p3->vertices), p3->closed = true;
  if (ok) *e = std::move(copy);
  return ok;
}

// The closed curves among the ids, with their plan outlines.
void closedCurves(const std::vector<ObjectId>& ids, std::vector<ObjectId>& closed,
                  std::vector<geom::PointList>& shapes) {
  // closed and shapes are filled together, so an index means the same curve in both.
  for (ObjectId id : ids)
    if (host::IsClosedCurve(id)) {
      closed.push_back(id);
      shapes.push_back(planShape(id));
    }
}

// The scan's step: moves the progress meter and answers false once the
// person pressed the break key.
ScanStep meterStep() {
  return [](size_t i) {
    // The index i is the progress position, matching the 0..count range given to progressStart.
    host::progressPosition(static_cast<int>(i));
    return !host::userBreak();
  };
}

std::vector<ObjectId> pick(const std::vector<ObjectId>& ids, const std::vector<size_t>& which) {
  std::vector<ObjectId> out;
  // Every index in which must be within ids.
  for (size_t k : which) out.push_back(ids[k]);
  return out;
}

void drawOutlines(const std::vector<geom::PointList>& shapes, const std::vector<size_t>& which) {
  // An index listed more than once is drawn again.
  for (size_t k : which) host::DrawTempPolyline(shapes[k], kOutlineColour, true);
}

void reportScanEnd(bool stopped, size_t selfCrossing) {
  if (stopped) host::print("\nThe check was stopped by the user: what was found so far follows.");
  if (selfCrossing > 0)
    host::printf("\n%d polylines cross themselves and were not checked.", static_cast<int>(selfCrossing));
}

// The closed curves to check, after the count and the pause; false when
// there is nothing to do or the person cancelled.
bool closedCurvesToCheck(std::vector<ObjectId>& closed, std::vector<geom::PointList>& shapes) {
  const std::vector<ObjectId> ids = selectObjects();
  if (ids.empty()) return false;
  closedCurves(ids, closed, shapes);
  host::printf("\n %d objects (Total %d) are closed polylines and will being cross checked!", count(closed),
               count(ids));
  // The pause's answer decides whether the check goes on.
  return pause();
}

}  // namespace

void torv_checkClosedPolylines() {
  printBanner("\nThis command checks non-closed polylines and trys to make them closed.");
  const std::vector<ObjectId> ids = selectObjects();
  if (ids.empty()) return;
  std::vector<ObjectId> open;
  for (ObjectId id : ids) {
    bool closed = false;
    // Only lightweight, 2-D and 3-D polylines are considered; other selected entities are ignored.
    if (const host::Entity* e = host::GetEntity(id); e && isPolyline(*e, closed) && !closed) open.push_back(id);
  }
  if (open.empty()) {
    host::print("\nAll selected polylines are closed");
    return;
  }
  host::HighlightIds(open, true);
  const int answer = host::AskYesNo(base::cformat(" %d objects (in total %d) are not closed polylines!", count(open),
                                                  count(ids)) +
                                        "\n\r Do you want to close these polylines?",
                                    true);
  if (answer == host::kIdYes) {
    int made = 0, tooFew = 0, locked = 0;
    for (ObjectId id : open) {
      // Locked entities are counted before any attempt is made. Any false from closePolyline,
      // including an entity that cannot be opened for editing, counts as too few vertices.
      if (!host::EntityWritable(id)) ++locked;
      else if (closePolyline(id)) ++made;
      else ++tooFew;
    }
    host::printf("\n%d polylines are made closed", made);
    if (tooFew > 0) host::printf("\n%d polylines have fewer than 3 distinct vertices and stay open.", tooFew);
    if (locked > 0) host::printf("\n%d polylines on locked layers stay open.", locked);
  }
  host::HighlightIds(open, false);
}

void torv_checkOverlaps() {
  printBanner("\nThis command check all selected objects and find overlaped close polylines.");
  std::vector<ObjectId> closed;
  std::vector<geom::PointList> shapes;
  if (!closedCurvesToCheck(closed, shapes)) return;
  host::print("\n Processing polylines, please waiting...");
  host::progressStart("Progressing", 0, count(closed));
  // The candidate function holds a reference to shapes, so shapes must outlive this call.
  const OverlapFindings found = findOverlaps(shapes, indexedPairs(closed, shapes), meterStep());
  host::progressRestore();
  drawOutlines(shapes, found.outlines);
  reportScanEnd(found.stopped, found.unchecked.size());
  if (found.overlapped.empty()) {
    host::print("\nNo polylines overlapped!");
    host::RedrawAndRefresh();
    return;
  }
  // found.overlapped holds indices into closed, which pick turns back into ids.
  const std::vector<ObjectId> overlapped = pick(closed, found.overlapped);
  host::printf("\n%d polylines may overlapped!", count(overlapped));
  host::HighlightIds(overlapped, true);
  // The pause keeps the highlighting on screen until the user goes on.
  pause();
  host::HighlightIds(overlapped, false);
  host::RedrawAndRefresh();
}

void torv_checkDuplicates() {
  printBanner("\nThis command check all selected objects and find duplicated close polylines.");
  std::vector<ObjectId> closed;
  std::vector<geom::PointList> shapes;
  if (!closedCurvesToCheck(closed, shapes)) return;
  host::progressStart("Finding overlapped polylines", 0, count(closed));
  const DuplicateFindings found = findDuplicates(shapes, indexedPairs(closed, shapes), meterStep());
  host::progressRestore();
  drawOutlines(shapes, found.outlines);
  reportScanEnd(found.stopped, found.unchecked.size());
  // References and duplicates are always recorded together, so an empty references list means
  // there are no duplicates.
  if (found.references.empty()) {
    host::print("\nNo polylines are duplicated!");
    host::RedrawAndRefresh();
    return;
  }
  const std::vector<ObjectId> references = pick(closed, found.references);
  const std::vector<ObjectId> duplicates = pick(closed, found.duplicates);
  host::printf("\n%d polylines may duplicated!", count(duplicates));
  host::HighlightIds(references, true);
  const host::Input option =
      host::GetKword("\n Enter an Option[Move to working layer/Delete/<Do nothing> ]:", "Move Delete");
  // Any other input, including no input, leaves the duplicates as they are; only the references
  // stay highlighted until the end.
  if (option.status == host::InputStatus::Keyword && (option.text == "Move" || option.text == "Delete")) {
    const bool move = option.text == "Move";
    // The working layer is ensured before any entity is moved onto it.
    if (move) host::EnsureWorkingLayer();
    int changed = 0, locked = 0;
    for (ObjectId id : duplicates) {
      if (!host::EntityWritable(id)) {
        ++locked;
      } else if (move) {
        host::Entity* e = host::EditEntity(id);
        e->layer = host::kWorkingLayer;
        ++changed;
      } else {
        // An erase that fails is not counted.
        changed += host::EraseEntity(id) ? 1 : 0;
      }
    }
    host::printf(move ? "\n%d duplicate polyline are moved to layer." : "\n%d duplicate polyline are removed.",
                 changed);
    if (locked > 0) host::printf("\n%d duplicates on locked layers are left as they are.", locked);
  }
  host::HighlightIds(references, false);
  host::RedrawAndRefresh();
}

void torv_checkContours() {
  printBanner("\nThis module checks the intersection or specified elevation of contour lines!");
  // A number selects elevation mode. The keyword or a plain Enter selects the intersection check,
  // and any other status ends the command.
  const host::Input mode = host::GetReal("\n<Intersection>/[Input the elevation value]:<I>", 0, "Intersection");
  bool byElevation = false;
  double value = 0.0;
  if (mode.status == host::InputStatus::Ok) {
    byElevation = true;
    value = mode.value;
    host::printf("\nSelect objects to check value %f :", value);
  } else if (mode.status == host::InputStatus::Keyword || mode.status == host::InputStatus::None) {
    host::print("\nSelect objects to check intersection:");
  } else {
    return;
  }
  host::print("\nSelect objects to check:");
  const std::vector<ObjectId> ids = selectObjects();
  if (ids.empty()) return;

  if (byElevation) {
    std::vector<ObjectId> matches;
    for (ObjectId id : ids) {
      const geom::Point3dList v = host::CurveVertices3d(id);
      // A curve's elevation is taken from the z of its first vertex, within kZero of the value.
      if (!v.empty() && std::fabs(v.front().z - value) < geom::kZero) matches.push_back(id);
    }
    host::printf("\n %d in %d contours have elevation of %f", count(matches), count(ids), value);
    host::HighlightIds(matches, true);
    // The matches are left highlighted when the command returns.
    return;
  }

  std::vector<ContourLine> lines;
  std::vector<geom::PointList> shapes;
  // Every id gets a line and a shape, even when it has no vertices (an empty path). This keeps
  // ids, lines and shapes index-aligned; findCrossingContours skips the empty paths.
  for (ObjectId id : ids) {
    ContourLine line;
    const geom::Point3dList v = host::CurveVertices3d(id);
    if (!v.empty()) {
      line.elevation = v.front().z;
      line.path = planShape(id);
      line.closed = host::IsClosedCurve(id);
    }
    shapes.push_back(line.path);
    lines.push_back(std::move(line));
  }
  host::progressStart("Check through contours...", 0, count(ids));
  const ContourFindings found = findCrossingContours(lines, indexedPairs(ids, shapes), meterStep());
  host::progressRestore();
  // No count of self-crossing lines is reported, because contours are not prepared as polygons.
  reportScanEnd(found.stopped, 0);
  const std::vector<ObjectId> crossing = pick(ids, found.crossing);
  host::printf("\n %d in %d contours may intersected!", count(crossing), count(ids));
  host::HighlightIds(crossing, true);
}

}  // namespace cleanup
