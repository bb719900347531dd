/*
 * Runs the horizontal stress build page: the constructor lays out the fields and wires the
 * buttons, pickOrientation measures the stress direction, and BuildGrid walks the shared line-page
 * steps (startBuild, selectLines, finishBuild) around gridEntries, which stamps each entry
 * segment's effect into grid_. The built and saved flags set at the end drive which buttons
 * refreshButtons enables.
 */
#include "gridding/horizon_stress_tab.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "gridding/linear_influence.h"
#include "gridding/pro_main_tab.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/orient.h"
#include "plot/grid_plot.h"

namespace gridding {

namespace {

constexpr const char* kEntryTypes = "LWPOLYLINE,LINE";

}  // namespace

CHorizonStressTab::CHorizonStressTab() {
  addOutputFile("Output File (.grd) :");
  addLayerList("Entry Projection Layers", "<Pick Layer");
  addDistance("Width of Entries", "width of entry");
  // An entry width of 20 to start with; refreshButtons only replaces a distance at or below zero,
  // so this value stays until the person changes it.
  distance() = 20.0;
  orientationEdit_ = &addEdit("Orientation of Max Stress", thetaText_);
  // Read-only: the orientation changes only through the pick button, which keeps theta_ and its
  // text in step.
  orientationEdit_->readOnly = true;
  addButton("Pick a orientation").onClick = [this] { pickOrientation(); };
  title_ = "Horizontal Stress";
  titleEdit_ = &addEdit("Grid Title", title_);
  addBuildButtons();
  drawButton_->onClick = [this] {
    // The fields are read before plotting so the grid drawn matches what the page shows.
    updateData(true);
    PlotBuiltGrid();
  };
}

void CHorizonStressTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*layerEdit_, layers_);
  dx.real(*distanceEdit_, distance());
  dx.text(*orientationEdit_, thetaText_);
  dx.text(*titleEdit_, title_);
}

void CHorizonStressTab::PlotBuiltGrid() {
  // Nothing is plotted, and the dialog is not hidden, while no grid has been built.
  if (!grid_.IsDefined()) return;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  plot::PlotGrid(grid_);
  if (frame) frame->RestoreMainDialog(true);
}

void CHorizonStressTab::pickOrientation() {
  // A field that fails the data exchange stops the pick before the dialog is hidden.
  if (!updateData(true)) return;
  CProMainTab* frame = mainTab();
  geom::Point3d origin;
  if (frame) {
    const doc::BaseGrid& g = frame->GridDefinition();
    origin = {base::leadingReal(g.originX), base::leadingReal(g.originY), 0.0};
    frame->HideMainDialog();
  }
  const host::Input in =
      host::GetOrient(base::cformat("\nInput orientation of the maxmum horizontal stress <%s>: ", thetaText_.c_str()),
                      origin, host::kNoNegative | host::k2d);
  // Anything but Ok, such as a cancel, leaves theta_ and its text as they were.
  if (in.status == host::InputStatus::Ok) {
    // A direction is a line: 200 degrees runs as 20.
    theta_ = foldAngle(in.value);
    thetaText_ = host::AngToS(theta_);
    orientationEdit_->text = thetaText_;
  }
  if (frame) frame->RestoreMainDialog(true);
}

// ---- Build ----

void CHorizonStressTab::BuildGrid() {
  // On any failure startBuild has already told the person and left the dialog up.
  if (!startBuild("entry width must biger than zero!!?")) return;

  const auto selection = selectLines(kEntryTypes, "projection lines");
  if (!selection) return;
  grid_.Fill(0.0);
  host::RedrawAndRefresh();
  std::vector<host::ObjectId> lines;
  host::SelectionToIds(*selection, lines);
  host::HighlightSelection(*selection, false);
  // Runs with the dialog hidden and the outline still drawn; the redraw after it clears the
  // temporary boxes.
  const bool done = gridEntries(lines);
  host::RedrawAndRefresh();
  host::progressRestore();
  // Clears built, so a cancelled build leaves nothing marked built; a finished one is marked built
  // again once it has been plotted.
  finishBuild(false);
  if (!done) return;
  updateData(true);
  PlotBuiltGrid();
  built_ = true;
  saved_ = false;
  refreshButtons();
}

bool CHorizonStressTab::gridEntries(const std::vector<host::ObjectId>& lines) {
  // Each segment reaches half the entry width to either side: a width of 20 reaches 10.
  const double halfWidth = distance() * 0.5;
  host::progressStart("Horizontal Stress Effect Griding...", 0, static_cast<int>(lines.size()));
  for (size_t k = 0; k < lines.size(); ++k) {
    // Positions run from 1 to the line count, so the last line fills the bar.
    host::progressPosition(static_cast<int>(k + 1));
    // Repeated vertices dropped: a segment of no length has no direction.
    const geom::PointList v = lineVertices(lines[k]);
    if (v.size() < 2) {
      host::printf("\n Projection line %d has too few points.", static_cast<int>(k));
      continue;
    }
    for (size_t s = 0; s + 1 < v.size(); ++s) {
      // For example, theta 20 degrees and a segment at 200 degrees fold to the same line, giving
      // 0; a segment at 110 degrees is across the stress and gives 100.
      const double effect = entryEffect(segmentAngle(v[s], v[s + 1]), theta_);
      showBox({std::min(v[s].x, v[s + 1].x), std::min(v[s].y, v[s + 1].y)},
              {std::max(v[s].x, v[s + 1].x), std::max(v[s].y, v[s + 1].y)});
      addEntrySegment(grid_, v[s], v[s + 1], halfWidth, effect);
      // Asked after every segment, so a cancel leaves the grid part done and the build unmarked.
      if (host::userBreak()) {
        host::print("\nCanceled by user!");
        return false;
      }
    }
  }
  return true;
}

}  // namespace gridding
