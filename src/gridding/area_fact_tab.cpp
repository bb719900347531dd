/*
 * Builds, checks, hand-edits and saves the page's two-valued area-factor grid. The flags built_,
 * modified_ and saved_ decide which buttons work and whether the main dialog's OK is enabled: a
 * build or a cell change clears saved_, and a good save clears modified_. A build takes the grid
 * definition from the main dialog and gathers the working layer's boundaries. It keeps those that
 * share area with the grid, asks to go on, then fills the cells through buildAreaCells. A check
 * runs the same filtering on a throwaway grid.
 */
#include "gridding/area_fact_tab.h"

#include <algorithm>

#include "base/format.h"
#include "gridding/pro_main_tab.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "plot/grid_plot.h"

namespace gridding {


// ---- The page ----

CAreaFactTab::CAreaFactTab() : CGridBuildPage(".grd") {
  addOutputFile("Output File (.grd) :");
  descriptionEdit_ = &addEdit("Grid Description");
  insideEdit_ = &addEdit("Inside Boundary:");
  outsideEdit_ = &addEdit("Outside Boundary:");
  algorithmRadio_ = &addRadioGroup("Algorithm", {"Middle Point", "Area Based"}, algorithm_);
  // The minimum-area field is enabled only for the area-based choice.
  algorithmRadio_->onClick = [this] { algorithmChosen(); };
  minAreaEdit_ = &addEdit("Min. Area Inside (%):");
  removeCheck_ = &addCheckBox("Remove Boundaries");
  addButton("< Check Boundaries").onClick = [this] { CheckBoundaries(); };
  addBuildButtons();
  addButton("< Change Cells").onClick = [this] { ChangeCells(); };
  // The built grid is drawn as a mine plan.
  drawButton_->onClick = [this] { DrawMinePlan(); };
}

void CAreaFactTab::onInitPage() {
  updateData(false);
  // The field's enabled state must follow the stored algorithm before the page shows.
  minAreaEdit_->enabled = algorithm_ == kAreaBased;
  refreshButtons();
}

void CAreaFactTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*descriptionEdit_, description_);
  dx.integer(*insideEdit_, inside_);
  // Inside and outside factors must be 0..100, and the minimum area share 1..100 percent.
  dx.rangeInt(*insideEdit_, inside_, 0, 100);
  dx.integer(*outsideEdit_, outside_);
  dx.rangeInt(*outsideEdit_, outside_, 0, 100);
  dx.index(*algorithmRadio_, algorithm_);
  dx.integer(*minAreaEdit_, minArea_);
  dx.rangeInt(*minAreaEdit_, minArea_, 1, 100);
  dx.check(*removeCheck_, removeBoundaries_);
}

void CAreaFactTab::algorithmChosen() {
  algorithm_ = algorithmRadio_->curSel();
  minAreaEdit_->enabled = algorithm_ == kAreaBased;
  // Focus moves to the minimum area so it can be set at once.
  if (algorithm_ == kAreaBased) gotoControl(*minAreaEdit_);
}

void CAreaFactTab::refreshButtons() {
  // unsaved means a built or hand-changed grid not yet written. While it holds, OK stays disabled,
  // so the dialog cannot close with OK and drop the grid.
  const bool unsaved = (built_ || modified_) && !saved_;
  drawButton_->enabled = built_;
  saveButton_->enabled = unsaved;
  if (CProMainTab* frame = mainTab()) frame->EnableOk(!unsaved);
}

// Cancel offers to save an unsaved grid; any answer but Yes drops it.
void CAreaFactTab::onMainDialogCancel() {
  if ((built_ || modified_) && !saved_ &&
      host::messageBox("The Grid is not saved! Save it?", host::Buttons::YesNo) == host::kIdYes)
    SaveGrid();
}

// ---- Build ----

void CAreaFactTab::BuildGrid() {
  // A rebuild replaces the current cells, so an unsaved grid needs OK before going on.
  if ((built_ || modified_) && !saved_ &&
      host::messageBox("Modified Grid is not saved yet! continue to rebuild", host::Buttons::OkCancel) != host::kIdOk)
    return;
  const bool ok = buildFromBoundaries();
  // built_ follows the outcome, and saved_ is cleared either way. Only a successful build clears
  // modified_, since its cells replace the hand edits.
  built_ = ok;
  saved_ = false;
  if (ok) modified_ = false;
  refreshButtons();
  if (ok && grid_.IsDefined()) DrawMinePlan();
}

bool CAreaFactTab::buildFromBoundaries() {
  if (!updateData(true)) return false;
  // Equal factors would give a grid holding a single value, so the build refuses them.
  if (inside_ == outside_) {
    host::messageBox("Error: Inside boundary factor is equal to outside factor!");
    gotoControl(*outsideEdit_);
    return false;
  }
  CProMainTab* frame = mainTab();
  // grid_ takes the main dialog's definition here, before any boundary is read.
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid definition error!");
    return false;
  }
  BoundarySet boundaries = collectBoundaries(host::kWorkingLayer);
  if (boundaries.size() == 0) {
    host::messageBox(base::cformat("No boundary objects were in Layer < %s > !", host::kWorkingLayer));
    return false;
  }

  frame->HideMainDialog();
  // The threshold is 0.5 for Middle Point. Otherwise it is the cell area times minArea_ percent;
  // for example, 10 x 10 cells at 50 % give 50.
  const double threshold = coverThreshold(grid_, algorithm_, minArea_);
  host::DrawTempPolyline(grid_.GridOutline(), 6, true);
  host::print("\nFilter out the objects outside the grid...");
  const size_t existed = boundaries.size();
  // ids and outlines are filtered together and stay parallel.
  boundaries.keepOnly(outlinesOnGrid(grid_, boundaries.outlines));
  const std::string message = base::cformat("Working layers: %s\n%ld Boundary objects existed, %ld are related to the grid!",
                                            host::kWorkingLayer, static_cast<long>(existed),
                                            static_cast<long>(boundaries.size()));
  bool ok = true;
  // With nothing related, the count message ends the build. Otherwise notes on odd outlines are
  // printed, the kept ones are highlighted and the person must agree.
  if (boundaries.size() == 0) {
    host::messageBox(message);
    ok = false;
  } else {
    host::print(boundaryNotes(boundaries, "boundary"));
    host::HighlightIds(boundaries.ids, true);
    ok = host::AskYesNo(message + "\nDo you want to continue?", true) == host::kIdYes;
  }

  if (ok) {
    // The progress range is the boundary count, matching the index the hooks report.
    host::progressStart("Search cells against boundaries ...", 0, static_cast<int>(boundaries.size()));
    host::print("\n Building grid, please waiting...");
    buildAreaCells(grid_, boundaries.outlines, algorithm_, threshold, inside_, outside_, drawingHooks());
    host::progressRestore();
  }
  // The highlight is cleared whether or not the build ran.
  host::HighlightIds(boundaries.ids, false);
  // Erasing happens only after a completed build, and it clears everything on the working layer,
  // not just the kept boundaries.
  if (ok && removeBoundaries_) {
    host::print("\nBoundary polylines are removed!");
    host::EraseAllOnLayers(host::kWorkingLayer);
    host::RefreshDisplay();
  }
  host::RedrawAndRefresh();
  // The main dialog is restored on every path after it was hidden.
  frame->RestoreMainDialog(true);
  return ok;
}

// ---- Check ----

void CAreaFactTab::CheckBoundaries() {
  if (!updateData(true)) return;
  BoundarySet boundaries = collectBoundaries(host::kWorkingLayer);
  if (boundaries.size() == 0) {
    host::messageBox(base::cformat("No boundary polyline objects are in layer < %s >!", host::kWorkingLayer));
    return;
  }
  CProMainTab* frame = mainTab();
  // The check lays the page's definition over the boundaries without
  // touching a grid already built.
  grid::myGrid g;
  if (!frame || !frame->BuildGridFromMainDialog(g)) {
    host::messageBox("Grid definition error!");
    return;
  }
  frame->HideMainDialog();
  host::DrawTempPolyline(g.GridOutline(), 6, true);
  host::print("\nFilter out the polylines outside the grid...");
  const size_t existed = boundaries.size();
  boundaries.keepOnly(outlinesOnGrid(g, boundaries.outlines));
  host::HighlightIds(boundaries.ids, true);
  if (boundaries.size() > 0) {
    host::print("\nCheck overlpped polylines ...");
    host::print(boundaryNotes(boundaries, "boundary"));
    // In the area-based build a cell's covered area is summed over the boundaries, so overlaps
    // matter only there. Every pair sharing more than kZero is drawn.
    if (algorithm_ == kAreaBased)
      for (const OverlapPair& p : overlappingPairs(boundaries.outlines, geom::kZero)) {
        host::DrawTempPolyline(boundaries.outlines[p.a], 6, true);
        host::DrawTempPolyline(boundaries.outlines[p.b], 6, true);
      }
  }
  // The kept boundaries stay highlighted while the message is up, then the highlight is removed.
  host::messageBox(base::cformat("Working layers: %s\n%ld Boundary objects existed, %ld are related to the grid!",
                                 host::kWorkingLayer, static_cast<long>(existed),
                                 static_cast<long>(boundaries.size())));
  host::RedrawAndRefresh();
  host::HighlightIds(boundaries.ids, false);
  frame->RestoreMainDialog(true);
}

// ---- Cells ----

void CAreaFactTab::ChangeCells() {
  // A cell above kZero shows colour 1 and is reset to 0 (opening); any other cell shows colour 3
  // and becomes 1 (pillar).
  const std::optional<bool> changed = editCells(
      "\nSelect a point in the cell to reverse:", [](double v) { return v > geom::kZero ? 1 : 3; },
      [](double v) { return v > geom::kZero ? CellChange{0.0, "opening"} : CellChange{1.0, "pillar"}; });
  // An empty answer leaves the flags alone; true marks the grid modified and unsaved.
  if (!changed) return;
  if (*changed) {
    modified_ = true;
    saved_ = false;
  }
  refreshButtons();
}

void CAreaFactTab::DrawMinePlan() { drawMinePlan(); }

// ---- Save ----

void CAreaFactTab::SaveGrid() {
  if (!updateData(true)) return;
  // Nothing is saved without a built or changed grid, or when confirmSave declines.
  if (!built_ && !modified_) return;
  if (!confirmSave()) return;
  grid_.SetTitle(description_);
  // saved_ takes SaveGrd's result, so a failed write keeps the grid unsaved and OK disabled.
  saved_ = grid_.SaveGrd(outputFile_);
  if (saved_) modified_ = false;
  refreshButtons();
}

}  // namespace gridding
