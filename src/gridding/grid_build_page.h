// CGridBuildPage: what every "Build Grid" page of the grid-building dialog
// shares, so each page only adds its own fields and its gridding.
//
//  - the output file field: starts as the drawing folder + "Untitled" + the
//    page's extension; leaving it appends the extension and asks before an
//    existing file is taken; "Pick a file" chooses one;
//  - the layer list (visible layers, sorted, several may be chosen), the
//    read-only layer string (names joined by ","), and picking a layer by
//    picking any entity on it;
//  - the built and saved flags with the button states they drive (Draw
//    only when built, Save only when built and unsaved, the frame's OK
//    disabled while a built grid is unsaved), the question before an
//    unsaved grid is rebuilt and the offer to save it on Cancel;
//  - drawing the built grid into the drawing (DrawMineGrid mode 2).
//
// A derived page builds its controls in its constructor with the add*
// helpers below, fills the layer list in onInitPage (initLayerList), and
// implements SaveGrid.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "grid/my_grid.h"
#include "gridding/boundary_cells.h"
#include "gridding/tab_child_dialog.h"

namespace gridding {

// The host's real-to-text conversion: decimal, with the drawing's linear
// precision (LUPREC, 0 to 8).
std::string realToText(double v);

// Picks objects until Enter; the layer of each one picked is selected in
// `layerList` (a list of layer names) and named on the command line.
void pickLayersInto(ui::Control& layerList);

class CGridBuildPage : public CAcUiTabChildDialogExt {
 public:
  bool built() const { return built_; }
  bool saved() const { return saved_; }
  const grid::myGrid& grid() const { return grid_; }

  void onMainDialogCancel() override;

  // The actions behind the page's buttons.
  virtual void BuildGrid() = 0;
  virtual void SaveGrid() = 0;
  void DrawGrid();

 protected:
  // `ext` is the output file's extension (".grd", ".top").
  explicit CGridBuildPage(std::string ext);

  // The output name field (labelled `label`; an empty label with a group
  // `group` around it) and its "Pick a file" button.
  void addOutputFile(std::string label, std::string group = {});
  // The layer list in the group `group`, the read-only layer string under it
  // and the pick button labelled `pickLabel`.
  void addLayerList(std::string group, std::string pickLabel);
  // The "< &Build Grid", "< &Draw Grid" and "< &Save Grid" buttons.
  void addBuildButtons();
  // Changes the output extension (and the file dialog's).
  void setOutputExtension(std::string ext);

  // Fills the layer list with the drawing's visible layers.
  void initLayerList();
  // Enables Draw and Save and the frame's OK as the flags say.
  void updateButtons();
  // Before a rebuild: when the grid is built but unsaved, asks "grid is not
  // saved yet! continue to rebuild"; false when the person cancels.
  bool confirmRebuild();
  // The same with the page's own question.
  bool confirmRebuild(std::string_view question);
  // Before a save: the file name from the field (the file dialog when it is
  // empty), then "Grid value will be saved to < %s >". False when the
  // person gave no name or cancelled.
  bool confirmSave();
  // The file dialog of "Pick a file"; a chosen name replaces the field's.
  void pickFile();
  // The layer string was recomputed from the list; pages may react.
  virtual void onLayersChanged() {}
  // The cell editor (editCellsByPicking) on the page's grid, with the dialog
  // hidden; the grid is first defined from the frame's definition when it is
  // not. Answers whether a cell changed, nothing when the grid could not be
  // defined ("Define grid fail!" said).
  std::optional<bool> editCells(const std::string& prompt, const std::function<int(double)>& colourOf,
                                const std::function<CellChange(double)>& next);
  // The grid drawn as a mine plan (mode 3), with the dialog hidden.
  void drawMinePlan();

  std::string ext_;
  std::string outputFile_;
  std::string previousOutputFile_;
  std::string layers_;
  bool built_ = false;
  bool saved_ = false;
  grid::myGrid grid_;

  ui::Control* outputEdit_ = nullptr;
  ui::Control* layerList_ = nullptr;
  ui::Control* layerEdit_ = nullptr;
  ui::Control* drawButton_ = nullptr;
  ui::Control* saveButton_ = nullptr;

 private:
  void outputFileLeft();
  void layerSelectionChanged();
  void pickLayer();
};

}  // namespace gridding
