// torv_createPolylineFromObjects: one polyline through the vertices of
// objects picked one after another, each run in the direction that joins it
// to the path by its nearer (or farther) end.
#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "cleanup/polyline_commands.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/prompts.h"
#include "host/sysvars.h"

namespace cleanup {

namespace {

constexpr int kPathColour = 6;

// The points each picked object put on the path, in path order. Reversing
// the path reverses the pieces and their order, so the newest piece is
// always at one end of the path.
struct Piece {
  // Undo uses this pick counter because Reverse changes where a piece sits in the list.
  int order;  // when it was picked
  geom::PointList points;
};

geom::PointList joined(const std::vector<Piece>& pieces) {
  geom::PointList path;
  for (const Piece& p : pieces) path.insert(path.end(), p.points.begin(), p.points.end());
  return path;
}

void showPath(const geom::PointList& path) {
  host::RedrawAndRefresh();
  host::DrawTempPolyline(path, kPathColour, false);
}

}  // namespace

void torv_createPolylineFromObjects() {
  host::print("\nVestrel Modules' Polyline Utility");
  host::print("\nThis command creates a polyline from selected objects");
  // The ELEVATION system variable gives the starting elevation for the new polyline.
  double elevation = host::GetSysVarReal("ELEVATION");
  host::printf("\nCurrent elevation is <%f>", elevation);
  bool nearest = true, close = false;
  std::vector<Piece> pieces;
  int picks = 0;

  // The loop runs until Enter or the Close keyword; Cancel leaves the command without creating
  // anything.
  for (bool picking = true; picking;) {
    const host::EntityPick pick = host::EntSel(
        nearest ? "\n[Elevation/Close/Reverse order/Undo object/to Nearest end/<Select object:>]"
                : "\n[Elevation/Close/Reverse order/Undo object/to Farthest end/<Select object:>]",
        0, "Elevation Reverse Close Nearest Farthest Undo");
    switch (pick.status) {
      case host::InputStatus::Cancel:
        host::RedrawAndRefresh();
        return;
      case host::InputStatus::None:
        picking = false;
        break;
      case host::InputStatus::Ok: {
        if (!pick.picked()) break;  // missed: pick again
        geom::PointList v = host::CurveVertices(pick.id);
        if (v.empty()) {
          host::print("\nThe object has no vertices to add.");
          break;
        }
        // The repeated closing vertex of a closed object is dropped.
        if (v.size() > 1 && geom::distance(v.front(), v.back()) <= geom::kZero) v.pop_back();
        const geom::PointList path = joined(pieces);
        if (!path.empty()) {
          const double toFirst = geom::distance(path.back(), v.front());
          const double toLast = geom::distance(path.back(), v.back());
          // In nearest mode the object is reversed when its first vertex is farther from the
          // path's end than its last. For a path ending at (0,0) and an object from (10,0) to
          // (1,0), 10 > 1, so (1,0) is joined first. Farthest mode does the opposite.
          if (nearest ? toFirst > toLast : toFirst < toLast) std::reverse(v.begin(), v.end());
        }
        // A vertex on the path's last point is not repeated.
        Piece piece{picks++, {}};
        for (geom::Point2d p : v) {
          // Each point is compared with the piece's previous point, or, for the first point, with
          // the path's end. A piece can end up empty and is still pushed, so a later Undo removes
          // it without visibly changing the path.
          const geom::Point2d* last = !piece.points.empty() ? &piece.points.back() : path.empty() ? nullptr : &path.back();
          if (!last || geom::distance(*last, p) > geom::kZero) piece.points.push_back(p);
        }
        pieces.push_back(std::move(piece));
        showPath(joined(pieces));
        break;
      }
      case host::InputStatus::Keyword: {
        const std::string& k = pick.keyword;
        if (k == "Close") {
          close = true;
          picking = false;
        } else if (k == "Elevation") {
          const host::Input in = host::GetReal(base::cformat("\nInput new elevation <%f>:", elevation));
          if (in.status == host::InputStatus::Cancel) {
            host::RedrawAndRefresh();
            return;
          }
          if (in.ok()) elevation = in.value;
        } else if (k == "Reverse") {
          std::reverse(pieces.begin(), pieces.end());
          // Reversing both the piece order and each piece's points reverses the whole joined path.
          for (Piece& p : pieces) std::reverse(p.points.begin(), p.points.end());
          const geom::PointList path = joined(pieces);
          host::printf("\nInput <%d> Points  Reversed!", static_cast<int>(path.size()));
          showPath(path);
        } else if (k == "Farthest" || k == "Nearest") {
          nearest = k == "Nearest";
        } else if (k == "Undo") {
          // The newest piece is found by pick order, not by position, since Reverse may have moved
          // it to the front.
          auto newest = std::max_element(pieces.begin(), pieces.end(),
                                          [](const Piece& a, const Piece& b) { return a.order < b.order; });
          if (newest != pieces.end()) {
            pieces.erase(newest);
            showPath(joined(pieces));
          }
        } else {
          host::printf("\nUnknown Key Word <%s>", k.c_str());
        }
        break;
      }
    }
  }
  host::RedrawAndRefresh();
  const geom::PointList path = joined(pieces);
  // A polyline is created only when there are at least two points.
  if (path.size() > 1) host::CreatePolyline(path, close, elevation, 256);
}

}  // namespace cleanup
