// CAreaFactTab: the "Build Grid" page of the area-factor dialog. Builds a
// two-valued grid from the closed boundaries on the working layer: a cell a
// boundary covers (by its centre, or by a minimum share of its area summed
// over all boundaries) takes the inside value, every other cell the outside
// value. Also checks the boundaries (which touch the grid, which overlap
// one another) and lets a person reverse single cells (pillar <-> opening).
#pragma once

#include <string>
#include <vector>

#include "gridding/boundary_cells.h"
#include "gridding/grid_build_page.h"
#include "host/session.h"

namespace gridding {

class CAreaFactTab : public CGridBuildPage {
 public:
  static constexpr unsigned IDD = 111;

  CAreaFactTab();
  void onInitPage() override;
  void onMainDialogCancel() override;

  bool modified() const { return modified_; }

  void BuildGrid() override;
  void SaveGrid() override;
  void CheckBoundaries();
  void ChangeCells();
  void DrawMinePlan();

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  void algorithmChosen();
  void refreshButtons();
  // The build after its questions; false when it failed.
  bool buildFromBoundaries();

  std::string description_;
  int inside_ = 100;
  int outside_ = 0;
  int algorithm_ = kAreaBased;
  int minArea_ = 50;
  bool removeBoundaries_ = false;
  bool modified_ = false;

  ui::Control* descriptionEdit_ = nullptr;
  ui::Control* insideEdit_ = nullptr;
  ui::Control* outsideEdit_ = nullptr;
  ui::Control* algorithmRadio_ = nullptr;
  ui::Control* minAreaEdit_ = nullptr;
  ui::Control* removeCheck_ = nullptr;
};

}  // namespace gridding
