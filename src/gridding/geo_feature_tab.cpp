/*
 * Builds a grid of influence around polyline features on the chosen layers. The page collects the
 * output file, the feature layers, the influence distance, the accumulation flag and a title.
 * BuildGrid then selects the features, zero-fills the grid and passes each feature's vertices to
 * one FeatureInfluence. After that it plots the result and marks the grid built and unsaved. The
 * Draw button is rebound here so that it plots through PlotBuiltGrid rather than the base page's
 * DrawGrid.
 */
#include "gridding/geo_feature_tab.h"

#include <new>
#include <optional>

#include "base/format.h"
#include "gridding/linear_influence.h"
#include "gridding/pro_main_tab.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/geometry.h"
#include "plot/grid_plot.h"

namespace gridding {

namespace {

// The entity types handed to selectLines; only these two polyline kinds are taken as features.
constexpr const char* kFeatureTypes = "LWPOLYLINE,POLYLINE";
// The upper bound of the distance range check in doDataExchange.
constexpr double kMaxDistance = 99999999999.0;

}  // namespace

CGeoFeatureTab::CGeoFeatureTab() {
  addOutputFile("Output File (.grd) :");
  addLayerList("Define Feature Layers", "<Pick Layer");
  addDistance("Influence Distance:", "Distance");
  accumulateCheck_ = &addCheckBox("Accumulation");
  titleEdit_ = &addEdit("Grid Title");
  addBuildButtons();
  // This must come after addBuildButtons, because drawButton_ is null before it; it replaces the
  // handler set there.
  drawButton_->onClick = [this] { PlotBuiltGrid(); };
}

void CGeoFeatureTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*layerEdit_, layers_);
  dx.real(*distanceEdit_, distance());
  // The distance is read as a real first, then checked to lie between 0 and kMaxDistance.
  dx.rangeReal(*distanceEdit_, distance(), 0.0, kMaxDistance);
  dx.check(*accumulateCheck_, accumulate_);
  dx.text(*titleEdit_, title_);
}

void CGeoFeatureTab::PlotBuiltGrid() {
  if (!grid_.IsDefined()) return;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  // The hidden dialog is restored after plotting; with no frame, the plot runs without hiding
  // anything.
  grid_.SetPlotSettings(0, 2, "", true, false);
  plot::PlotGrid(grid_);
  if (frame) frame->RestoreMainDialog(true);
}

// ---- Build ----

void CGeoFeatureTab::BuildGrid() {
  // Nothing is selected or cleared when startBuild refuses.
  if (!startBuild("Influence distance must greater than zero!!")) return;

  const auto features = selectLines(kFeatureTypes, "features");
  // An empty result leaves the grid and the flags as they were.
  if (!features) return;
  // Zeroing makes cells that no feature reaches hold 0, and stops a rebuild from keeping the
  // values of the previous run.
  grid_.Fill(0.0);
  host::RedrawAndRefresh();
  const bool done = gridFeatures(*features);
  // This clean-up runs whether or not the run finished.
  host::HighlightSelection(*features, false);
  host::RedrawAndRefresh();
  host::progressRestore();
  finishBuild(false);
  // Only a finished run plots and marks the grid built and unsaved, so a cancelled run leaves the
  // buttons unchanged.
  if (done) {
    PlotBuiltGrid();
    built_ = true;
    saved_ = false;
    refreshButtons();
  }
}

bool CGeoFeatureTab::gridFeatures(const host::SelectionSet& features) {
  std::optional<FeatureInfluence> influence;
  try {
    // Building the influence can throw bad_alloc on a large grid; the optional lets it be built
    // inside the try block and used after it.
    influence.emplace(grid_, distance(), accumulate_);
  } catch (const std::bad_alloc&) {
    host::messageBox(base::cformat("Not enough memory to accumulate over %d x %d cells!", grid_.CountX(),
                                   grid_.CountY()));
    return false;
  }
  const long count = static_cast<long>(features.size());
  // The range is 0 to count, and the position is k+1, so the last feature fills the bar.
  host::progressStart("Geological Features Griding...", 0, static_cast<int>(count));
  for (long k = 0; k < count; ++k) {
    host::progressPosition(static_cast<int>(k + 1));
    const host::ObjectId id = features[static_cast<size_t>(k)];
    geom::Point3d lo, hi;
    // Objects that are not curves, or that have no extents, are reported by their 1-based position
    // and skipped.
    if (!host::IsCurve(id) || !host::GeomExtents(id, lo, hi)) {
      host::printf("\nCan not get %ldth object", k + 1);
      continue;
    }
    showBox(lo.xy(), hi.xy());
    const geom::PointList vertices = lineVertices(id);
    // A feature without length has no line to measure from.
    bool stopped = false;
    // A feature with fewer than two vertices is reported and skipped, but a break is still checked
    // for.
    if (vertices.size() < 2)
      host::printf("\nFeature %ld has too few points.", k + 1);
    else
      stopped = !influence->add(vertices, host::userBreak);
    // A break inside add or between features ends the run; cells already added keep their values.
    if (stopped || host::userBreak()) {
      host::print("\nCanceled by user!");
      return false;
    }
  }
  return true;
}

}  // namespace gridding
