// The display: redraws, temporary graphics, erasing with a refresh, the view
// (zoom) and hiding a dialog while a person picks in the drawing.
#pragma once

#include <vector>

#include "cad/drawing.h"
#include "geom/point.h"
#include "host/session.h"

namespace ui {
class Dialog;
}

namespace host {

// Shows the current drawing's changes.
void RefreshDisplay();
// Removes temporary graphics (a redraw), then RefreshDisplay.
void RedrawAndRefresh();
// Erases each id that can be changed (not on a locked layer); refreshes
// when asked.
void EraseEntities(const std::vector<ObjectId>& ids, bool refresh);
// Temporary highlighted vectors between consecutive points (and from the
// last to the first when closed), in user coordinates; then RefreshDisplay.
// Nothing for fewer than 2 points. Gone at the next redraw.
void DrawTempPolyline(const geom::PointList& points, int colour, bool closed);
// hide = true: hides the dialog so the person can pick in the drawing;
// false shows it again.
void ShowDialogForPick(ui::Dialog& dialog, bool hide);

// The view: shows the plan rectangle [lo, hi] (VIEWCTR, VIEWSIZE), the
// drawing's extents (an empty drawing keeps its view), or the view shown
// before the last zoom (false when there is none).
void zoomWindow(cad::Drawing& drawing, geom::Point2d lo, geom::Point2d hi);
void zoomExtents(cad::Drawing& drawing);
bool zoomPrevious(cad::Drawing& drawing);

// The same on the current drawing (the host's "ZOOM" "W" and "ZOOM" "P").
void ZoomWindow(geom::Point2d lo, geom::Point2d hi);
void ZoomExtents();
bool ZoomPrevious();

// The half-size of the pick box in drawing units (PICKBOX pixels at the
// current view's scale).
double pickAperture(const cad::Drawing& drawing);

}  // namespace host
