/*
 * Runs the seam-grid building page. A person ticks pillar and gob layers and picks element codes
 * and an algorithm. The page then builds the frame-defined grid from the outlines on those layers,
 * lets single cells be edited, and draws and saves the result. built_, saved_ and modified_ record
 * where the grid stands, and refreshButtons turns them into which buttons work and whether the
 * frame's OK is allowed, so a built but unsaved grid blocks OK. Each step that needs drawing input
 * hides the frame first and restores it afterwards.
 */
#include "gridding/seam_tab.h"


#include "base/format.h"
#include "base/text.h"
#include "gridding/pro_main_tab.h"
#include "host/display.h"
#include "host/feedback.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection.h"
#include "plot/grid_plot.h"

namespace gridding {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  // Joins with commas and no leading comma: {"A","B"} gives "A,B", and an empty list gives an
  // empty string.
  for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// Only the first character counts, and an empty code falls back: "" gives the default and "XY"
// gives 'X'.
char codeOr(const std::string& text, char fallback) { return text.empty() ? fallback : text.front(); }

}  // namespace

CSeamTab::CSeamTab() : CGridBuildPage(".txt") {
  addOutputFile("Output File (.txt) :");

  addButton("Pillar Layer").onClick = [this] { pickLayers(true); };
  pillarList_ = &addListBox("Pillar Layers", {.checkBoxes = true, .sorted = true});
  pillarList_->onItemChecked = [this](int item) { itemChecked(true, item); };
  addButton("Preview").onClick = [this] { preview(true); };
  addButton("Gob Layer").onClick = [this] { pickLayers(false); };
  gobList_ = &addListBox("Gob Layers", {.checkBoxes = true, .sorted = true});
  gobList_->onItemChecked = [this](int item) { itemChecked(false, item); };
  addButton("Preview").onClick = [this] { preview(false); };

  beginGroup("Element Code");
  pillarEdit_ = &addEdit("Pillar:");
  entryEdit_ = &addEdit("Entry:");
  gobEdit_ = &addEdit("Gob:");
  endGroup();

  algorithmRadio_ = &addRadioGroup("Algorithm", {"Middle Point ", "Area Based"}, algorithm_);
  algorithmRadio_->onClick = [this] { algorithmChosen(); };
  minAreaEdit_ = &addEdit("Min. Area Inside (%):");

  addButton(" &Build Grid ...").onClick = [this] { BuildGrid(); };
  editButton_ = &addButton(" Edit Cells ...");
  editButton_->onClick = [this] { EditCells(); };
  drawButton_ = &addButton(" &Draw Grid ...");
  drawButton_->onClick = [this] { DrawMinePlan(); };
  saveButton_ = &addButton(" &Save Grid ...");
  saveButton_->onClick = [this] { SaveGrid(); };
}

void CSeamTab::onInitPage() {
  host::FillLayerList(*pillarList_);
  host::FillLayerList(*gobList_);
  updateData(false);
  minAreaEdit_->enabled = algorithm_ == kAreaBased;
  refreshButtons();
}

void CSeamTab::doDataExchange(ui::DataExchange& dx) {
  dx.text(*outputEdit_, outputFile_);
  dx.text(*pillarEdit_, pillarCode_);
  dx.maxChars(*pillarEdit_, pillarCode_, 1);
  dx.text(*entryEdit_, entryCode_);
  dx.maxChars(*entryEdit_, entryCode_, 1);
  dx.text(*gobEdit_, gobCode_);
  dx.maxChars(*gobEdit_, gobCode_, 1);
  dx.index(*algorithmRadio_, algorithm_);
  dx.integer(*minAreaEdit_, minArea_);
  // Each code edit holds at most one character, and the minimum area percentage must lie in
  // 1..100.
  dx.rangeInt(*minAreaEdit_, minArea_, 1, 100);
}

SeamCodes CSeamTab::codes() const {
  // Uses the same defaults the fields start with whenever an edit is left empty.
  return {codeOr(pillarCode_, 'A'), codeOr(entryCode_, '1'), codeOr(gobCode_, 'S')};
}

void CSeamTab::algorithmChosen() {
  algorithm_ = algorithmRadio_->curSel();
  minAreaEdit_->enabled = algorithm_ == kAreaBased;
  // Focus moves to the area edit only when it has just become usable.
  if (algorithm_ == kAreaBased) gotoControl(*minAreaEdit_);
}

void CSeamTab::refreshButtons() {
  editButton_->enabled = built_;
  drawButton_->enabled = built_;
  // A grid needs saving when it is built and either never saved or changed since. For example, a
  // grid that was built, saved and then edited gives unsaved = true, which enables Save and
  // disables the frame's OK.
  const bool unsaved = built_ && !(saved_ && !modified_);
  saveButton_->enabled = unsaved;
  if (CProMainTab* frame = mainTab()) frame->EnableOk(!unsaved);
}

void CSeamTab::onMainDialogCancel() {
  // Only a built grid with saved_ false prompts; editing a cell clears saved_, so an edited grid
  // prompts too.
  if (built_ && !saved_ && host::messageBox("The Grid is not saved! Save it?", host::Buttons::YesNo) == host::kIdYes)
    SaveGrid();
}

// ---- Layers ----

std::vector<std::string> CSeamTab::tickedLayers(bool pillar) const {
  const ui::Control& list = pillar ? *pillarList_ : *gobList_;
  std::vector<std::string> names;
  // checkedItems holds item indexes, which are turned here into the layer names shown.
  for (int k : list.checkedItems) names.push_back(list.items[k]);
  return names;
}

void CSeamTab::itemChecked(bool pillar, int item) {
  ui::Control& list = pillar ? *pillarList_ : *gobList_;
  ui::Control& other = pillar ? *gobList_ : *pillarList_;
  // Unticking never touches the other list; ticking a layer unticks it in the other list, so the
  // same layer is not left as both pillar and gob.
  if (!list.isItemChecked(item)) return;
  const int there = other.findItem(list.items[item]);
  if (there >= 0) other.setItemChecked(there, false);
}

void CSeamTab::pickLayers(bool pillar) {
  ui::Control& list = pillar ? *pillarList_ : *gobList_;
  ui::Control& other = pillar ? *gobList_ : *pillarList_;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  for (;;) {
    const host::EntityPick pick = host::EntSel(pillar ? "\nSelect any pillar object in the layer"
                                                      : "\nSelect any gob polygon object in the layer");
    // Any status other than Ok ends the picking loop; an Ok pick with no entity just prompts
    // again.
    if (pick.status != host::InputStatus::Ok) break;
    if (pick.id == host::kNullId) continue;
    const std::string layer = host::EntityLayer(pick.id);
    // The picked entity's layer is matched case-insensitively against unticked items only, and the
    // first match is ticked.
    for (int k = 0; k < static_cast<int>(list.items.size()); ++k)
      if (!list.isItemChecked(k) && base::iequals(list.items[k], layer)) {
        list.setItemChecked(k, true);
        host::printf("\nselected layer: %s", layer.c_str());
        break;
      }
  }
  // A layer ticked in both lists stays in the list just picked for.
  for (int k : std::vector<int>(list.checkedItems)) {
    const int there = other.findItem(list.items[k]);
    if (there >= 0 && other.isItemChecked(there)) other.setItemChecked(there, false);
  }
  // Restored with true, so picking layers never cancels the dialog.
  if (frame) frame->RestoreMainDialog(true);
}

void CSeamTab::preview(bool pillar) {
  const std::vector<std::string> names = tickedLayers(pillar);
  if (names.empty()) return;
  CProMainTab* frame = mainTab();
  if (frame) frame->HideMainDialog();
  host::SelectionSet selection;
  const int count = host::SelectAllOnLayers(selection, joined(names), "LWPOLYLINE,POLYLINE");
  host::HighlightSelection(selection, true);
  host::printf(pillar ? "\n%d objetcs in pillar layers: %s" : "\n%d objetcs in gob layers: %s", count,
               joined(names).c_str());
  // The prompt only pauses so the highlighted outlines can be looked at; its answer is ignored.
  host::GetString("\n <Enter> key to continue ...");
  host::HighlightSelection(selection, false);
  if (frame) frame->RestoreMainDialog(true);
}

// ---- Build ----

void CSeamTab::BuildGrid() {
  // Rebuilding over a built, unsaved grid needs confirmation; cancelling keeps the old grid and
  // its flags.
  if (built_ && !saved_ &&
      host::messageBox("grid is not saved yet! continue to rebuild", host::Buttons::OkCancel) != host::kIdOk)
    return;
  const bool ok = buildFromLayers();
  if (!ok) {
    // A failed or declined build leaves no built grid, so Edit, Draw and Save are disabled and the
    // frame's OK is enabled again.
    built_ = false;
    saved_ = false;
    refreshButtons();
    return;
  }
  built_ = true;
  saved_ = false;
  modified_ = false;
  refreshButtons();
  DrawMinePlan();
}

bool CSeamTab::buildFromLayers() {
  // The codes, algorithm and area are read from the edits first; a rejected value, such as an area
  // of 0, stops the build here.
  if (!updateData(true)) return false;
  const std::string pillarLayers = joined(tickedLayers(true));
  const std::string gobLayers = joined(tickedLayers(false));
  if (pillarLayers.empty()) {
    host::messageBox("No pillar layer is selected!");
    return false;
  }
  CProMainTab* frame = mainTab();
  if (!frame || !frame->BuildGridFromMainDialog(grid_)) {
    host::messageBox("Grid definition error!");
    return false;
  }
  // Cells must be square: widths of 10 and 10.5 differ by 0.5, which is above 1e-10, so they are
  // refused.
  if (std::abs(grid_.CellWidthX() - grid_.CellWidthY()) > 1e-10) {
    host::messageBox("Ferrok grid requires square elements! You need redefine the cell width!!");
    return false;
  }
  BoundarySet pillars = collectBoundaries(pillarLayers);
  if (pillars.size() == 0) {
    host::messageBox("No Pillar objects were in scope!");
    return false;
  }

  // Every check that needs no drawing input comes before the frame is hidden, so the early returns
  // above need no restore.
  frame->HideMainDialog();
  const double threshold = coverThreshold(grid_, algorithm_, minArea_);
  const bool byArea = algorithm_ == kAreaBased;
  host::DrawTempPolyline(grid_.GridOutline(), 6, true);
  host::print("\nFilter out the pillars outside the grid...");
  // Counted before filtering, so the question can show the selected count against the grid-related
  // count.
  const size_t selected = pillars.size();
  pillars.keepOnly(outlinesOnGrid(grid_, pillars.outlines));
  host::HighlightIds(pillars.ids, true);

  BoundarySet gobs;
  // With no pillar left on the grid nothing is asked and the build fails, but the cleanup below
  // still runs.
  bool ok = pillars.size() > 0;
  if (ok) {
    host::print("\nCheck overlpped pillars ...");
    host::print(boundaryNotes(pillars, "pillar"));
    bool overlapped = false;
    // Overlap is checked only for the area-based algorithm, using a tenth of its cover threshold.
    if (byArea)
      for (const OverlapPair& p : overlappingPairs(pillars.outlines, 0.1 * threshold)) {
        host::DrawTempPolyline(pillars.outlines[p.a], 6, true);
        host::DrawTempPolyline(pillars.outlines[p.b], 6, true);
        overlapped = true;
      }
    std::string question = base::cformat("Pillar layers: %s\n%ld Pillar objects were selected, %ld are related to the grid!",
                                         pillarLayers.c_str(), static_cast<long>(selected),
                                         static_cast<long>(pillars.size()));
    if (overlapped) question += "\nThere are Overlapped pillar objects!";
    ok = host::AskYesNo(question + "\nDo you want to continue?", true) == host::kIdYes;
  }
  if (ok && !gobLayers.empty()) {
    gobs = collectBoundaries(gobLayers);
    const size_t gobSelected = gobs.size();
    gobs.keepOnly(outlinesOnGrid(grid_, gobs.outlines));
    // When no gob polygon reaches the grid, no question is asked and the build goes on with
    // pillars only.
    if (gobs.size() > 0) {
      host::HighlightIds(pillars.ids, false);
      host::HighlightIds(gobs.ids, true);
      host::print(boundaryNotes(gobs, "gob"));
      ok = host::AskYesNo(base::cformat("Gob layers: %s\n%ld Gob polygons were selected!", gobLayers.c_str(),
                                        static_cast<long>(gobSelected)) +
                              "\nDo you want to continue?",
                          true) == host::kIdYes;
      host::HighlightIds(pillars.ids, true);
    }
  }

  if (ok) {
    host::progressStart("Search cells against pillars ...", 0, static_cast<int>(pillars.size()));
    host::print("\n Building seam grid, please waiting...");
    // Pillars are processed first and gobs after; the gob pass runs even when there are no gob
    // polygons.
    seamPillarPass(grid_, pillars.outlines, algorithm_, threshold, drawingHooks());
    host::progressStart("Search cells against gob polygons ...", 0, static_cast<int>(gobs.size()));
    host::print("\n Building seam grid, please waiting...");
    seamGobPass(grid_, gobs.outlines, algorithm_, threshold, drawingHooks());
  }

  // Runs on every path once the frame has been hidden, so highlights are cleared and the frame is
  // shown again whether or not the build went ahead.
  host::progressRestore();
  host::RedrawAndRefresh();
  host::HighlightIds(pillars.ids, false);
  host::HighlightIds(gobs.ids, false);
  frame->RestoreMainDialog(true);
  return ok;
}

// ---- Cells, drawing, saving ----

void CSeamTab::EditCells() {
  // The first function sorts a cell by its value as 1 (pillar), 2 (gob) or 3 (entry). The second
  // gives each cell's next state: entry becomes pillar (1.0), pillar becomes gob (-1.0), and gob
  // becomes opening (0.0).
  const std::optional<bool> changed = editCells(
      "\nSelect a point in the cell to change:", [](double v) { return v > 1e-10 ? 1 : v < -1e-10 ? 2 : 3; },
      [](double v) {
        if (v < -1e-10) return CellChange{0.0, "opening"};
        if (v > 1e-10) return CellChange{-1.0, "gob"};
        return CellChange{1.0, "pillar"};
      });
  // An empty result returns at once; only a true result marks the grid as modified and unsaved.
  if (!changed) return;
  if (*changed) {
    modified_ = true;
    saved_ = false;
  }
  refreshButtons();
}

void CSeamTab::DrawMinePlan() { drawMinePlan(); }

void CSeamTab::SaveGrid() {
  updateData(true);
  // Empty codes are restored to their defaults and shown in the edits again before anything is
  // written.
  if (pillarCode_.empty()) pillarCode_ = "A";
  if (entryCode_.empty()) entryCode_ = "1";
  if (gobCode_.empty()) gobCode_ = "S";
  updateData(false);
  if (!built_ || !grid_.IsDefined()) {
    host::messageBox("Grid is not defined or built!");
    return;
  }
  // The path is taken straight from the edit's text. When it is empty, pickFile is asked for one,
  // and if outputFile_ is still empty afterwards the save stops.
  outputFile_ = outputEdit_->text;
  if (outputFile_.empty()) {
    pickFile();
    if (outputFile_.empty()) return;
  }
  if (host::messageBox(base::cformat("Seam Grid value will be saved to < %s >", outputFile_.c_str()),
                       host::Buttons::OkCancel) != host::kIdOk)
    return;
  std::string why;
  if (!writeSeamGridFile(grid_, codes(), outputFile_, why)) {
    host::messageBox("File could not be opened for writing\n" + outputFile_ + ": " + why);
    return;
  }
  // Only a written file clears modified_, which lets the frame's OK be used again.
  saved_ = true;
  modified_ = false;
  refreshButtons();
}

}  // namespace gridding
