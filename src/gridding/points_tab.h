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
// The output name, layer list, flags and questions are those of every
// building page (grid_build_page.h).
#pragma once

#include <string>

#include "gridding/grid_build_page.h"
#include "gridding/point_interpolation.h"
#include "gridding/point_samples.h"

namespace gridding {

class CPointsTab : public CGridBuildPage {
 public:
  static constexpr unsigned IDD = 102;  // the page's template id

  CPointsTab();

  void onInitPage() override;

  void BuildGrid() override;
  void SaveGrid() override;

 protected:
  void doDataExchange(ui::DataExchange& dx) override;
  void onLayersChanged() override;

 private:
  // Build, steps that may fail: each shows its message and answers false.
  bool collectFromLayers(SampleList& samples);
  // False also when the person cancels the file dialog (silently).
  bool collectFromFile(SampleList& samples);
  // Interpolates every cell; false when the person broke off.
  bool interpolateCells(const SampleList& samples);

  void externalFileClicked();

  // Fields, as the controls show them.
  std::string title_;
  bool fromFile_ = false;
  int method_ = static_cast<int>(Interpolation::InverseDistance);
  int minPoints_ = 2;
  int radiusPercent_ = 50;

  ui::Control* titleEdit_ = nullptr;
  ui::Control* fromFileCheck_ = nullptr;
  ui::Control* methodRadio_ = nullptr;
  ui::Control* minPointsEdit_ = nullptr;
  ui::Control* radiusEdit_ = nullptr;
};

}  // namespace gridding
