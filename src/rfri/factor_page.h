// CRfriFactorPage: the defect-grid page of one roof fall risk factor in the
// "Draw the Defects for the RFRI" frame. One class serves all twelve
// factors; the factor catalogue (factor_catalogue.h) says where they
// differ. The twelve page names are thin names over it.
//
// The page keeps the factor's settings record (copied from the frame when
// it opens or becomes active, back when it is left or the level changes),
// its factor grid and the built and saved flags:
//   "Draw Defects"  draws graded defect polylines on the factor's layer;
//   "Make Grid"     turns the defects crossing the grid into the grid;
//   "View Grid"     plots it; "Edit Grid" runs the cell editor on it;
//   "Save Grid"     writes it to the drawing's folder under the factor's
//                   file name (enabled while built and not saved);
//   "Set Details..." has no action.
// A factor file found in the drawing's folder when the page opens starts it
// built and saved.
#pragma once

#include <optional>

#include "doc/rfri_settings.h"
#include "grid/my_grid.h"
#include "gridding/tab_child_dialog.h"
#include "host/session.h"
#include "rfri/factor_catalogue.h"

namespace rfri {

class CRfriFactorPage : public gridding::CAcUiTabChildDialogExt {
 public:
  static constexpr unsigned IDD = 120;  // the first factor page's template id

  // REQUIRES: 0 <= factor < kFactorCount.
  explicit CRfriFactorPage(int factor);

  int factorIndex() const { return factor_; }
  const RfriFactor& factor() const { return Factor(factor_); }
  const doc::RfriFactorSettings& settings() const { return settings_; }
  bool built() const { return built_; }
  bool saved() const { return saved_; }
  grid::myGrid& grid() { return grid_; }
  // Drawing folder + the factor's grid file.
  std::string gridPath() const;

  void onInitPage() override;
  void onTabActivation(bool activated) override;
  void onMainDialogCancel() override;

  // The buttons' actions.
  void DrawDefects();
  void MakeGrid();
  void ViewGrid();
  void EditGrid();
  void SaveGrid();

 private:
  void copyFromFrame();
  void copyToFrame();
  void levelChosen();
  void setLevel(int index);
  void updateButtons();
  // Make Grid once the defects are selected and confirmed; false when a
  // line page was cancelled.
  bool applyDefects(const std::vector<host::ObjectId>& defects);
  double influenceOf(int level) const;

  int factor_;
  doc::RfriFactorSettings settings_;
  grid::myGrid grid_;
  bool built_ = false;
  bool saved_ = false;

  ui::Control* levelList_ = nullptr;
  ui::Control* saveButton_ = nullptr;
};

// The width code a defect polyline carries: its constant width (a
// lightweight polyline's, or an old-style polyline's when every segment has
// the same width); nothing for other entities or mixed widths.
std::optional<double> DefectWidth(host::ObjectId id);

// The twelve pages by name, in tab order.
template <int K>
class RfriFactorPageOf : public CRfriFactorPage {
 public:
  RfriFactorPageOf() : CRfriFactorPage(K) {}
};
using dlg_RFRI_AngDisc = RfriFactorPageOf<0>;
using dlg_RFRI_JointFreq = RfriFactorPageOf<1>;
using dlg_RFRI_StrataStrength = RfriFactorPageOf<2>;
using dlg_RFRI_ShearRupt = RfriFactorPageOf<3>;
using dlg_RFRI_JointSep = RfriFactorPageOf<4>;
using dlg_RFRI_StrataShift = RfriFactorPageOf<5>;
using dlg_RFRI_StrataSep = RfriFactorPageOf<6>;
using dlg_RFRI_RockDebris = RfriFactorPageOf<7>;
using dlg_RFRI_RoofShape = RfriFactorPageOf<8>;
using dlg_RFRI_Water = RfriFactorPageOf<9>;
using dlg_RFRI_Seismic = RfriFactorPageOf<10>;
using dlg_RFRI_RoofDefRate = RfriFactorPageOf<11>;

// The command: the grid definition page and the twelve factor pages.
void torv_RFRI_Draw();

}  // namespace rfri
