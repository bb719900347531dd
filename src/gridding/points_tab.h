// CPointsTab: the "Build Grid" page that grids scattered survey samples.
//
// Samples come from the drawing (point entities, and points every cell width
// along lines and polylines; z is the value) on the layers chosen in the
// page, or from a text file of x, y, z lines. Build takes the grid geometry
// from the "Grid Dimension" page, keeps the samples near the grid, and
// interpolates every cell (simple average or inverse distance of the
// samples the neighbour search finds), outlining each cell on screen in the
// colour of its value as it goes; the finished grid is drawn into the
// drawing. Save writes it as a grid file.
//
// While a built grid is unsaved, the frame's OK button is disabled and
// Cancel asks whether to save it.
#pragma once

#include <string>

#include "grid/my_grid.h"
#include "gridding/point_interpolation.h"
#include "gridding/point_samples.h"
#include "gridding/tab_child_dialog.h"

namespace gridding {

class CPointsTab : public CAcUiTabChildDialogExt {
 public:
  static constexpr unsigned IDD = 102;  // the page's template id

  CPointsTab();

  bool built() const { return built_; }
  bool saved() const { return saved_; }
  const grid::myGrid& grid() const { return grid_; }

  void onInitPage() override;
  void onMainDialogCancel() override;

  // The actions behind the page's buttons.
  void BuildGrid();
  void DrawGrid();
  void SaveGrid();

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  // Build, steps that may fail: each shows its message and answers false.
  bool collectFromLayers(SampleList& samples);
  // False also when the person cancels the file dialog (silently).
  bool collectFromFile(SampleList& samples);
  // Interpolates every cell; false when the person broke off.
  bool interpolateCells(const SampleList& samples);

  void pickFile();
  void outputFileLeft();
  void layerSelectionChanged();
  void pickLayer();
  void externalFileClicked();
  void updateButtons();

  // Fields, as the controls show them.
  std::string outputFile_;
  std::string previousOutputFile_;
  std::string layers_;
  std::string title_;
  bool fromFile_ = false;
  int method_ = static_cast<int>(Interpolation::InverseDistance);
  int minPoints_ = 2;
  int radiusPercent_ = 50;
  bool built_ = false;
  bool saved_ = false;
  grid::myGrid grid_;

  ui::Control* outputEdit_ = nullptr;
  ui::Control* layerList_ = nullptr;
  ui::Control* layerEdit_ = nullptr;
  ui::Control* titleEdit_ = nullptr;
  ui::Control* fromFileCheck_ = nullptr;
  ui::Control* methodRadio_ = nullptr;
  ui::Control* minPointsEdit_ = nullptr;
  ui::Control* radiusEdit_ = nullptr;
  ui::Control* drawButton_ = nullptr;
  ui::Control* saveButton_ = nullptr;
};

}  // namespace gridding
