/*
 * Drives the display through the current I/O channel and keeps zoom history for each drawing.
 * zoomWindow pushes the current VIEWCTR and VIEWSIZE before setting new values, and zoomPrevious
 * pops them back. The capitalised wrappers apply these to the current drawing and then refresh.
 * pickAperture converts PICKBOX pixels to drawing units using the same view variables.
 */
#include "host/display.h"

#include <algorithm>
#include <cmath>

#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/sysvars.h"
#include "io/channel.h"
#include "ui/dialog.h"

namespace host {

namespace {

struct View {
  geom::Point3d centre;
  double height = 0.0;
};
// The views before the last zooms, kept with each drawing (by identity: a
// drawing opened later at the same address starts without any).
struct PreviousViews {
  std::vector<View> views;
};
// The history is session document data keyed by the drawing's document id, so each open drawing
// keeps its own stack.
std::vector<View>& previousViews(const cad::Drawing& d) {
  return currentSession().documentData<PreviousViews>(documentId(d)).views;
}

}  // namespace

void RefreshDisplay() { io::current().refresh(); }

void RedrawAndRefresh() {
  io::current().redraw();
  RefreshDisplay();
}

void EraseEntities(const std::vector<ObjectId>& ids, bool refresh) {
  for (ObjectId id : ids) EraseEntity(id);
  if (refresh) RefreshDisplay();
}

void DrawTempPolyline(const geom::PointList& points, int colour, bool closed) {
  if (points.size() < 2) return;
  // A copy is converted to user coordinates, so the caller's world points stay as they were.
  geom::PointList user = points;
  WcsToUcs(user);
  drawTempVectors(user, colour, closed);
  RefreshDisplay();
}

void ShowDialogForPick(ui::Dialog& dialog, bool hide) { dialog.setHidden(hide); }

void zoomWindow(cad::Drawing& d, geom::Point2d lo, geom::Point2d hi) {
  // Non-finite corners return before anything is pushed, so a refused zoom leaves no entry for
  // zoomPrevious.
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return;
  const geom::Point3d screen = d.vars().getPoint("SCREENSIZE");
  // Screen width over height, or 4:3 when the size is unknown. Example: a window 40 wide and 10
  // high on a 1600x800 screen (aspect 2) gives height max(10, 40/2) = 20, so the whole width fits.
  const double aspect = screen.y > 0 ? screen.x / screen.y : 4.0 / 3.0;
  const double w = std::abs(hi.x - lo.x), h = std::abs(hi.y - lo.y);
  double height = std::max(h, w / aspect);
  // A window with no size, such as lo == hi, gets a view height of 1 rather than zero.
  if (height <= geom::kZero) height = 1.0;
  previousViews(d).push_back({d.vars().getPoint("VIEWCTR"), d.vars().getReal("VIEWSIZE")});
  d.vars().set("VIEWCTR", geom::Point3d{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0.0}, true);
  d.vars().set("VIEWSIZE", height, true);
}

void zoomExtents(cad::Drawing& d) {
  std::optional<cad::Box3> box = d.extents();
  if (!box) return;
  // A small margin so the outermost lines stay inside the view.
  const double mx = (box->max.x - box->min.x) * 0.02, my = (box->max.y - box->min.y) * 0.02;
  // Example: extents from 0 to 100 in x become -2 to 102.
  zoomWindow(d, {box->min.x - mx, box->min.y - my}, {box->max.x + mx, box->max.y + my});
}

bool zoomPrevious(cad::Drawing& d) {
  auto& stack = previousViews(d);
  if (stack.empty()) return false;
  const View v = stack.back();
  stack.pop_back();
  d.vars().set("VIEWCTR", v.centre, true);
  d.vars().set("VIEWSIZE", v.height, true);
  return true;
}

void ZoomWindow(geom::Point2d lo, geom::Point2d hi) {
  zoomWindow(currentDrawing(), lo, hi);
  RefreshDisplay();
}
void ZoomExtents() {
  zoomExtents(currentDrawing());
  RefreshDisplay();
}
bool ZoomPrevious() {
  const bool done = zoomPrevious(currentDrawing());
  // The display is refreshed even when there was no earlier view to restore.
  RefreshDisplay();
  return done;
}

double pickAperture(const cad::Drawing& d) {
  const geom::Point3d screen = d.vars().getPoint("SCREENSIZE");
  const double pixels = std::max(1, d.vars().getInt("PICKBOX"));
  const double height = d.vars().getReal("VIEWSIZE");
  if (screen.y <= 0 || height <= 0) return pixels;
  // Example: PICKBOX 3, VIEWSIZE 200 and a screen 600 pixels high give 3 * 200 / 600 = 1 drawing
  // unit. When the screen or view height is not positive, the raw pixel count is returned instead.
  return pixels * height / screen.y;
}

}  // namespace host
