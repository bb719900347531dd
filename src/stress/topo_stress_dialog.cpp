/*
 * Builds the three-page overburden stress dialog and runs the model from what it holds. The
 * surface page owns the topography file and the unit code. The seam and properties pages read that
 * code through the main dialog when they are activated, to relabel their fields and, on the
 * properties page, to reload that code's defaults. On OK the properties page is brought to the
 * surface unit and the pages are checked in order. RunTopoStress then converts the values to model
 * units, writes the input file beside the output, reads it back through the model reader, runs the
 * model with host feedback and writes the result grid.
 */
#include "stress/topo_stress_dialog.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "grid/grid_file_kind.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/prompts.h"
#include "model/topo_input_file.h"
#include "model/topo_model_dat.h"
#include "plot/grid_plot.h"
#include "stress/host_engine_feedback.h"
#include "ui/dialog.h"

namespace stress {

namespace {

// Tolerance used both as the smallest accepted property value and for comparing the seam grid's X
// and Y cell widths.
constexpr double kZero = 1e-10;

// Defaults of the properties page by unit code 1..4: modulus, Poisson's
// ratio, lamination thickness, gradient, over-relaxation, iterations,
// convergence level.
struct Defaults {
  const char* modulus;
  const char* poisson;
  const char* lamination;
  const char* gradient;
  const char* overRelax;
  const char* iterations;
  const char* convergence;
};
// SetUnit indexes this directly with a code already clamped to 1..4, so each row's position must
// equal its unit code.
constexpr Defaults kDefaults[5] = {
    {"3000000", "0.25", "600", "0.0917", "1.35", "5000", "0.00001"},  // (unused)
    {"3000000", "0.25", "600", "0.0917", "1.35", "5000", "0.00001"},
    {"3000000", "0.25", "50", "1.1", "1.35", "5000", "0.00001"},
    {"2.07E+10", "0.25", "15", "24900", "1.35", "5000", "0.0000001"},
    {"20700", "0.25", "15", "0.0249", "1.35", "5000", "0.0000001"},
};

// Any code outside 1..4 becomes 1 (inches/psi); for example, 0 or 5 both give 1.
int clampUnit(int unit) { return unit >= 1 && unit <= 4 ? unit : 1; }

// Reads a grid file by its name: ".grd" anywhere (any case) is the grid
// format, anything else the topography format.
bool readGridFile(const std::string& path, grid::myGrid& g) {
  grid::myGrid loaded;
  // The name is lowered before the search, so "SURF.GRD" and "a.grd.bak" are both read in grid
  // format.
  const bool grd = base::toLower(path).find(".grd") != std::string::npos;
  // The grid loads into a local first, so `g` is left untouched when reading fails and only
  // replaced on success.
  if (!(grd ? loaded.LoadGrd(path, true) : loaded.ImportTop(path, true))) return false;
  g = std::move(loaded);
  return true;
}

ui::Dialog* dialogOf(ui::Page& page) { return page.mainDialog(); }

// The main dialog is hidden while the plot is made and shown again afterwards; with no main dialog
// the plot is still drawn.
void plotHidden(ui::Page& page, grid::myGrid& g) {
  ui::Dialog* dlg = dialogOf(page);
  if (dlg) dlg->setHidden(true);
  // These calls change the grid's plot settings, which is why callers pass a grid they do not
  // keep.
  g.BuildDefaultColourSchema();
  g.SetPlotSettings(7, 2, "", false, false);
  plot::PlotGrid(g);
  if (dlg) dlg->setHidden(false);
}

// The model's input file beside the output: ".grd" (any case) replaced by
// ".tmp", the rest of the name as the person typed it.
std::string inputFileFor(const std::string& output) {
  // Offsets found in the lowered copy are applied to the original name, and rfind takes the last
  // match. For example, "Out.GRD" gives "Out.tmp", "a.grd.grd" gives "a.grd.tmp" and "result"
  // gives "result.tmp".
  const std::string lower = base::toLower(output);
  const size_t at = lower.rfind(".grd");
  return at == std::string::npos ? output + ".tmp" : output.substr(0, at) + ".tmp" + output.substr(at + 4);
}

}  // namespace

// Codes 3, 4 and any other value all give metres.
const char* TopoLengthLabel(int unit) {
  switch (unit) {
    case 1: return "in.";
    case 2: return "ft.";
    default: return "m";
  }
}

// Codes 1 and 2 share psi; any code other than 1, 2 or 3 gives MPa.
const char* TopoStressLabel(int unit) {
  switch (unit) {
    case 1:
    case 2: return "psi";
    case 3: return "Pa";
    default: return "MPa";
  }
}

// ---------------------------------------------------------------------------
// Surface page.

dlg_topostresstab1::dlg_topostresstab1() {
  // Each callback captures `this`, so the page must stay at the address it was built at.
  addButton("Load Topographic File").onClick = [this] { OnLoadFile(); };
  file_ = &addEdit("Topographic File :");
  // Read-only, so the name changes only through LoadFile, which keeps fileName_ and this field in
  // step.
  file_->readOnly = true;
  info_ = &addMultiLineText("Topographic Grid Information");
  addButton("< Preview Grid").onClick = [this] { OnPreview(); };
  // The radio index equals the Type enum value: 0 is thickness, 1 is elevation.
  type_ = &addRadioGroup("Type", {"Overburden Thickness", "Elevation"}, kOverburdenThickness);
  // The meters/MegaPascals system has no button of its own in the model's
  // first dialogs; it is offered here beside the other three.
  unit_ = &addRadioGroup("Units", {"inches/Psi", "feet/Psi", "meters/Pa", "meters/MPa"}, 0);
}

// Any selection other than kElevation, including none (-1), is read as overburden thickness.
int dlg_topostresstab1::Type() const { return type_->curSel() == kElevation ? kElevation : kOverburdenThickness; }
// Radio index 0..3 plus one gives code 1..4; with no selection, -1 + 1 = 0 is clamped to 1.
int dlg_topostresstab1::Unit() const { return clampUnit(unit_->curSel() + 1); }

void dlg_topostresstab1::OnLoadFile() {
  // The file dialog starts at the name loaded last.
  std::string name = fileName_;
  if (!host::AskFileName(true, "grd", name)) return;
  LoadFile(name);
}

bool dlg_topostresstab1::LoadFile(const std::string& path) {
  // A failed read leaves grid_, fileName_ and the field as they were, because readGridFile does
  // not touch grid_ on failure.
  if (!readGridFile(path, grid_)) {
    host::messageBox("Grid file read failed! ");
    return false;
  }
  fileName_ = path;
  file_->text = path;
  host::print("\nTopography grid file successfully loaded!");
  info_->text = grid_.InfoText(false);
  return true;
}

void dlg_topostresstab1::OnPreview() {
  // The file is read again into a local rather than plotting grid_, so the plot settings do not
  // touch the kept grid.
  grid::myGrid g;
  if (fileName_.empty() || !readGridFile(fileName_, g)) {
    host::messageBox("Grid file read fails");
    return;
  }
  plotHidden(*this, g);
}

bool dlg_topostresstab1::Check() {
  // Only checks that a name was loaded; RunTopoStress reads the file again and checks its
  // contents.
  if (!fileName_.empty()) return true;
  host::messageBox("topo grid file name is missing!");
  return false;
}

// ---------------------------------------------------------------------------
// Seam page.

dlg_topostresstab2::dlg_topostresstab2(NewGridFunction newGrid) : newGrid_(std::move(newGrid)) {
  addButton("From File ...").onClick = [this] { OnFromFile(); };
  addButton("New ...").onClick = [this] { OnNew(); };
  info_ = &addMultiLineText("Seam Grid Information");
  addButton("< Preview Grid").onClick = [this] { OnPreview(); };
  output_field_ = &addEdit("Output File :");
  output_field_->onFieldLeft = [this] {
    // The field is put back to the current name before SetOutput runs, so that SetOutput compares
    // against the previous name; SetOutput then writes the accepted name into the field.
    const std::string typed = output_field_->text;
    output_field_->text = output_;
    SetOutput(typed);
  };
  addButton("Pick output file name").onClick = [this] { OnPickOutput(); };
  // Starts with the inches label; relabel replaces it when the page is activated.
  level_ = &addNumberEdit("Seam Level (in.)", "0");
  useAverage_ = &addCheckBox("Use Seam Average Value", true);
  // Toggling the check box re-applies the rule in updateLevel at once.
  useAverage_->onClick = [this] { updateLevel(); };
  preview_ = &addCheckBox("Preview Result", true);
  // Matches the inches label given to level_ until relabel runs.
  shownUnit_ = 1;
}

std::string dlg_topostresstab2::SeamLevel() const { return level_->text; }
bool dlg_topostresstab2::PreviewResult() const { return preview_->checked; }

void dlg_topostresstab2::relabel() {
  auto* dlg = dynamic_cast<dlg_topostress*>(mainDialog());
  // Without a dlg_topostress as the main dialog, the label falls back to unit 1.
  const int unit = dlg ? dlg->Surface().Unit() : 1;
  shownUnit_ = unit;
  level_->label = std::string("Seam Level (") + TopoLengthLabel(unit) + ")";
}

void dlg_topostresstab2::updateLevel() {
  auto* dlg = dynamic_cast<dlg_topostress*>(mainDialog());
  // Without the main dialog, the page behaves as if the type were thickness.
  const bool elevation = dlg && dlg->Surface().Type() == dlg_topostresstab1::kElevation;
  // Thicknesses are already heights above the seam: the level stays 0.
  level_->enabled = elevation;
  useAverage_->enabled = elevation;
  // For example, an average_ of 1234.5 becomes "1234.500000".
  if (elevation && useAverage_->checked)
    level_->text = base::cformat("%f", average_);
  else
    level_->text = "0";
}

// Unlike updateLevel, this leaves an elevation level as typed and forces "0" only for thickness,
// so a typed level survives switching tabs.
void dlg_topostresstab2::onTabActivation(bool activated) {
  if (!activated) return;
  relabel();
  auto* dlg = dynamic_cast<dlg_topostress*>(mainDialog());
  const bool elevation = dlg && dlg->Surface().Type() == dlg_topostresstab1::kElevation;
  level_->enabled = elevation;
  useAverage_->enabled = elevation;
  if (!elevation) level_->text = "0";
  if (output_.empty()) {
    const std::string topo = dlg ? dlg->Surface().FileName() : std::string();
    // The default is made only while output_ is empty. It drops the last four characters whatever
    // they are, so "D:/maps/surf.top" becomes "D:/maps/surf_Stress.grd". A name of four characters
    // or fewer gives the drawing folder plus "Untitle.grd".
    output_ = topo.size() > 4 ? topo.substr(0, topo.size() - 4) + "_Stress.grd" : host::GetDrawingFolder() + "Untitle.grd";
    output_field_->text = output_;
  }
}

void dlg_topostresstab2::OnFromFile() {
  std::string name;
  // Unlike the surface page, the dialog starts with no name filled in.
  if (!host::AskFileName(true, "grd", name)) return;
  LoadSeamGrid(name);
}

bool dlg_topostresstab2::LoadSeamGrid(const std::string& path) {
  grid::myGrid g;
  // Seam grids are read only in grid format, whatever the extension; a failed read keeps the
  // current seam grid.
  if (!g.LoadGrd(path, true)) {
    host::messageBox("Grid file reading failed! ");
    return false;
  }
  SetSeamGrid(std::move(g));
  return true;
}

void dlg_topostresstab2::SetSeamGrid(grid::myGrid g) {
  grid_ = std::move(g);
  grid_.SetTitle("Seam Grid Defination");
  // The mean is taken before updateLevel, so an elevation level with the average checked follows
  // the new grid.
  average_ = grid_.Mean();
  info_->text = grid_.InfoText(false);
  updateLevel();
}

void dlg_topostresstab2::OnNew() {
  // Asks only when a grid already exists; Cancel keeps it.
  if (grid_.IsDefined() && host::messageBox("Current Grid will be discarded!", host::Buttons::OkCancel) != host::kIdOk)
    return;
  // With no builder passed to the command, no grid can be made here.
  if (!newGrid_) {
    host::messageBox("A new grid cannot be defined here; load a seam grid from a file.");
    return;
  }
  ui::Dialog* dlg = mainDialog();
  if (dlg) dlg->setHidden(true);
  std::optional<grid::myGrid> g;
  {
    host::DocumentLock lock;
    g = newGrid_();
  }
  if (dlg) dlg->setHidden(false);
  if (!g) return;
  // A new grid is zero-filled, so its mean, and so the averaged level, starts at 0.
  g->Fill(0.0);
  SetSeamGrid(std::move(*g));
}

void dlg_topostresstab2::OnPreview() {
  if (!grid_.IsDefined()) {
    host::messageBox("\nSeam grid is not defined!");
    return;
  }
  // A copy, because plotHidden changes the plot settings of the grid it is given.
  grid::myGrid g = grid_;
  plotHidden(*this, g);
}

void dlg_topostresstab2::OnPickOutput() {
  std::string name = output_;
  if (!host::AskFileName(false, "grd", name)) return;
  // The file dialog has asked about replacing it already.
  output_ = name;
  output_field_->text = name;
}

void dlg_topostresstab2::SetOutput(const std::string& name) {
  // The name is trimmed first. An unchanged name returns without asking. An empty name is stored
  // without asking, and RunTopoStress later refuses it.
  const std::string typed(base::trim(name));
  if (typed == output_) return;
  std::error_code ec;
  // The error_code form of exists turns a filesystem error into "not existing" instead of
  // throwing.
  if (!typed.empty() && std::filesystem::exists(typed, ec) &&
      host::messageBox("File existes, Overwrite?", host::Buttons::YesNo) != host::kIdYes) {
    output_field_->text = output_;
    return;
  }
  output_ = typed;
  output_field_->text = typed;
}

bool dlg_topostresstab2::Check() {
  // With no grid defined, OK can close the dialog; RunTopoStress reports the missing seam grid.
  if (!grid_.IsDefined()) return true;  // the command says so
  // For example, 40 x 30 elements pass and 45 x 30 fail.
  if (grid_.CountX() % 10 != 0 || grid_.CountY() % 10 != 0) {
    host::messageBox("Ferrok requires the numbers of elements in X and Y are divisible by 10!");
    return false;
  }
  // The model's elements are square: one width serves both directions.
  if (std::fabs(grid_.CellWidthX() - grid_.CellWidthY()) > kZero) {
    host::messageBox(base::cformat("The seam grid's cells must be square for the model (they are %g x %g)!",
                                   grid_.CellWidthX(), grid_.CellWidthY()));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Properties page.

dlg_topostresstab3::dlg_topostresstab3() {
  // The creation order sets the order on the page; the Field enum only names the array slots.
  field_[kPoisson] = &addNumberEdit("Poission's Ratio :");
  field_[kModulus] = &addNumberEdit("Elastic Modulus");
  field_[kLamination] = &addNumberEdit("Lamination(layer) Thickness");
  field_[kGradient] = &addNumberEdit("Vertical Stress Gradient");
  field_[kOverRelax] = &addNumberEdit("OverRelax Factor :");
  field_[kConvergence] = &addNumberEdit("Disp. Convergence Level");
  field_[kIterations] = &addNumberEdit("Max. Number of Iterations :");
  // Zeroing unit_ before SetUnit(1) leaves every label and default filled for code 1.
  unit_ = 0;
  SetUnit(1);
}

void dlg_topostresstab3::SetUnit(int unit) {
  // Every label and all seven texts are overwritten, so values typed earlier are lost when the
  // code changes.
  unit_ = clampUnit(unit);
  const std::string length = TopoLengthLabel(unit_), stress = TopoStressLabel(unit_);
  field_[kModulus]->label = "Elastic Modulus (" + stress + ") :";
  field_[kLamination]->label = "Lamination(layer) Thickness (" + length + ") :";
  field_[kGradient]->label = "Vertical Stress Gradient (" + stress + "/" + length + ") :";
  field_[kConvergence]->label = "Disp. Convergence Level (" + length + ") :";
  // For example, code 3 gives modulus "2.07E+10", lamination "15", gradient "24900" and
  // convergence "0.0000001".
  const Defaults& d = kDefaults[unit_];
  field_[kModulus]->text = d.modulus;
  field_[kPoisson]->text = d.poisson;
  field_[kLamination]->text = d.lamination;
  field_[kGradient]->text = d.gradient;
  field_[kOverRelax]->text = d.overRelax;
  field_[kIterations]->text = d.iterations;
  field_[kConvergence]->text = d.convergence;
}

void dlg_topostresstab3::onTabActivation(bool activated) {
  if (!activated) return;
  auto* dlg = dynamic_cast<dlg_topostress*>(mainDialog());
  // Runs only when the codes differ, so returning to the page under the same units keeps typed
  // values.
  if (dlg && dlg->Surface().Unit() != unit_) SetUnit(dlg->Surface().Unit());
}

double dlg_topostresstab3::Poisson() const { return base::leadingReal(field_[kPoisson]->text); }
double dlg_topostresstab3::Modulus() const { return base::leadingReal(field_[kModulus]->text); }
double dlg_topostresstab3::Lamination() const { return base::leadingReal(field_[kLamination]->text); }
double dlg_topostresstab3::Gradient() const { return base::leadingReal(field_[kGradient]->text); }
double dlg_topostresstab3::OverRelax() const { return base::leadingReal(field_[kOverRelax]->text); }
double dlg_topostresstab3::Convergence() const { return base::leadingReal(field_[kConvergence]->text); }
int dlg_topostresstab3::MaxIterations() const { return base::leadingInt(field_[kIterations]->text); }

bool dlg_topostresstab3::Check() {
  // Shows the message, optionally resets the field to a default and moves focus to it; returning
  // false stops Check at the first failure.
  auto refuse = [this](Field f, const char* text, const char* reset) {
    host::messageBox(text);
    if (reset) field_[f]->text = reset;
    gotoControl(*field_[f]);
    return false;
  };
  // Texts that are not finite numbers fail their check like a 0 does.
  auto positive = [](double v) { return std::isfinite(v) && v >= kZero; };
  const double nu = Poisson();
  // The ratio must lie between kZero and 0.5 inclusive: 0.5 passes, while 0.6 fails and is reset
  // to "0.25".
  if (!positive(nu) || nu > 0.5) return refuse(kPoisson, "Poission Ratio should be larger than 0 and smaller than 0.5!", "0.25");
  if (!positive(Modulus())) return refuse(kModulus, "Elastic Modulus should be larger than 0 ", nullptr);
  if (!positive(Gradient())) return refuse(kGradient, "Vertical Stress gradient should be larger than 0 ", nullptr);
  if (!positive(Lamination())) return refuse(kLamination, "Lamination thickness should be larger than 0 ", nullptr);
  if (!positive(OverRelax())) return refuse(kOverRelax, "OverRelax factor should be larger than 0 ", "1.35");
  // An integer check: "0" or "-3" fails and is reset to "5000".
  if (MaxIterations() < 1) return refuse(kIterations, "Maxmum iteration number should be larger than 0 ", "5000");
  if (!positive(Convergence())) return refuse(kConvergence, "Convergence Level  should be larger than 0 ", nullptr);
  return true;
}

// ---------------------------------------------------------------------------
// The dialog.

dlg_topostress::dlg_topostress(NewGridFunction newGrid)
    : TabDialog("Overburden Stress Calculation"), seam_(std::move(newGrid)) {
  addPage(" Surface Grid ", surface_);
  addPage(" Seam Grid ", seam_);
  addPage(" Properties&&Controls ", properties_);
}

void dlg_topostress::onOK() {
  // Properties never shown take the surface page's units as showing them
  // would: the values checked and run are those of the chosen units.
  if (properties_.Unit() != surface_.Unit()) properties_.SetUnit(surface_.Unit());
  // setActivePage shows the failing page, and returning before TabDialog::onOK keeps the dialog
  // open.
  if (!surface_.Check()) {
    setActivePage(0);
    return;
  }
  if (!seam_.Check()) {
    setActivePage(1);
    return;
  }
  if (!properties_.Check()) {
    setActivePage(2);
    return;
  }
  TabDialog::onOK();
}

// ---------------------------------------------------------------------------
// The run.

bool RunTopoStress(dlg_topostress& dlg) {
  dlg_topostresstab1& surface = dlg.Surface();
  dlg_topostresstab2& seam = dlg.Seam();
  dlg_topostresstab3& props = dlg.Properties();
  // A reference into the seam page, so the dialog must outlive the run.
  const grid::myGrid& seamGrid = seam.SeamGrid();
  if (!seamGrid.IsDefined()) {
    host::messageBox("\nSeam grid is not defined!");
    return false;
  }
  const std::string output = seam.Output();
  if (surface.FileName().empty() || output.empty()) {
    host::messageBox("\ngrid file name is missing!");
    return false;
  }
  const int unit = props.Unit();
  // Feet are converted to inches (times 12); every other code passes through unchanged.
  const double f = unit == 2 ? 12.0 : 1.0;

  grid::myGrid topo;
  // The topography is read again from its file rather than taken from the surface page's copy.
  if (!readGridFile(surface.FileName(), topo) || !topo.IsDefined()) {
    host::messageBox("\ntopo grid file wrong!");
    return false;
  }
  // Every cell needs a height: an unknown one cannot load the model.
  if (const int unknown = topo.NoDataCount(); unknown > 0) {
    host::messageBox(base::cformat("\ntopo grid file wrong!\n%s has %d cells without data; the model needs a height "
                                   "in every cell.",
                                   surface.FileName().c_str(), unknown));
    return false;
  }
  // The seam level is subtracted from every height. For example, an elevation of 1500 with a level
  // of 1200 gives 300. For thickness the level is "0", so the heights are unchanged.
  topo.AddConstant(-base::leadingReal(seam.SeamLevel()));

  model::TopoInputValues v;
  v.poisson = static_cast<float>(props.Poisson());
  v.modulus = static_cast<float>(props.Modulus());
  // Lengths are multiplied by f and the gradient divided by it. For example, feet values of 50 and
  // 1.1 psi/ft become 600 in and about 0.0917 psi/in, which are the code-1 defaults.
  v.laminationThickness = static_cast<float>(props.Lamination() * f);
  // The model's unit code is the dialog code minus one, so 0..3.
  v.unitCode = unit - 1;
  // The seam X width serves both directions, since Check requires square cells.
  v.width = static_cast<float>(seamGrid.CellWidthX() * f);
  v.nx = seamGrid.CountX();
  v.ny = seamGrid.CountY();
  v.density = static_cast<float>(props.Gradient() / f);
  v.omega = static_cast<float>(props.OverRelax());
  v.criterion = static_cast<float>(props.Convergence());
  v.maxIterations = props.MaxIterations();
  v.topoWidth = static_cast<float>(topo.CellWidthX() * f);
  v.topoNx = topo.CountX();
  v.topoNy = topo.CountY();
  // The topography origin is given relative to the seam origin in model units. For example, x of
  // 100 ft against 40 ft gives 720 in.
  v.topoX = static_cast<float>((topo.Origin().x - seamGrid.Origin().x) * f);
  v.topoY = static_cast<float>((topo.Origin().y - seamGrid.Origin().y) * f);
  // The datum is the mean after the seam-level shift, scaled like the heights.
  v.datum = static_cast<float>(topo.Mean() * f);
  // Heights are pushed with x as the outer loop, so cell (x, y) lands at index x * topoNy + y.
  v.heights.reserve(static_cast<size_t>(v.topoNx) * static_cast<size_t>(v.topoNy));
  for (int x = 0; x < v.topoNx; ++x)
    for (int y = 0; y < v.topoNy; ++y) v.heights.push_back(topo.Value(x, y) * f);

  const std::string inputPath = inputFileFor(output);
  base::AtomicFile input(inputPath);
  // The text counts as written only when commit succeeds; the failure message carries the reason.
  input.write(model::TopoInputText(v));
  if (!input.commit()) {
    host::messageBox("\nFile can not open for write! (" + input.whyFailed() + ")");
    return false;
  }

  HostEngineFeedback fb;
  // The file just written is read back through the model's reader, with the host feedback
  // attached.
  model::ReadResult<model::TopoInput> read = model::ReadTopoInput(inputPath, &fb);
  if (!read) {
    // The reader's own message, when it has one, is shown before the generic format message.
    if (!read.error().message.empty()) host::messageBox(read.error().message);
    host::messageBox("The Input File was not the Correct Format - OFO1");
    return false;
  }
  const host::Input go = host::GetString("\n The Input was Successfully Read, <Enter> to continue ...");
  // The run goes on only with no answer at all, or an Ok answer with empty text; any typed text or
  // other status stops it, and the input file is left in place.
  if (!(go.status == host::InputStatus::None || (go.status == host::InputStatus::Ok && go.text.empty()))) return false;

  model::CTopoModelDat m(std::move(*read));
  m.SetFeedback(&fb);
  // The echo is written before the model runs; a failed echo stops the run before RunTopoStress.
  if (!m.PrintTopoEcho()) {
    host::messageBox("Could not Write the Output File - OFO2");
    return false;
  }
  const model::RunResult run = m.RunTopoModel();
  // The progress window is closed before any message box; the feedback's destructor would also
  // call destroy.
  fb.destroy();
  if (!run) {
    host::messageBox("TopoModel was finished unsuccessfully!");
    return false;
  }
  base::AtomicFile result(output);
  // The result grid is placed at the seam origin with the seam width, both in dialog units rather
  // than scaled by f.
  result.write(model::TopoResultGridText(m, seamGrid.Origin().x, seamGrid.Origin().y, seamGrid.CellWidthX()));
  if (!result.commit()) {
    host::messageBox("File <" + output + "> could not be opened to write! (" + result.whyFailed() + ")");
    return false;
  }
  host::printf("\nTopoStress are save to %s", output.c_str());
  if (seam.PreviewResult()) {
    grid::myGrid g;
    // The preview loads the written file again; if that load fails, nothing is shown and the run
    // still answers true.
    if (g.LoadGrd(output, true)) {
      g.BuildDefaultColourSchema();
      g.SetPlotSettings(7, 2, "", false, false);
      plot::PlotGrid(g);
    }
  }
  host::print("\nTopoModel was finished successfully!");
  return true;
}

void torv_topoStressModel(const NewGridFunction& newGrid) {
  dlg_topostress dlg(newGrid);
  // Only OK starts the run; RunTopoStress's answer is not used here.
  if (dlg.doModal() != host::kIdOk) return;
  RunTopoStress(dlg);
}

}  // namespace stress
