// dlg_gridutility: the grid utility, a workbench for one grid at a time.
// Load or define a grid, change its values with a constant or with another
// grid, read values over from another grid, move its origin, edit cells,
// compute statistics (inside and outside polygons picked in the drawing)
// and a correlation with another grid, and preview or plot it, with its
// legend and colour schema, into a chosen layer. Every result goes to the
// information log at the foot of the dialog.
//
// Remembered between runs (per-dialog data "TORVVestrel::GridUtility"):
// "LAYER", "OPERATION", "TYPE", "COLOR", "GROUP" and "VALUE", stored on OK.
#pragma once

#include <string>

#include "grid/my_grid.h"
#include "ui/dialog.h"

namespace utility {

inline constexpr const char* kGridUtilityDialogName = "TORVVestrel::GridUtility";

class dlg_gridutility : public ui::Dialog {
 public:
  dlg_gridutility();

  grid::myGrid& grid() { return grid_; }
  const std::string& fileName() const { return fileName_; }
  const std::string& log() const { return log_->text; }
  bool saved() const { return saved_; }
  bool modified() const { return modified_; }

  // The statistics' area percentage: 50 at start, each answer kept for the
  // next runs.
  static double& AreaPercentage();

 protected:
  void onInitDialog() override;
  void onOK() override;
  void onCancel() override;

 private:
  // Appends a line to the information log ("\r\n" between lines).
  void addLog(const std::string& text);
  // Reads the controls into the fields.
  void readControls();
  // True when the grid is defined; otherwise "Grid is not defined!" to the log.
  bool requireGrid();
  // Whether unsaved changes may go (asked with `question` when there are any).
  bool mayDiscard(const char* question);
  void hide(bool hidden);
  void setFileName(std::string name);
  void fillLayers(const std::string& choose);

  void OnSelectFile();
  void OnNewGrid();
  void OnSaveAs();
  void OnReadFrom();
  void OnApplyToGrid();
  void OnApplyWithGrids();
  void OnMovePosition();
  void OnStatistic();
  void OnCorrelation();
  void OnEditor();
  void OnColors();
  void OnLegend();
  void OnNewLayer();
  void OnPlot(bool preview);

  grid::myGrid grid_;
  std::string fileName_;
  std::string layer_, operation_, value_, type_;
  bool colour_ = true, group_ = false;
  bool saved_ = false, modified_ = false;

  ui::Control* file_;
  ui::Control* log_;
  ui::Control* layerList_;
  ui::Control* operationList_;
  ui::Control* valueEdit_;
  ui::Control* typeList_;
  ui::Control* colourCheck_;
  ui::Control* groupCheck_;
};

}  // namespace utility
