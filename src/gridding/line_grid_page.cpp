/*
 * Holds what the line pages share: the distance field and its pick, the start and end of a build
 * around the page's own gridding, each line's plan vertices and Save. A build must call
 * startBuild, then selectLines, and end with finishBuild on every path out, because selectLines
 * leaves the dialog hidden and the selection highlighted when it succeeds.
 */
#include "gridding/line_grid_page.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "gridding/linear_influence.h"
#include "gridding/pro_main_tab.h"
#include "host/curve_shapes.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/prompts.h"

namespace gridding {

CLineGridPage::CLineGridPage() : CGridBuildPage(".grd") {}

void CLineGridPage::addDistance(std::string label, std::string pickWhat) {
  pickWhat_ = std::move(pickWhat);
  distanceEdit_ = &addEdit(std::move(label));
  // Reads the field on leaving it so distance_ is current before a build or a refresh.
  distanceEdit_->onFieldLeft = [this] { updateData(true); };
  addButton("Pick a distance").onClick = [this] { pickDistance(); };
}

void CLineGridPage::onInitPage() {
  initLayerList();
  // Shows the page's values, then refreshButtons gives a zero distance its default.
  updateData(false);
  refreshButtons();
}

double CLineGridPage::definitionCellWidth() const {
  const CProMainTab* frame = mainTab();
  // Reads the leading number of the width text, so "12.5 m" gives 12.5.
  return frame ? base::leadingReal(frame->GridDefinition().widthX) : 0.0;
}

void CLineGridPage::refreshButtons() {
  if (distance_ <= geom::kZero) {
    // With no frame the default is 0, which stays 0; startBuild then refuses the build with its
    // distance message.
    distance_ = defaultDistance();
    ui::DataExchange show(false);
    show.real(*distanceEdit_, distance_);
  }
  updateButtons();
}

void CLineGridPage::pickDistance() {
  CProMainTab* frame = mainTab();
  geom::Point3d origin;
  if (frame) {
    const doc::BaseGrid& g = frame->GridDefinition();
    origin = {base::leadingReal(g.originX), base::leadingReal(g.originY), 0.0};
    frame->HideMainDialog();
  }
  // Measured from the grid origin; the flags refuse zero and negative answers.
  const host::Input in = host::GetDist(base::cformat("\nInput %s <%f>: ", pickWhat_.c_str(), distance_), origin,
                                       host::kNoZero | host::kNoNegative | host::k2d);
  if (in.status == host::InputStatus::Ok) {
    // As the host shows it (the drawing's precision), read back as a number.
    distance_ = base::leadingReal(realToText(in.value));
    ui::DataExchange show(false);
    show.real(*distanceEdit_, distance_);
  }
  // Restored on cancel too, so the dialog always comes back.
  if (frame) frame->RestoreMainDialog(true);
}

bool CLineGridPage::startBuild(const char* distanceMessage) {
  if (!updateData(true)) return false;
  if (layers_.empty()) {
    host::messageBox("Select layer name first!!");
    return false;
  }
  if (distance() <= 0.0) {
    host::messageBox(distanceMessage);
    return false;
  }
  // Asked only after every field check has passed, so the person is never asked about a build that
  // could not start.
  if (!confirmRebuild("Grid is not saved yet! Continue to discard and rebuild")) return false;
  CProMainTab* frame = mainTab();
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid initialization error!");
    // A failed grid leaves nothing marked built or saved.
    built_ = saved_ = false;
    refreshButtons();
    return false;
  }
  return true;
}

std::optional<host::SelectionSet> CLineGridPage::selectLines(const char* types, const char* what) {
  CProMainTab* frame = mainTab();
  frame->HideMainDialog();
  const geom::PointList outline = grid_.GridOutline();
  host::DrawTempPolyline(outline, 2, true);
  host::SelectionSet selection;
  const long found = host::SelectEntities(selection, layers_, outline, types);
  host::HighlightSelection(selection, true);
  host::printf("\nTotal number of %s found: %ld in Layers: %s", what, found, layers_.c_str());
  const bool none = found == 0;
  const host::Input answer = host::GetString(none ? "\n <Enter> key to Quit ..." : "\n <Enter> key to continue ...");
  // When there is nothing to grid, Enter only quits.
  if (none || answer.status == host::InputStatus::Cancel) {
    host::HighlightSelection(selection, false);
    host::RedrawAndRefresh();
    finishBuild(false);
    return std::nullopt;
  }
  // The dialog stays hidden and the selection highlighted; the caller unhighlights it and calls
  // finishBuild.
  return selection;
}

void CLineGridPage::finishBuild(bool done) {
  if (CProMainTab* frame = mainTab()) frame->RestoreMainDialog(true);
  built_ = done;
  saved_ = false;
  refreshButtons();
}

geom::PointList CLineGridPage::lineVertices(host::ObjectId id) const {
  // Arcs as chords within a thousandth of a cell of them: closer than any
  // distance the grid can tell apart.
  const double tolerance = 1e-3 * std::min(grid_.CellWidthX(), grid_.CellWidthY());
  const geom::Point3dList shape = host::CurveShape(id, tolerance);
  geom::PointList plan;
  plan.reserve(shape.size() + 1);
  for (const geom::Point3d& p : shape) plan.push_back(p.xy());
  // The first vertex again at the end, so the closing segment is gridded as well.
  if (plan.size() >= 2 && host::IsClosedCurve(id)) plan.push_back(plan.front());
  return distinctVertices(plan);
}

void CLineGridPage::showBox(geom::Point2d lo, geom::Point2d hi) {
  host::DrawTempPolyline({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, 2, true);
}

// ---- Save ----

void CLineGridPage::SaveGrid() {
  // Nothing to save until a build has finished.
  if (!updateData(true) || !built_) return;
  if (!confirmSave()) return;
  // An empty title leaves the grid's own title as it is.
  if (!title_.empty()) grid_.SetTitle(title_);
  // A write that failed has said why; the grid stays unsaved.
  saved_ = grid_.SaveGrd(outputFile_);
  refreshButtons();
}

}  // namespace gridding
