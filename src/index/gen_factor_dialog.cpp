/*
 * Implements the factor wizard. Two pages edit one GenFactorState owned by the frame: the file
 * page fills in the input, its value range and the output name, and the function page fills in the
 * bounds and options. The frame turns OK into "Next>>" on the first page; on the second page it
 * closes only after the function page's check passes. RunTransformation then rereads the input,
 * transforms it by the Transform the state describes and saves it. torv_genFactor runs all of this
 * under a document lock.
 */
#include "index/gen_factor_dialog.h"

#include "index/index_commands.h"

#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "geom/point.h"
#include "grid/my_grid.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/session.h"
#include "plot/grid_plot.h"

namespace stability {

Transform GenFactorState::transform() const {
  Transform t;
  // The casts rely on the list and radio orders matching the enum values: Linear 0, Step 1,
  // Exponential 2; Inverse 0, Normal 1.
  t.function = static_cast<TransferFunction>(function);
  t.tendency = static_cast<Tendency>(tendency);
  t.lower = base::leadingReal(lower);
  // For Step, upper copies lower, so whatever the disabled upper field holds never matters and
  // BoundsAccepted passes.
  t.upper = t.function == TransferFunction::Step ? t.lower : base::leadingReal(upper);
  return t;
}

// ---- Page "Grid File" ----

CGenFactFileTab::CGenFactFileTab(GenFactorState& state) : s_(state) {
  input_ = &addEdit("Input Grid File:");
  input_->readOnly = true;
  addButton("Select a Grid File").onClick = [this] { OnSelectGrid(); };
  info_ = &addMultiLineText("Grid Information:", s_.info);
  beginGroup("Output Grid File");
  output_ = &addEdit("File Name:");
  output_->onFieldLeft = [this] { OnOutputLeft(); };
  addButton("Select a Output Grid File").onClick = [this] { OnSelectOutput(); };
  endGroup();
  description_ = &addEdit("Description:");
  description_->onFieldLeft = [this] { s_.description = description_->text; };
  addButton("< Grid Preview").onClick = [this] { OnPreview(); };
}

// Copies the state into the controls. Every path of OnSelectGrid ends here, so the page reflects
// the state after each choice, good or bad.
void CGenFactFileTab::show() {
  input_->text = s_.inputFile;
  info_->text = s_.info;
  output_->text = s_.outputFile;
  description_->text = s_.description;
}

void CGenFactFileTab::onTabActivation(bool activated) {
  if (activated) show();
  if (auto* frame = static_cast<CGenFactorWizard*>(mainDialog()); frame && activated) frame->showButtons(0);
}

void CGenFactFileTab::OnSelectGrid() {
  std::string name = s_.inputFile;
  if (!host::AskFileName(true, "grd", name)) return;
  grid::myGrid g;
  double min = 0.0, max = 0.0;
  // Both failure paths clear the input and inputReady, so a previously chosen grid is dropped as
  // well and the page refuses to move on.
  if (!g.LoadGrd(name, true)) {
    s_.info = "Invalid Grid input file!";
    s_.inputFile.clear();
    s_.inputReady = false;
    show();
    return;
  }
  // A grid without a single known cell has no range to transform.
  if (!g.MinMax(min, max)) {
    s_.info = "Invalid Grid input file!\r\nNo grid cell holds data.";
    s_.inputFile.clear();
    s_.inputReady = false;
    show();
    return;
  }
  s_.inputFile = name;
  // An untitled grid leaves any description already typed as it was.
  if (!g.Title().empty()) s_.description = g.Title() + " Index";
  s_.info = base::cformat("Input Grid: %d X %d ;\r\nGrid Value Min: %f, Max: %f", g.CountX(), g.CountY(), min, max);
  // A near-empty range only adds a warning; the grid is still accepted.
  if (std::fabs(max - min) <= geom::kZero) s_.info += "\r\nValue interval is very small!";
  if (const int unknown = g.NoDataCount(); unknown > 0)
    s_.info += base::cformat("\r\n%d cells hold no data (they stay without data).", unknown);
  // These six-decimal texts become the Function page's default bounds and the basis of its Step
  // midpoint.
  s_.minText = base::cformat("%f", min);
  s_.maxText = base::cformat("%f", max);
  // Each new input replaces any output name typed before with the proposal; for example,
  // "site.grd" gives "site_index.grd".
  s_.outputFile = IndexFileName(name);
  s_.inputReady = true;
  show();
}

void CGenFactFileTab::OnOutputLeft() {
  s_.outputFile = output_->text;
  // The comparison ignores case, so "A.grd" against "a.GRD" still asks. Any answer but OK falls
  // back to the proposed name and shows it.
  if (!s_.inputFile.empty() && base::iequals(s_.outputFile, s_.inputFile) &&
      host::messageBox("Output file is the same as the input file, Overwrite?", host::Buttons::OkCancel) !=
          host::kIdOk) {
    s_.outputFile = IndexFileName(s_.inputFile);
    output_->text = s_.outputFile;
  }
}

void CGenFactFileTab::OnSelectOutput() {
  std::string name = s_.outputFile;
  if (!host::AskFileName(false, "grd", name)) return;
  output_->text = name;
  // A name chosen in the file box goes through the same same-as-input check as a typed one.
  OnOutputLeft();
}

void CGenFactFileTab::OnPreview() {
  if (s_.inputFile.empty()) {
    host::messageBox("Please specify the Grid file first!");
    return;
  }
  grid::myGrid g;
  // The preview reads the file again rather than keeping a loaded grid. The frame is hidden only
  // for the duration of the plot call.
  if (!g.LoadGrd(s_.inputFile, true)) {
    host::messageBox("Not read in Grid file!");
    return;
  }
  ui::Dialog* frame = mainDialog();
  frame->setHidden(true);
  plot::PlotGrid(g);
  frame->setHidden(false);
}

bool CGenFactFileTab::onTabChanging() {
  // The fields are copied first, so text typed but not yet left still counts when the page is
  // left.
  s_.outputFile = output_->text;
  s_.description = description_->text;
  if (!s_.inputReady) {
    host::messageBox("Input Grid file is not ready !");
    // With no input ready, the file chooser opens at once, and the page stays put whichever way
    // the chooser ends.
    OnSelectGrid();
    return false;
  }
  if (s_.outputFile.empty()) {
    host::messageBox("Output file name is missing!");
    gotoControl(*output_);
    return false;
  }
  return true;
}

// ---- Page "Function" ----

CGenFactFuncTab::CGenFactFuncTab(GenFactorState& state) : s_(state) {
  functions_ = &addListBox("Functions");
  for (const char* f : {"Linear", "Step", "Exponential"}) functions_->addItem(f);
  functions_->onSelChange = [this] {
    // A selection below 0, as when nothing is chosen, is taken as Linear.
    s_.function = std::max(0, functions_->curSel());
    chooseFunction();
  };
  tendency_ = &addRadioGroup("Index Tendency with Increasing Grid Value :", {"Inverse", "Normal"}, s_.tendency);
  tendency_->onClick = [this] { s_.tendency = std::max(0, tendency_->curSel()); };
  lower_ = &addNumberEdit("Lower:");
  lower_->onFieldLeft = [this] {
    s_.lower = lower_->text;
    // Under Step the upper field mirrors lower, matching what transform() and read() use.
    if (s_.function == static_cast<int>(TransferFunction::Step)) upper_->text = s_.upper = s_.lower;
  };
  upper_ = &addNumberEdit("Upper:");
  upper_->onFieldLeft = [this] { s_.upper = upper_->text; };
  min_ = &addStatic("Minimum Value:");
  max_ = &addStatic("Maxmum Value:");
  preview_ = &addCheckBox("Preview Final Grid", s_.preview);
  preview_->onClick = [this] { s_.preview = preview_->checked; };
}

// Both a function change and each activation of the page end here, so bounds typed earlier are
// replaced by the defaults for the current range.
void CGenFactFuncTab::chooseFunction() {
  const double min = base::leadingReal(s_.minText), max = base::leadingReal(s_.maxText);
  if (s_.function == static_cast<int>(TransferFunction::Step)) {
    upper_->enabled = false;
    // Example: min 2 and max 8 give both bounds "5.000000".
    s_.lower = s_.upper = base::cformat("%f", MidValue(min, max));
  } else {
    upper_->enabled = true;
    s_.lower = s_.minText;
    s_.upper = s_.maxText;
  }
  lower_->text = s_.lower;
  upper_->text = s_.upper;
}

void CGenFactFuncTab::onTabActivation(bool activated) {
  if (!activated) return;
  min_->text = "Minimum Value: " + s_.minText;
  max_->text = "Maxmum Value: " + s_.maxText;
  functions_->setCurSel(s_.function);
  tendency_->setCurSel(s_.tendency);
  preview_->checked = s_.preview;
  // Returning from the file page after picking another grid therefore resets the bounds to the new
  // grid's range.
  chooseFunction();
  if (auto* frame = static_cast<CGenFactorWizard*>(mainDialog())) frame->showButtons(1);
}

void CGenFactFuncTab::read() {
  s_.lower = lower_->text;
  // Step takes the lower text for both bounds, whatever the disabled upper field shows.
  s_.upper = s_.function == static_cast<int>(TransferFunction::Step) ? lower_->text : upper_->text;
  s_.preview = preview_->checked;
  s_.tendency = std::max(0, tendency_->curSel());
}

bool CGenFactFuncTab::onTabChanging() {
  read();
  // For example, Linear with lower "5" and upper "5" is rejected, and focus moves to the upper
  // field.
  if (!BoundsAccepted(s_.transform())) {
    host::messageBox("Limit bound error: Upper limit has to greater than lower limit!");
    gotoControl(*upper_);
    return false;
  }
  return true;
}

// ---- The frame ----

CGenFactorWizard::CGenFactorWizard() : ui::TabDialog("Individual Factor Generation/Normalization") {
  back_ = &addFooterButton("<< Back");
  back_->onClick = [this] { setActivePage(0); };
  addPage("Grid File", fileTab_);
  addPage("Function", funcTab_);
}

void CGenFactorWizard::onInitDialog() {
  ui::TabDialog::onInitDialog();
  // The dialog opens with the first page's captions: "Next>>" and a disabled "<< Back".
  showButtons(0);
}

void CGenFactorWizard::showButtons(int page) {
  okButton()->label = page == 0 ? "Next>>" : "OK";
  back_->enabled = page != 0;
}

void CGenFactorWizard::onOK() {
  // On page 0, OK only moves to page 1. Closing needs page 1's bounds check, which is run here
  // explicitly before the base OK closes the dialog.
  if (activeIndex() == 0) {
    setActivePage(1);
    return;
  }
  if (!funcTab_.onTabChanging()) return;
  ui::TabDialog::onOK();
}

// ---- The transformation ----

bool RunTransformation(const GenFactorState& state) {
  grid::myGrid g;
  // The input is read again from disk, so the grid transformed is the file as it is now, not as it
  // was when chosen.
  if (!g.LoadGrd(state.inputFile, true)) {
    host::printf("\nThe input grid %s can no longer be read; nothing written.", state.inputFile.c_str());
    return false;
  }
  host::printf("\nLoad from file %s", state.inputFile.c_str());
  // The description typed in the wizard becomes the saved grid's title.
  g.SetTitle(state.description);
  TransformGrid(g, state.transform());
  if (state.preview) plot::PlotGrid(g);
  // A failed save returns false with no message.
  if (!g.SaveGrd(state.outputFile)) return false;
  const std::string saved = base::cformat("\nIndex has been saved to grid file< %s >", state.outputFile.c_str());
  // The message box gets the text without its leading newline; the command line gets it as it is.
  host::messageBox(base::trim(saved));
  host::print(saved);
  host::print("\nIndividual Factor Normalization/Formulization finished!");
  return true;
}

void torv_genFactor() {
  // The lock is held across both the dialog and the transformation it starts.
  host::DocumentLock lock;
  CGenFactorWizard wizard;
  if (wizard.doModal() != host::kIdOk) return;
  // Any result other than OK, such as Cancel, writes nothing.
  RunTransformation(wizard.state());
}

}  // namespace stability
