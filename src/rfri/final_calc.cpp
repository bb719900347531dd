/*
 * Builds the final grid from the twelve factor files in the drawing's folder. At start, checkFiles
 * fixes the shared geometry from the first readable file, marks which files agree with it, and
 * writes a default file for each one that is missing. Calculate reads every file again through
 * factorGrid and folds the grids into one result with CombineFactor, in catalogue order. View and
 * Save need a calculated result. OK and Cancel both delete the default files this dialog created.
 */
#include "rfri/final_calc.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/format.h"
#include "doc/doc_data.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/session.h"
#include "plot/grid_plot.h"
#include "rfri/defect_rules.h"
#include "rfri/quiet_grid_load.h"

namespace rfri {

namespace {

constexpr const char* kNoBase = "\nYou need to build RFRI grids before running this command";
constexpr const char* kNotCalculated = "The final RFRI Grid has not been calculated yet!";

}  // namespace

// ---- Base definition ----

BaseDefinition BaseDefinition::of(const grid::myGrid& g) {
  // Node (0, 0) is stored as the origin that later grids are compared against.
  return {g.CountX(), g.CountY(), g.CellWidthX(), g.CellWidthY(), g.Rotation(), g.NodePoint(0, 0)};
}

// Values are compared exactly, with no tolerance: a cell width of 10.0 against 10.0000001 counts
// as a disagreement.
bool BaseDefinition::agrees(const grid::myGrid& g) const {
  const geom::Point2d o = g.NodePoint(0, 0);
  return g.CountX() == nX && g.CountY() == nY && g.CellWidthX() == dX && g.CellWidthY() == dY &&
         g.Rotation() == rotation && o.x == origin.x && o.y == origin.y;
}

grid::myGrid BaseDefinition::defaultGrid(double value) const {
  grid::myGrid g;
  g.SetFillValue(value);
  // Rotation is kept in radians and converted to degrees here; 0.5236 radians passes about 30.
  g.SetUp(nX, nY, dX, dY, rotation * 180.0 / std::numbers::pi);
  g.SetOrigin(origin.x, origin.y, 0.0);
  return g;
}

// ---- The dialog ----

dlg_RFRI_RFRICalc::dlg_RFRI_RFRICalc() : Dialog("RFRI Calculation") {
  const doc::RfriSettings& settings = doc::DocData().rfri;
  for (int k = 0; k < kFactorCount; ++k) {
    const RfriFactor& f = Factor(k);
    Row& row = rows_[static_cast<size_t>(k)];
    // File names come from the drawing's settings once they are initialised, otherwise from the
    // catalogue.
    row.file = settings.initialised ? settings.factors[static_cast<size_t>(k)].gridFile : f.gridFile;
    // The test compares calcGroup pointers, so neighbouring factors that share the same catalogue
    // string share one group box.
    if (k == 0 || f.calcGroup != Factor(k - 1).calcGroup) {
      if (k > 0) endGroup();
      beginGroup(f.calcGroup);
    }
    addStatic(f.calcCaption);
    row.foundBox = &addCheckBox("Found");
    row.validBox = &addCheckBox("Valid");
    row.foundBox->enabled = row.validBox->enabled = false;  // read-only
    row.fileEdit = &addEdit(f.calcCaption);
    row.fileEdit->readOnly = true;
    addButton("Select File...");  // no action
  }
  endGroup();
  addButton("Calculate RFRI").onClick = [this] { Calculate(); };
  addButton("View Grid").onClick = [this] { ViewGrid(); };
  addButton("Save Grid").onClick = [this] { SaveGrid(); };
}

std::string dlg_RFRI_RFRICalc::pathOf(int k) const { return folder_ + rows_[static_cast<size_t>(k)].file; }

void dlg_RFRI_RFRICalc::onInitDialog() {
  folder_ = host::GetDrawingFolder();
  checkFiles();
}

void dlg_RFRI_RFRICalc::checkFiles() {
  // One working grid is reused for every load; LoadGridQuietly leaves it unchanged when a read
  // fails.
  grid::myGrid working;
  for (int k = 0; k < kFactorCount; ++k) {
    Row& row = rows_[static_cast<size_t>(k)];
    const std::string path = pathOf(k);
    if (!FileOpens(path)) continue;
    row.found = true;
    // A file that opens but does not load stays found and not valid, and it cannot set the base.
    if (!LoadGridQuietly(working, path)) continue;
    // The first file that loads sets the base, whatever its index. For example, if file 0 fails
    // and file 1 loads, file 1 sets the base.
    if (!baseSet_) {
      base_ = BaseDefinition::of(working);
      baseSet_ = row.valid = true;
      host::printf("\nThe base grid definition was set from file %s ", path.c_str());
    } else {
      row.valid = base_.agrees(working);
    }
  }
  // Without a base, the checkboxes are not updated and no default files are written; Calculate
  // refuses later for the same reason.
  if (!baseSet_) {
    host::print(kNoBase);
    return;
  }
  for (int k = 0; k < kFactorCount; ++k) {
    Row& row = rows_[static_cast<size_t>(k)];
    row.foundBox->checked = row.found;
    row.validBox->checked = row.valid;
    row.fileEdit->text = row.file;
    // Only missing files get a default. A found file that is invalid is never overwritten.
    if (row.found) continue;
    // A missing factor: its default file, removed again when the dialog closes.
    if (base_.defaultGrid(Factor(k).defaultValue).SaveGrd(pathOf(k))) {
      row.defaultCreated = true;
      host::print(Factor(k).defaultFileMessage);
    }
  }
}

grid::myGrid dlg_RFRI_RFRICalc::factorGrid(int k) const {
  const Row& row = rows_[static_cast<size_t>(k)];
  grid::myGrid g;
  // The file is read again: it must still agree, or the default stands in.
  if ((row.valid || row.defaultCreated) && LoadGridQuietly(g, pathOf(k)) && base_.agrees(g)) return g;
  return base_.defaultGrid(Factor(k).defaultValue);
}

// The result starts as an empty grid, and the factor index k is passed so that CombineFactor
// applies that factor's role. Progress runs from 16 at k = 1 to 96 at k = 11 on a 1 to 100 scale.
void dlg_RFRI_RFRICalc::Calculate() {
  if (!baseSet_) {
    host::print(kNoBase);
    return;
  }
  host::progressStart("Final RFRI Calculation...", 1, 100);
  grid::myGrid result;
  for (int k = 0; k < kFactorCount; ++k) {
    grid::myGrid working = factorGrid(k);
    CombineFactor(result, k, working);
    if (k >= 1) host::progressPosition(16 + 8 * (k - 1));
  }
  result_ = std::move(result);
  calculated_ = true;
  saved_ = false;
  host::progressRestore();
  host::print("\nThe Final RFRI Grid has been Calculated");
}

void dlg_RFRI_RFRICalc::ViewGrid() {
  if (!calculated_) {
    host::messageBox(kNotCalculated);
    return;
  }
  // The dialog is hidden while the plot is drawn in the drawing.
  setHidden(true);
  result_.SetPlotSettings(0, 2, "", true, false);
  plot::PlotGrid(result_);
  setHidden(false);
}

void dlg_RFRI_RFRICalc::SaveGrid() {
  if (!calculated_) {
    host::messageBox(kNotCalculated);
    return;
  }
  result_.SetTitle(kFinalGridTitle);
  const std::string path = folder_ + kFinalGridFile;
  if (host::messageBox(base::cformat("The Final RFRI Values will be saved to < %s >", path.c_str()),
                       host::Buttons::OkCancel) != host::kIdOk)
    return;
  if (result_.SaveGrd(path)) saved_ = true;
}

void dlg_RFRI_RFRICalc::removeCreatedDefaults() {
  for (int k = 0; k < kFactorCount; ++k) {
    Row& row = rows_[static_cast<size_t>(k)];
    if (!row.defaultCreated) continue;
    // The error_code overload throws nothing for a file that cannot be removed. Clearing the flag
    // makes a second call do nothing.
    std::error_code ec;
    std::filesystem::remove(pathOf(k), ec);
    row.defaultCreated = false;
  }
}

void dlg_RFRI_RFRICalc::onOK() {
  removeCreatedDefaults();
  endDialog(host::kIdOk);
}

void dlg_RFRI_RFRICalc::onCancel() {
  removeCreatedDefaults();
  Dialog::onCancel();
}

void torv_RFRI_Calc() {
  host::DocumentLock lock;
  dlg_RFRI_RFRICalc dlg;
  if (dlg.doModal() == host::kIdOk) host::print("\nLeaving the RFRI Calculation!");
}

}  // namespace rfri
