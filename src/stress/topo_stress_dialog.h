// torv_topoStressModel: the overburden (topographic) stress model run from
// the drawing. The dialog dlg_topostress ("Overburden Stress Calculation")
// takes a topography grid (surface elevations or overburden thickness), a
// seam grid that gives the output mesh, and the rock-mass properties; the
// command writes the model's input file, runs the model with its progress
// window and saves the seam stress as a grid.
//
// Unit codes of the dialog: 1 inches/psi, 2 feet/psi, 3 meters/Pa,
// 4 meters/MPa (the model's codes are one less). Feet models go to the
// model in inches.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "grid/my_grid.h"
#include "ui/tab_dialog.h"

namespace stress {

// A new seam grid from the grid definition page, or nothing when the person
// cancelled (the app supplies the grid-building frame).
using NewGridFunction = std::function<std::optional<grid::myGrid>()>;

// Length and stress labels of a dialog unit code.
const char* TopoLengthLabel(int unit);
const char* TopoStressLabel(int unit);

// " Surface Grid ": the topography file, its type and the unit code.
class dlg_topostresstab1 : public ui::Page {
 public:
  enum Type { kOverburdenThickness = 0, kElevation = 1 };
  dlg_topostresstab1();

  void OnLoadFile();
  // Reads `path` (LoadGrd for a name with ".grd", else the .top reader);
  // on success keeps the name and shows the grid's description.
  bool LoadFile(const std::string& path);
  void OnPreview();
  // The check on OK: a file must be chosen.
  bool Check();

  const std::string& FileName() const { return fileName_; }
  int Type() const;
  int Unit() const;  // 1..4
  const grid::myGrid& Grid() const { return grid_; }

 private:
  std::string fileName_;
  grid::myGrid grid_;
  ui::Control* file_ = nullptr;
  ui::Control* info_ = nullptr;
  ui::Control* type_ = nullptr;
  ui::Control* unit_ = nullptr;
};

// " Seam Grid ": the seam grid (output mesh), the output file, the seam
// level and whether to show the result.
class dlg_topostresstab2 : public ui::Page {
 public:
  explicit dlg_topostresstab2(NewGridFunction newGrid = {});

  void onTabActivation(bool activated) override;
  void OnFromFile();
  bool LoadSeamGrid(const std::string& path);
  void OnNew();
  // Takes `g` as the seam grid (titled, averaged, described).
  void SetSeamGrid(grid::myGrid g);
  void OnPreview();
  void OnPickOutput();
  // The output name typed or picked: asks before an existing file is
  // overwritten (No keeps the previous name).
  void SetOutput(const std::string& name);
  // The check on OK: counts divisible by 10, square cells.
  bool Check();

  const grid::myGrid& SeamGrid() const { return grid_; }
  const std::string& Output() const { return output_; }
  std::string SeamLevel() const;
  bool PreviewResult() const;
  double SeamAverage() const { return average_; }

 private:
  void updateLevel();
  void relabel();

  NewGridFunction newGrid_;
  grid::myGrid grid_;
  double average_ = 0;
  std::string output_;
  int shownUnit_ = 0;
  ui::Control* info_ = nullptr;
  ui::Control* output_field_ = nullptr;
  ui::Control* level_ = nullptr;
  ui::Control* useAverage_ = nullptr;
  ui::Control* preview_ = nullptr;
};

// " Properties&&Controls ": seven fields whose labels carry the units.
class dlg_topostresstab3 : public ui::Page {
 public:
  dlg_topostresstab3();

  // Takes the surface page's unit code when it differs from the one used
  // last: new labels and that code's defaults in every field.
  void onTabActivation(bool activated) override;
  void SetUnit(int unit);
  // The checks on OK, in order; the first failure is shown (and some
  // fields reset).
  bool Check();

  int Unit() const { return unit_; }
  // The field texts as read (leading numbers).
  double Poisson() const;
  double Modulus() const;
  double Lamination() const;
  double Gradient() const;
  double OverRelax() const;
  double Convergence() const;
  int MaxIterations() const;

 private:
  enum Field { kPoisson, kModulus, kLamination, kGradient, kOverRelax, kConvergence, kIterations, kFieldCount };
  ui::Control* field_[kFieldCount] = {};
  int unit_ = 1;
};

class dlg_topostress : public ui::TabDialog {
 public:
  explicit dlg_topostress(NewGridFunction newGrid = {});

  dlg_topostresstab1& Surface() { return surface_; }
  dlg_topostresstab2& Seam() { return seam_; }
  dlg_topostresstab3& Properties() { return properties_; }

 protected:
  // Checks the surface, seam and properties pages in turn; the first that
  // fails is shown and the dialog stays open.
  void onOK() override;

 private:
  dlg_topostresstab1 surface_;
  dlg_topostresstab2 seam_;
  dlg_topostresstab3 properties_;
};

// The run after OK: input file, model, result grid. Answers whether the
// result grid was written.
bool RunTopoStress(dlg_topostress& dlg);

// The command; `newGrid` defines a new seam grid ("New ...").
void torv_topoStressModel(const NewGridFunction& newGrid = {});

}  // namespace stress
