// LINE, PLINE, POINT and RECTANG: drawing by hand at the command line, on
// the current layer in the current colour (CECOLOR).
#include <vector>

#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "shell/builtin_commands.h"

namespace shell {

namespace {

// Points from `first` on, each asked with a rubber band from the last, until
// Enter, Close or a cancel; Undo takes the last point back.
struct Path {
  std::vector<geom::Point3d> points;
  bool closed = false;
  bool cancelled = false;
};

Path askPath(const char* first, const char* next, const char* keywords) {
  Path path;
  host::Input a = host::GetPoint(first);
  if (!a.ok()) {
    path.cancelled = a.status == host::InputStatus::Cancel;
    return path;
  }
  path.points.push_back(a.point);
  for (;;) {
    host::Input b = host::GetPoint(next, path.points.back(), 0, keywords);
    if (b.status == host::InputStatus::None) return path;
    if (b.status == host::InputStatus::Cancel) {
      path.cancelled = true;
      return path;
    }
    if (b.status == host::InputStatus::Keyword) {
      if (b.text == "Close" && path.points.size() >= 2) {
        path.closed = true;
        return path;
      }
      if (b.text == "Undo" && path.points.size() > 1) path.points.pop_back();
      else if (b.text == "Undo") host::print("\nAll segments already undone.");
      continue;
    }
    path.points.push_back(b.point);
  }
}

}  // namespace

void lineCommand(CommandLine&) {
  Path p = askPath("\nSpecify first point: ", "\nSpecify next point or [Close/Undo]: ", "Close Undo");
  // A cancel keeps the segments given so far, as the host does.
  const int colour = host::CurrentColour();
  for (size_t i = 0; i + 1 < p.points.size(); ++i) host::CreateLine(p.points[i], p.points[i + 1], colour);
  if (p.closed) host::CreateLine(p.points.back(), p.points.front(), colour);
  host::RefreshDisplay();
}

void plineCommand(CommandLine&) {
  Path p = askPath("\nSpecify start point: ", "\nSpecify next point or [Close/Undo]: ", "Close Undo");
  if (p.cancelled || p.points.size() < 2) return;
  geom::PointList plan;
  for (const geom::Point3d& q : p.points) plan.push_back(q.xy());
  host::CreatePolyline(plan, p.closed, p.points.front().z, host::CurrentColour());
  host::RefreshDisplay();
}

void pointCommand(CommandLine&) {
  host::Input a = host::GetPoint("\nSpecify a point: ");
  if (a.ok()) host::CreatePoint(a.point, host::CurrentColour());
}

void rectangCommand(CommandLine&) {
  host::Input a = host::GetPoint("\nSpecify first corner point: ");
  if (!a.ok()) return;
  host::Input b = host::GetCorner("\nSpecify other corner point: ", a.point);
  if (!b.ok()) return;
  host::RectangleByCommand(a.point.xy(), b.point.xy());
  host::RefreshDisplay();
}

}  // namespace shell
