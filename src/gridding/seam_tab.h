// CSeamTab: the "Build Grid" page of the seam grid dialog. Builds the
// laminated model's element grid from pillar outlines and gob polygons on
// chosen layers (1.0 pillar, 0.0 entry, -1.0 gob; pillars take precedence),
// lets a person cycle single cells through entry, pillar and gob, draws it
// as a mine plan and writes it as a seam grid text file of one-character
// element codes (seam_grid_file.h).
#pragma once

#include <string>
#include <vector>

#include "gridding/boundary_cells.h"
#include "gridding/grid_build_page.h"
#include "gridding/seam_grid_file.h"

namespace gridding {

class CSeamTab : public CGridBuildPage {
 public:
  static constexpr unsigned IDD = 112;

  CSeamTab();
  void onInitPage() override;
  void onMainDialogCancel() override;

  bool modified() const { return modified_; }
  SeamCodes codes() const;

  void BuildGrid() override;
  void SaveGrid() override;
  void EditCells();
  void DrawMinePlan();

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  void algorithmChosen();
  void refreshButtons();
  bool buildFromLayers();
  void pickLayers(bool pillar);
  void preview(bool pillar);
  void itemChecked(bool pillar, int item);
  std::vector<std::string> tickedLayers(bool pillar) const;

  std::string pillarCode_ = "A", entryCode_ = "1", gobCode_ = "S";
  int algorithm_ = kAreaBased;
  int minArea_ = 50;
  bool modified_ = false;

  ui::Control* pillarList_ = nullptr;
  ui::Control* gobList_ = nullptr;
  ui::Control* pillarEdit_ = nullptr;
  ui::Control* entryEdit_ = nullptr;
  ui::Control* gobEdit_ = nullptr;
  ui::Control* algorithmRadio_ = nullptr;
  ui::Control* minAreaEdit_ = nullptr;
  ui::Control* editButton_ = nullptr;
};

}  // namespace gridding
