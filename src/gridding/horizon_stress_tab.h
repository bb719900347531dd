// CHorizonStressTab: the "Build Grid" page that grids the effect of the
// maximum horizontal stress on mine entries drawn as projection lines
// (polylines and lines on the chosen layers). Every cell whose centre lies
// within half an entry width of an entry segment gets 100 * sin of the
// angle between the segment and the stress direction: an entry driven
// across the stress scores 100, one along it 0; a cell reached by several
// segments keeps the largest; cells no entry reaches hold 0.
//
// The stress direction is picked in the drawing from the grid origin (or
// typed in degrees); directions are lines, so an angle above 180 degrees is
// taken less 180 (200 is 20). The finished grid is plotted into the drawing
// with its plot settings.
//
// The output name, layer list, flags and questions are those of every
// building page (grid_build_page.h); the width field, title and Save those
// of the line pages (line_grid_page.h).
#pragma once

#include <string>

#include "gridding/line_grid_page.h"

namespace gridding {

class CHorizonStressTab : public CLineGridPage {
 public:
  static constexpr unsigned IDD = 105;  // the page's template id

  CHorizonStressTab();

  void BuildGrid() override;
  // "< &Draw Grid": the grid plotted with its current plot settings.
  void PlotBuiltGrid();

  // The stress orientation, radians in [0, pi], and its text (degrees).
  double StressOrientation() const { return theta_; }
  const std::string& StressOrientationText() const { return thetaText_; }

 protected:
  void doDataExchange(ui::DataExchange& dx) override;
  double defaultDistance() const override { return definitionCellWidth(); }

 private:
  void pickOrientation();
  // Grids the entry segments; false when the person broke off.
  bool gridEntries(const std::vector<host::ObjectId>& lines);

  double theta_ = 0.0;
  std::string thetaText_ = "0";
  ui::Control* orientationEdit_ = nullptr;
};

}  // namespace gridding
