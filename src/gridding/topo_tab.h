// CTopoTab: the "Build Grid" page that interpolates a grid from contour
// polylines, in one of two modes set before the dialog is shown:
//
//  - factor grid (torv_gridFromContour): the grid of interpolated contour
//    values, titled by the "Description" field, saved as a .grd file;
//  - topography grid (torv_topoGrid): square cells only; with the contour
//    type "Elevation" the seam level (typed, or picked from a polyline) is
//    taken off every cell, giving the overburden depth above the seam; saved
//    as a .top file in feet (lengths written in inches) or meters.
//
// Build turns off every layer but the contour layers and the current one
// for the run (and back on whatever its outcome), then for every cell finds
// at least four contours around its centre in a window growing by a cell
// width, takes the closest point of each and interpolates between the
// nearest and its partner across the centre (contour_search.h), outlining
// each cell in the colour of its value as it goes. The output name, layer
// list, flags and questions are those of every building page
// (grid_build_page.h).
#pragma once

#include <string>

#include "gridding/contour_search.h"
#include "gridding/grid_build_page.h"

namespace gridding {

class CTopoTab : public CGridBuildPage {
 public:
  static constexpr unsigned IDD = 103;  // the page's template id

  enum ContourType { kNoType = -1, kOverburden = 0, kElevation = 1 };
  enum Units { kFeet = 0, kMeters = 1 };

  CTopoTab();

  // False: factor grid (the default); true: topography grid. Sets the
  // labels, defaults and extension of that mode.
  void SetMode(bool topography);
  bool Mode() const { return topography_; }

  void onInitPage() override;

  void BuildGrid() override;
  void SaveGrid() override;

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  // Build once the checks have passed and the other layers are off: the
  // contours, the cells, the drawing; false when the run was cancelled.
  bool runBuild(double seamLevel);
  bool interpolateCells(const ContourList& contours, double seamLevel);

  void contourTypeChosen();
  void pickSeamLevel();
  void updateSeamControls();

  bool topography_ = false;
  int contourType_ = kNoType;
  std::string seam_;  // the seam level, or the description
  int units_ = kMeters;

  ui::Control* outputGroup_ = nullptr;
  ui::Control* pickFileButton_ = nullptr;
  ui::Control* typeRadio_ = nullptr;
  ui::Control* seamLabel_ = nullptr;
  ui::Control* seamEdit_ = nullptr;
  ui::Control* unitsGroup_ = nullptr;
  ui::Control* unitsRadio_ = nullptr;
};

}  // namespace gridding
