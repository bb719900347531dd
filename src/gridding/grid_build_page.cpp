/*
 * Holds what every grid-building page shares. This covers the output-file field with its file
 * dialog and the leave check, and the multi-select layer list joined into a comma string. It also
 * covers picking layers by picking entities, and the built and saved flags that drive the Draw,
 * Save and OK states. Each action that works in the drawing hides the main dialog through
 * mainTab() and restores it afterwards; when there is no frame it simply skips that step. Derived
 * pages add their controls with the add* helpers, then use confirmRebuild, confirmSave and
 * updateButtons around their own build and save.
 */
#include "gridding/grid_build_page.h"

#include <algorithm>
#include <filesystem>

#include "base/format.h"
#include "grid/output_file_name.h"
#include "gridding/pro_main_tab.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "plot/grid_plot.h"
#include "ui/common_dialogs.h"

namespace gridding {

std::string realToText(double v) {
  // The precision comes from LUPREC, clamped to 0..8; with LUPREC 4, 2.5 becomes "2.5000", and a
  // LUPREC of 12 would still give 8 decimals.
  const int precision = std::clamp(host::GetSysVarInt("LUPREC"), 0, 8);
  return base::cformat("%.*f", precision, v);
}

CGridBuildPage::CGridBuildPage(std::string ext) : ext_(std::move(ext)) {
  outputFile_ = grid::DefaultOutputFileName(host::GetDrawingFolder(), ext_);
  // The previous name starts equal to the default, so the first leave check has something to fall
  // back on.
  previousOutputFile_ = outputFile_;
}

void CGridBuildPage::addOutputFile(std::string label, std::string group) {
  // An empty group name means the field is added with no group box around it.
  const bool grouped = !group.empty();
  if (grouped) beginGroup(std::move(group));
  outputEdit_ = &addEdit(std::move(label), outputFile_);
  // Leaving the field runs outputFileLeft, which appends the extension and asks before an existing
  // file is used.
  outputEdit_->onFieldLeft = [this] { outputFileLeft(); };
  addButton("Pick a file").onClick = [this] { pickFile(); };
  if (grouped) endGroup();
}

void CGridBuildPage::addLayerList(std::string group, std::string pickLabel) {
  beginGroup(std::move(group));
  layerList_ = &addListBox("", {.multiSelect = true, .sorted = true});
  layerList_->onSelChange = [this] { layerSelectionChanged(); };
  layerEdit_ = &addEdit("Selected layers:");
  layerEdit_->readOnly = true;
  addButton(std::move(pickLabel)).onClick = [this] { pickLayer(); };
  endGroup();
}

void CGridBuildPage::addBuildButtons() {
  addButton("< &Build Grid").onClick = [this] { BuildGrid(); };
  // The pointers are kept so that updateButtons can toggle the buttons and derived pages can
  // rebind onClick.
  drawButton_ = &addButton("< &Draw Grid");
  drawButton_->onClick = [this] { DrawGrid(); };
  saveButton_ = &addButton("< &Save Grid");
  saveButton_->onClick = [this] { SaveGrid(); };
  // Draw and Save stay disabled until a grid has been built.
  drawButton_->enabled = false;
  saveButton_->enabled = false;
}

void CGridBuildPage::setOutputExtension(std::string ext) { ext_ = std::move(ext); }

void CGridBuildPage::initLayerList() { host::FillLayerList(*layerList_); }

void CGridBuildPage::updateButtons() {
  drawButton_->enabled = built_;
  saveButton_->enabled = built_ && !saved_;
  // Built and unsaved gives Save on and OK off; built and saved gives Save off and OK on.
  if (CProMainTab* frame = mainTab()) frame->EnableOk(!(built_ && !saved_));
}

bool CGridBuildPage::confirmRebuild() { return confirmRebuild("grid is not saved yet! continue to rebuild"); }

bool CGridBuildPage::confirmRebuild(std::string_view question) {
  // No question is asked when there is nothing to lose; otherwise the answer is true only on OK.
  return !(built_ && !saved_) || host::messageBox(question, host::Buttons::OkCancel) == host::kIdOk;
}

bool CGridBuildPage::confirmSave() {
  // The name is taken from the field as typed, not through outputFileLeft.
  outputFile_ = outputEdit_->text;
  if (outputFile_.empty()) {
    pickFile();
    // Still empty means the file dialog was cancelled, so the save does not go ahead.
    if (outputFile_.empty()) return false;
  }
  return host::messageBox(base::cformat("Grid value will be saved to < %s >", outputFile_.c_str()),
                          host::Buttons::OkCancel) == host::kIdOk;
}

// ---- Output file ----

void CGridBuildPage::pickFile() {
  // ext_ starts with a dot, so ".grd" gives "grd".
  const std::string bare = ext_.substr(1);
  ui::FileDialogOptions options;
  options.open = false;
  // The label is Grid for grd and Text for txt, and Topography for any other extension; ".top"
  // gives "Topography Files (*.top)|*.top|All files(*.*)|*.*||".
  options.filter = base::cformat("%s Files (*%s)|*%s|All files(*.*)|*.*||", bare == "grd" ? "Grid" : bare == "txt" ? "Text" : "Topography",
                                 ext_.c_str(), ext_.c_str());
  options.defaultExt = bare;
  // Start where the output file is meant to go, else in the folder used
  // last (the drawing's folder at first), never the process's own folder.
  const std::string current = outputEdit_->text;
  // A bare file name has an empty parent path, so the remembered folder is used instead.
  const std::string folder = std::filesystem::path(current).parent_path().string();
  options.folder = folder.empty() ? host::FileDialogFolder() : folder;
  options.fileName = std::filesystem::path(current).filename().string();
  if (auto chosen = ui::askFile(options)) {
    host::RememberFolderOf(*chosen);
    outputFile_ = *chosen;
    // Updating the previous name lets a later leave check fall back to this choice.
    previousOutputFile_ = outputFile_;
    outputEdit_->text = outputFile_;
  }
}

void CGridBuildPage::outputFileLeft() {
  outputFile_ = grid::CheckOutputFileName(previousOutputFile_, outputEdit_->text, ext_);
  // An empty result leaves the previous name as it was, while the field is emptied.
  if (!outputFile_.empty()) previousOutputFile_ = outputFile_;
  outputEdit_->text = outputFile_;
}

// ---- Layers ----

void CGridBuildPage::layerSelectionChanged() {
  std::string joined;
  // Names are joined with commas in the list's selection order, e.g. "A" and "B" give "A,B".
  for (const std::string& name : layerList_->selectedTexts()) joined += (joined.empty() ? "" : ",") + name;
  layers_ = joined;
  layerEdit_->text = layers_;
  // The hook runs after layers_ and the read-only field already hold the new string.
  onLayersChanged();
}

std::optional<bool> CGridBuildPage::editCells(const std::string& prompt, const std::function<int(double)>& colourOf,
                                              const std::function<CellChange(double)>& next) {
  CProMainTab* frame = mainTab();
  // An undefined grid is first defined from the frame's definition; with no frame this fails.
  if (!grid_.IsDefined() && !(frame && frame->BuildGridFromMainDialog(grid_))) {
    host::messageBox("Define grid fail!");
    return std::nullopt;
  }
  if (frame) frame->HideMainDialog();
  const bool changed = editCellsByPicking(grid_, prompt, colourOf, next);
  if (frame) frame->RestoreMainDialog(true);
  return changed;
}

void CGridBuildPage::drawMinePlan() {
  if (!grid_.IsDefined()) return;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  // Mode 3 draws the mine plan, while DrawGrid uses mode 2.
  plot::DrawMineGrid(grid_, 3);
  if (frame) frame->RestoreMainDialog(true);
}

void pickLayersInto(ui::Control& layerList) {
  for (;;) {
    const host::EntityPick pick = host::EntSel("\nSelect any object in the layer");
    // The loop ends on the first pick that selects nothing.
    if (!pick.picked()) break;
    const std::string layer = host::EntityLayer(pick.id);
    // A layer that is not in the list gives a negative index and is ignored without a message.
    const int item = layerList.findItem(layer);
    if (item >= 0) {
      // A layer already selected is not added twice, and the selection stays in ascending order.
      if (!layerList.isSelected(item)) {
        layerList.selected.push_back(item);
        std::sort(layerList.selected.begin(), layerList.selected.end());
      }
      host::printf("\nselected layer: %s", layer.c_str());
    }
  }
}

void CGridBuildPage::pickLayer() {
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  pickLayersInto(*layerList_);
  if (frame) frame->RestoreMainDialog(true);
  // The layer string and the read-only field are recomputed from the list after picking.
  layerSelectionChanged();
}

// ---- Draw, cancel ----

void CGridBuildPage::DrawGrid() {
  if (!grid_.IsDefined()) return;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  plot::DrawMineGrid(grid_, 2);
  if (frame) frame->RestoreMainDialog(true);
}

void CGridBuildPage::onMainDialogCancel() {
  // Only Yes saves; No lets the cancel go ahead with the grid unsaved.
  if (built_ && !saved_ && host::messageBox("The Grid is not saved! Save it?", host::Buttons::YesNo) == host::kIdYes)
    SaveGrid();
}

}  // namespace gridding
