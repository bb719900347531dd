// The final roof fall risk index: the "RFRI Calculation" dialog
// (dlg_RFRI_RFRICalc) and its command.
//
// Opening the dialog checks the twelve factor files in the drawing's folder:
// the first that reads sets the base definition, the others are valid when
// they agree with it exactly (counts, widths, rotation, node (0, 0)). A
// missing file gets a default file (every cell at the factor's default
// value) that the dialog removes again when it closes; a file that cannot
// be read or disagrees stays untouched and its default grid is used in its
// place. "Calculate RFRI" combines the twelve grids, "View Grid" plots the
// result, "Save Grid" writes it as RFRI_FinalValue.grd.
#pragma once

#include <array>
#include <string>

#include "geom/point.h"
#include "grid/my_grid.h"
#include "rfri/factor_catalogue.h"
#include "ui/dialog.h"

namespace rfri {

inline constexpr const char* kFinalGridFile = "RFRI_FinalValue.grd";
inline constexpr const char* kFinalGridTitle = "Final RFRI Value";

// The geometry the twelve factor grids must share.
struct BaseDefinition {
  int nX = 0, nY = 0;
  double dX = 0.0, dY = 0.0;
  double rotation = 0.0;  // radians
  geom::Point2d origin;   // node (0, 0)

  static BaseDefinition of(const grid::myGrid& g);
  // Exact agreement, as the check asks.
  bool agrees(const grid::myGrid& g) const;
  // A grid of this geometry with every node at `value`.
  grid::myGrid defaultGrid(double value) const;
};

class dlg_RFRI_RFRICalc : public ui::Dialog {
 public:
  dlg_RFRI_RFRICalc();

  // The factor files' names (the drawing's settings when set, else the
  // catalogue's) and flags.
  const std::string& fileName(int k) const { return rows_[static_cast<size_t>(k)].file; }
  bool found(int k) const { return rows_[static_cast<size_t>(k)].found; }
  bool valid(int k) const { return rows_[static_cast<size_t>(k)].valid; }
  bool defaultCreated(int k) const { return rows_[static_cast<size_t>(k)].defaultCreated; }
  bool baseSet() const { return baseSet_; }
  bool calculated() const { return calculated_; }
  bool saved() const { return saved_; }
  const grid::myGrid& result() const { return result_; }

  void Calculate();
  void ViewGrid();
  void SaveGrid();

 protected:
  void onInitDialog() override;
  void onOK() override;
  void onCancel() override;

 private:
  struct Row {
    std::string file;
    bool found = false;
    bool valid = false;
    bool defaultCreated = false;
    ui::Control* foundBox = nullptr;
    ui::Control* validBox = nullptr;
    ui::Control* fileEdit = nullptr;
  };
  std::string pathOf(int k) const;
  void checkFiles();
  // Factor k's grid for the calculation: its file when valid (or made
  // here), otherwise its default grid.
  grid::myGrid factorGrid(int k) const;
  void removeCreatedDefaults();

  std::array<Row, kFactorCount> rows_;
  std::string folder_;
  BaseDefinition base_;
  bool baseSet_ = false;
  bool calculated_ = false;
  bool saved_ = false;
  grid::myGrid result_;
};

// The command: the dialog; "\nLeaving the RFRI Calculation!" after OK.
void torv_RFRI_Calc();

}  // namespace rfri
