/*
 * Runs a page that builds a grid by interpolating contour polylines on chosen layers, in one of
 * two modes set by SetMode. In factor mode the grid is saved as .grd with the description as its
 * title. In topography mode it is saved as .top, and its contours are either overburden values
 * used as they are or elevations less a seam level. BuildGrid checks the inputs and the frame's
 * definition, hides the frame, turns off unrelated layers, and hands over to runBuild. runBuild
 * selects and shows the contours, then interpolateCells fills every node; built_ and saved_ steer
 * updateButtons.
 */
#include "gridding/topo_tab.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/format.h"
#include "base/text.h"
#include "grid/cell_colour.h"
#include "grid/output_file_name.h"
#include "grid/top_file.h"
#include "gridding/pro_main_tab.h"
#include "host/curves.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "plot/grid_plot.h"

namespace gridding {

namespace {

constexpr const char* kContourTypes = "LWPOLYLINE,POLYLINE";
constexpr const char* kFactorOutput = "Output File <.grd>";
constexpr const char* kTopoOutput = "Output File <.top>";

// The contour's vertices as the gridding uses them: numbers only, and a
// closed contour's first vertex again at its end, so its closing segment
// counts like the others.
geom::Point3dList contourVertices(host::ObjectId id) {
  geom::Point3dList v = usableVertices(host::CurveVertices3d(id));
  // Appends the first vertex only when the curve is closed and not already closed by a repeated
  // point, so a closed square of four vertices becomes five.
  if (v.size() >= 2 && host::IsClosedCurve(id) && !(v.front() == v.back())) v.push_back(v.front());
  return v;
}

// The seam level typed: its leading number; nothing when the text has none
// or it is not a finite number.
std::optional<double> seamLevelOf(const std::string& text) {
  const std::string t(base::trim(text));
  char* end = nullptr;
  // strtod reads the leading number after trimming: "2000 ft" gives 2000, while "ft" or "inf" give
  // nothing.
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Turns the layers it turned off back on, whatever way the run ends.
class LayersTurnedOff {
 public:
  // The layers turned off are the ones TurnOffOtherLayers returns, and the destructor turns only
  // those back on.
  explicit LayersTurnedOff(const std::vector<std::string>& keep) : off_(host::TurnOffOtherLayers(keep)) {
    if (!off_.empty()) host::printf("\n%d layers are temporarily turned off!", static_cast<int>(off_.size()));
  }
  ~LayersTurnedOff() {
    for (const std::string& name : off_) host::SetLayerOff(name, false);
  }
  // Not copyable, so the restore runs exactly once.
  LayersTurnedOff(const LayersTurnedOff&) = delete;
  LayersTurnedOff& operator=(const LayersTurnedOff&) = delete;

 private:
  std::vector<std::string> off_;
};

}  // namespace

CTopoTab::CTopoTab() : CGridBuildPage(".grd") {
  addOutputFile("", kFactorOutput);
  outputGroup_ = find(kFactorOutput);
  addLayerList("Define Contour Layers", "<Pick Layer");

  typeRadio_ = &addRadioGroup("Contour Type", {"Overburden", "Elevation"}, contourType_);
  typeRadio_->onClick = [this] { contourTypeChosen(); };
  typeRadio_->onDoubleClick = [this](int item) {
    if (item == kElevation) pickSeamLevel();
  };
  seamLabel_ = &addStatic("Description:");
  seamLabel_->onClick = [this] { pickSeamLevel(); };
  seamEdit_ = &addEdit("Description");
  unitsRadio_ = &addRadioGroup("Units", {"Feet", "Meters"}, units_);

  addBuildButtons();
  SetMode(false);
}

void CTopoTab::SetMode(bool topography) {
  topography_ = topography;
  const std::string caption = topography ? kTopoOutput : kFactorOutput;
  for (const auto& c : controls())
    if (c->group == kFactorOutput || c->group == kTopoOutput) c->group = caption;
  outputGroup_->label = caption;
  setOutputExtension(topography ? ".top" : ".grd");
  // Switching mode replaces any output path already typed with a default one in the drawing's
  // folder.
  outputFile_ = grid::DefaultOutputFileName(host::GetDrawingFolder(), ext_);
  previousOutputFile_ = outputFile_;
  outputEdit_->text = outputFile_;

  seamLabel_->label = seamLabel_->text = topography ? "Seam Level :" : "Description:";
  seamLabel_->clickable = topography;
  seamEdit_->label = topography ? "Seam Level" : "Description";
  // Topography mode starts with seam level 2000 in feet. Factor mode starts with an empty
  // description in meters, and its units cannot be changed.
  seam_ = topography ? "2000" : "";
  seamEdit_->text = seam_;
  units_ = topography ? kFeet : kMeters;
  unitsRadio_->setCurSel(units_);
  unitsRadio_->enabled = topography;
  typeRadio_->visible = topography;
  // No contour type is chosen after a mode change, so in topography mode the seam edit stays
  // disabled until Elevation is chosen.
  contourType_ = kNoType;
  typeRadio_->setCurSel(kNoType);
  updateSeamControls();
}

void CTopoTab::onInitPage() {
  initLayerList();
  updateData(false);
  updateSeamControls();
  updateButtons();
}

void CTopoTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*layerEdit_, layers_);
  dx.index(*typeRadio_, contourType_);
  dx.text(*seamEdit_, seam_);
  dx.index(*unitsRadio_, units_);
}

// ---- Contour type and seam level ----

void CTopoTab::updateSeamControls() {
  // The description is always editable; the seam level only for elevations.
  seamEdit_->enabled = !topography_ || contourType_ == kElevation;
}

void CTopoTab::contourTypeChosen() {
  contourType_ = typeRadio_->curSel();
  updateSeamControls();
  if (topography_ && contourType_ == kElevation) gotoControl(*seamEdit_);
}

void CTopoTab::pickSeamLevel() {
  // Runs only in topography mode and only when Overburden is not chosen; with no type chosen it
  // still prompts.
  if (!topography_ || typeRadio_->curSel() == kOverburden) return;
  if (typeRadio_->curSel() == kElevation) contourTypeChosen();  // a double click chooses it first
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  host::print("\nPick a polyline object to retrieve the seam elevation:");
  if (const auto id = host::PickEntity()) {
    const std::string type = host::EntityTypeName(*id);
    const geom::Point3dList v = host::CurveVertices3d(*id);
    if ((type == "LWPOLYLINE" || type == "POLYLINE") && !v.empty()) {
      // The seam level becomes the first vertex's height, and only a polyline with at least one
      // vertex changes it.
      seam_ = realToText(v.front().z);
      seamEdit_->text = seam_;
    }
  }
  if (frame) frame->RestoreMainDialog(true);
}

// ---- Build ----

void CTopoTab::BuildGrid() {
  // confirmRebuild comes before the edits are read, so declining it keeps the page as it was.
  if (!confirmRebuild()) return;
  if (!updateData(true)) return;
  updateSeamControls();
  if (layers_.empty()) {
    host::messageBox("No layer is selected!");
    return;
  }
  CProMainTab* frame = mainTab();
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid definition error!");
    return;
  }
  // Square cells are required only for a topography grid; a factor grid may have unequal widths.
  if (topography_ && std::fabs(grid_.CellWidthX() - grid_.CellWidthY()) > geom::kZero) {
    host::messageBox("Ferrok grid requires square elements! You need to redefine the cell width!!");
    return;
  }
  // Elevations less a seam level that is no number would store elevations
  // as depths: refused before anything is changed.
  double seamLevel = 0.0;
  if (contourType_ == kElevation) {
    const auto level = seamLevelOf(seam_);
    if (!level) {
      host::messageBox(base::cformat("Seam level \"%s\" is not a number!", seam_.c_str()));
      gotoControl(*seamEdit_);
      return;
    }
    seamLevel = *level;
  }

  frame->HideMainDialog();
  std::vector<std::string> keep = base::split(layers_, ',');
  // The current layer always stays on, besides the contour layers.
  keep.push_back(host::CurrentLayer());
  bool cancelled;
  {
    // The scope ends before the frame returns, so the turned-off layers come back on whatever
    // runBuild answers.
    LayersTurnedOff off(keep);
    cancelled = !runBuild(seamLevel);
  }
  frame->RestoreMainDialog(true);
  // A cancelled run leaves no built grid, and any former grid counts as not saved either.
  built_ = !cancelled;
  saved_ = false;
  updateButtons();
}

bool CTopoTab::runBuild(double seamLevel) {
  const geom::PointList outline = grid_.GridOutline();
  host::DrawTempPolyline(outline, 6, true);
  host::SelectionSet selection;
  bool cancelled = false;
  if (host::SelectEntities(selection, layers_, outline, kContourTypes) == 0) {
    host::print("\nNo related contour line in specified layers!");
    cancelled = true;
  } else {
    // Starting from +inf and -inf, lo <= hi holds only when some contour had a usable vertex. The
    // colour range then spans the first-vertex heights: contours at 120, 150 and 135 give
    // 120..150.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (host::ObjectId id : selection) {
      const geom::Point3dList v = usableVertices(host::CurveVertices3d(id));
      if (v.empty()) continue;
      lo = std::min(lo, v.front().z);
      hi = std::max(hi, v.front().z);
    }
    if (lo <= hi) grid::SetCellColourRange(lo, hi, false);
    host::HighlightSelection(selection, true);
    host::printf("\nTotal %ld related contour lines found in specified layers.", static_cast<long>(selection.size()));
    host::printf("\nGrid(%d X %d) is going to be built from these contours!", grid_.CountX(), grid_.CountY());
    if (host::GetString("\n <Enter> key to continue ...").status == host::InputStatus::Cancel) {
      host::HighlightSelection(selection, false);
      cancelled = true;
    } else {
      host::print("\n Analyzing contour lines ...");
      host::progressStart("Building grids...", 1, grid_.CountX() * grid_.CountY());
      host::HighlightSelection(selection, false);
      // Every contour on the layers, in drawing order: the windows around
      // cells near the edge reach beyond the grid.
      host::SelectionSet all;
      host::SelectAllOnLayers(all, layers_, kContourTypes);
      ContourList contours;
      contours.reserve(all.size());
      for (host::ObjectId id : all) contours.push_back(contourVertices(id));
      cancelled = !interpolateCells(contours, seamLevel);
    }
  }
  host::RedrawAndRefresh();
  host::progressRestore();
  if (!cancelled) plot::DrawMineGrid(grid_, 2);
  return !cancelled;
}

bool CTopoTab::interpolateCells(const ContourList& contours, double seamLevel) {
  const int nX = grid_.CountX(), nY = grid_.CountY();
  const double dX = grid_.CellWidthX();
  const bool elevation = contourType_ == kElevation;
  const ContourIndex index(contours);
  geom::PointList outline;
  // Indexes run from 0 through nX and nY inclusive, one more than the cell count each way;
  // outlines are drawn only for indexes that name a cell.
  for (int i = 0; i <= nX; ++i) {
    for (int j = 0; j <= nY; ++j) {
      host::progressPosition(i * nY + j);
      geom::Point3d c;
      grid_.CellCentre(i, j, c);
      if (grid::isNoData(c.z)) c.z = 0.0;  // no data is not a height to measure from
      // The search around the centre is sized by the cell width in X and the column count.
      const CellContours near = index.search(c, dX, nX);
      // A node with too few nearby contours, or whose value cannot be computed, keeps whatever
      // value it had and only gets a message.
      if (near.tooFew) {
        host::printf("\n too few contour lines to grid point %d,%d", i, j);
      } else if (const auto v = contourCellValue(near.points, c)) {
        if (i < nX && j < nY && grid_.CellOutline(i, j, outline))
          host::DrawTempPolyline(outline, grid::CellColour(*v), true);
        // Elevations store *v - seamLevel, so 2150 with seam level 2000 stores 150; other types
        // store the interpolated value as it is.
        grid_.SetValue(i, j, elevation ? *v - seamLevel : *v);
      } else {
        host::printf("\n contour coordinates out of range at grid point %d,%d", i, j);
      }
      // A user break stops at once and the run counts as cancelled; values already set stay in the
      // grid.
      if (host::userBreak()) {
        host::print("\nCanceled by user!");
        return false;
      }
    }
  }
  return true;
}

// ---- Save ----

void CTopoTab::SaveGrid() {
  if (!built_) return;
  // Description, seam level and units are read straight from the controls, not through data
  // exchange.
  seam_ = seamEdit_->text;
  units_ = unitsRadio_->curSel();
  // When confirmSave stops the save, saved_ keeps its former value.
  if (!confirmSave()) return;
  if (topography_) {
    // A file that cannot be written leaves the grid unsaved and says why.
    std::string why;
    saved_ = grid::SaveTop(grid_, outputFile_, units_ == kFeet ? grid::TopUnits::Feet : grid::TopUnits::Meters, &why);
    if (!saved_) host::messageBox("File could not be opened to write\n" + outputFile_ + ": " + why);
  } else {
    // Sets the description as the grid's title before SaveGrd writes it.
    grid_.SetTitle(seam_);
    // saved_ follows SaveGrd's answer, and no message is shown on failure.
    saved_ = grid_.SaveGrd(outputFile_);
  }
  updateButtons();
}

}  // namespace gridding
