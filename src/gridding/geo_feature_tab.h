// CGeoFeatureTab: the "Build Grid" page that grids the influence of linear
// geological features (faults, clay veins, channels drawn as polylines on
// the chosen layers): 100 on a feature, falling linearly to 0 at the
// influence distance D; cells no feature reaches hold 0. Without
// accumulation a cell keeps the largest influence of any feature, with it
// the sum of them all, up to 100. The finished grid is plotted into the
// drawing (cells as polylines at their values, shown until Enter).
//
// The output name, layer list, flags and questions are those of every
// building page (grid_build_page.h); the distance field, title and Save
// those of the line pages (line_grid_page.h).
#pragma once

#include "gridding/line_grid_page.h"

namespace gridding {

class CGeoFeatureTab : public CLineGridPage {
 public:
  static constexpr unsigned IDD = 104;  // the page's template id

  CGeoFeatureTab();

  void BuildGrid() override;
  // "< &Draw Grid": the grid's cells as polylines at their values, in the
  // colours of its classes, until Enter.
  void PlotBuiltGrid();

 protected:
  void doDataExchange(ui::DataExchange& dx) override;
  double defaultDistance() const override { return 2.0 * definitionCellWidth(); }

 private:
  // Grids the selected features; false when the person broke off.
  bool gridFeatures(const host::SelectionSet& features);

  bool accumulate_ = false;
  ui::Control* accumulateCheck_ = nullptr;
};

}  // namespace gridding
