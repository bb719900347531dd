/*
 * Carries out the page's build and save. Build reads the controls, takes the grid from the main
 * tab and collects samples from the layers or from a file. It then keeps the samples near the
 * grid, checks there are enough of them and that their z values vary, and interpolates every node
 * with PointInterpolator. Save is only possible after a build that finished. built_ and saved_
 * decide which buttons updateButtons enables.
 */
#include "gridding/points_tab.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/format.h"
#include "base/text.h"
#include "grid/cell_colour.h"
#include "grid/output_file_name.h"
#include "gridding/points_text_file.h"
#include "gridding/pro_main_tab.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "plot/grid_plot.h"
#include "ui/common_dialogs.h"

namespace gridding {

namespace {

constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt|All files(*.*)|*.*||";
// Only these types are selected; sampleEntity reads points and curves and gives nothing for
// anything else.
constexpr const char* kEntityTypes = "POINT,LINE,LWPOLYLINE,POLYLINE";

// The samples one entity gives: a point its position; a curve a point every
// `step` along it from its start (z is the curve's elevation there); other
// entities nothing.
void sampleEntity(host::ObjectId id, double step, SampleList& samples) {
  // An entity that answers a position counts as a point and is not sampled as a curve as well.
  if (auto p = host::PointPosition(id)) {
    samples.push_back(*p);
    return;
  }
  if (auto length = host::CurveLength(id)) {
    sampleAlongCurve(*length, step, [id](double d) { return host::CurvePointAtDist(id, d); }, samples);
  }
}

}  // namespace

CPointsTab::CPointsTab() : CGridBuildPage(".grd") {
  addOutputFile("Output File (.grd) :");
  addLayerList("Define Point Layers", "Pick a Layer");

  titleEdit_ = &addEdit("Grid Title");
  fromFileCheck_ = &addCheckBox("From External File");
  fromFileCheck_->onClick = [this] { externalFileClicked(); };
  // method_ holds the radio index and is later cast to Interpolation, so the label order must
  // match the enum values 0 and 1.
  methodRadio_ = &addRadioGroup("Interpolations", {"Simple Average", "Inverse Distance"}, method_);
  minPointsEdit_ = &addEdit("Min. Points:", std::to_string(minPoints_));
  radiusEdit_ = &addEdit("Max. Search R (%):", std::to_string(radiusPercent_));

  addBuildButtons();
}

void CPointsTab::onInitPage() {
  initLayerList();
  updateData(false);
  updateButtons();
}

void CPointsTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*layerEdit_, layers_);
  dx.text(*titleEdit_, title_);
  dx.check(*fromFileCheck_, fromFile_);
  dx.index(*methodRadio_, method_);
  dx.integer(*minPointsEdit_, minPoints_);
  // Min. Points is held to 1 to 10; the radius percent has no range here.
  dx.rangeInt(*minPointsEdit_, minPoints_, 1, 10);
  dx.integer(*radiusEdit_, radiusPercent_);
}

// ---- Layers ----

void CPointsTab::onLayersChanged() {
  // Layers and the external file rule each other out: picking a layer clears the check box.
  if (!layers_.empty()) {
    fromFile_ = false;
    fromFileCheck_->checked = false;
  }
}

void CPointsTab::externalFileClicked() {
  fromFile_ = fromFileCheck_->checked;
  // Ticking the file box while layers are chosen clears the list selection, the field and the edit
  // box.
  if (fromFile_ && !layers_.empty()) {
    layerList_->selected.clear();
    layers_.clear();
    layerEdit_->text.clear();
  }
}

// ---- Build ----

bool CPointsTab::collectFromLayers(SampleList& samples) {
  if (layers_.empty()) {
    host::messageBox("No layer is selected!");
    return false;
  }
  host::SelectionSet selection;
  // A zero count means no entity of the listed types is on those layers.
  if (host::SelectAllOnLayers(selection, layers_, kEntityTypes) == 0) {
    host::messageBox("No related point objects in specified layers!");
    return false;
  }
  std::vector<host::ObjectId> ids;
  host::SelectionToIds(selection, ids);
  // Curves are sampled once per cell width along X.
  const double step = grid_.CellWidthX();
  for (host::ObjectId id : ids) sampleEntity(id, step, samples);
  // Entities can be selected yet give no sample, such as a curve whose points cannot be computed,
  // so the check comes after sampling.
  if (samples.empty()) {
    host::messageBox("No points is available!");
    return false;
  }
  host::printf("\n%d points are obtained in layers: %s", static_cast<int>(samples.size()), layers_.c_str());
  return true;
}

bool CPointsTab::collectFromFile(SampleList& samples) {
  ui::FileDialogOptions options;
  options.open = true;
  options.filter = kTextFilter;
  options.defaultExt = "txt";
  options.folder = host::FileDialogFolder();
  const auto chosen = ui::askFile(options);
  if (!chosen) return false;
  host::RememberFolderOf(*chosen);
  unsigned error = 0;
  SampleFileReport report;
  // EISDIR gets its own wording; any other code is shown with the system's text for it.
  if (!readSampleFile(*chosen, samples, error, &report)) {
    host::messageBox(base::cformat("Can't open file %s, error = %u\n", chosen->c_str(), error) +
                     (error == EISDIR ? "It is a folder, not a file." : std::strerror(static_cast<int>(error))));
    return false;
  }
  // The notes are printed before the empty check, so when nothing is imported the user can see
  // which lines were skipped.
  host::print(sampleFileNotes(*chosen, report));
  if (samples.empty()) {
    host::messageBox(base::cformat("No point are imported from %s", chosen->c_str()));
    return false;
  }
  host::printf("\n%d point are imported from %s", static_cast<int>(samples.size()), chosen->c_str());
  return true;
}

bool CPointsTab::interpolateCells(const SampleList& samples) {
  const int nX = grid_.CountX(), nY = grid_.CountY();
  // This is the same radius BuildGrid used to filter the samples, so the search never reaches past
  // the region the samples were kept from.
  const double radius = searchRadius(grid_.CellWidthX(), nX, radiusPercent_);
  PointInterpolator interp(samples, grid_, minPoints_, radius, static_cast<Interpolation>(method_));
  host::progressStart("Building grids...", 1, nX * nY);
  geom::PointList outline;
  // Both loops include their upper bound, so every node index pair from 0..nX by 0..nY gets a
  // value.
  for (int i = 0; i <= nX; ++i) {
    for (int j = 0; j <= nY; ++j) {
      host::progressPosition(i * nY + j);
      if (const auto v = interp.cellValue(i, j)) {
        // The on-screen outline is drawn only when the cell has one, but the value is stored
        // either way.
        if (grid_.CellOutline(i, j, outline)) host::DrawTempPolyline(outline, grid::CellColour(*v), true);
        grid_.SetValue(i, j, *v);
      } else {
        // No sample within the largest search radius: the cell is unknown,
        // not the value the grid was set up with.
        grid_.SetValue(i, j, grid::kNoData);
        host::printf("\nCan not find point for cell : %d,%d", i, j);
      }
      // Checked after every node: on a break, nodes already set keep their values and the caller
      // treats the build as cancelled.
      if (host::userBreak()) {
        host::print("\nCanceled by user!");
        return false;
      }
    }
  }
  return true;
}

void CPointsTab::BuildGrid() {
  if (!confirmRebuild()) return;
  // Both flags are cleared before anything can fail, so a failed build leaves nothing built or
  // saveable.
  built_ = false;
  saved_ = false;
  // Reads the controls into the fields; when that fails, the buttons are still refreshed for the
  // cleared flags.
  const bool read = updateData(true);
  updateButtons();
  if (!read) return;

  CProMainTab* frame = mainTab();
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid definition error!");
    return;
  }

  SampleList samples;
  if (fromFile_ ? !collectFromFile(samples) : !collectFromLayers(samples)) return;

  host::print("\nfiltering the points...");
  const double radius = searchRadius(grid_.CellWidthX(), grid_.CountX(), radiusPercent_);
  const size_t collected = samples.size();
  // Samples outside the grid outline, grown by the search radius, are removed before any cell is
  // searched.
  if (keepSamplesInside(samples, filterPolygon(grid_, radius)) == 0) {
    const geom::Point3d o = grid_.Origin();
    std::string why = base::cformat(
        "\nNone of the %zu points lies on the grid or within the search radius of %g around it (grid origin %g, %g; "
        "%d x %d cells of %g x %g).",
        collected, radius, o.x, o.y, grid_.CountX(), grid_.CountY(), grid_.CellWidthX(), grid_.CellWidthY());
    const doc::BaseGrid& definition = frame->GridDefinition();
    // Blank origin fields mean the grid sits at 0, 0, so this hint is added to the message.
    if (base::trim(definition.originX).empty() && base::trim(definition.originY).empty())
      why += "\nNo base grid is defined for this drawing (the grid lies at 0, 0): set the grid over the points on the "
             "\"Grid Dimension\" page or with torv_setGrid.";
    host::messageBox("No points is related!" + why);
    return;
  }

  const int n = static_cast<int>(samples.size());
  const int cells = grid_.CountX() * grid_.CountY();
  // For a 20 x 20 grid (400 cells), 150 samples is under 200, so the user is asked, and Cancel
  // stops the build.
  if (n < 0.5 * cells &&
      host::messageBox(base::cformat("Only %d points for %d grid size!", n, cells), host::Buttons::OkCancel) !=
          host::kIdOk)
    return;

  const ValueRange range = valueRange(samples);
  // With no spread in z there is no colour range to map values onto.
  if (range.max - range.min <= geom::kZero) {
    host::messageBox("All points have same z value!");
    return;
  }
  // The colour range must be set before interpolating, because each cell is drawn with CellColour
  // as it is computed.
  grid::SetCellColourRange(range.min, range.max, false);

  frame->HideMainDialog();
  host::printf("\nTotal %ld points are in search ranges", static_cast<long>(n));
  host::printf("\nGrid(%d X %d) is going to be built from these points!", grid_.CountX(), grid_.CountY());
  // Cancelling the Enter prompt counts the same as breaking off during interpolation.
  bool cancelled = host::GetString("\n <Enter> key to continue ...").status == host::InputStatus::Cancel;
  if (!cancelled) cancelled = !interpolateCells(samples);

  // Runs on every path once the main dialog is hidden, so the display and dialog come back even
  // after a cancel.
  host::RedrawAndRefresh();
  host::progressRestore();
  if (!cancelled) plot::DrawMineGrid(grid_, 2);
  frame->RestoreMainDialog(true);
  built_ = !cancelled;
  saved_ = false;
  updateButtons();
}

// ---- Save ----

void CPointsTab::SaveGrid() {
  // Only a finished build can be saved; the title is taken straight from its edit box.
  if (!built_) return;
  title_ = titleEdit_->text;
  if (!confirmSave()) return;
  grid_.SetTitle(title_);
  // A write that failed has said why; the grid stays unsaved.
  saved_ = grid_.SaveGrd(outputFile_);
  updateButtons();
}

}  // namespace gridding
