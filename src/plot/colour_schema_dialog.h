// The "Color Schema Setting" dialog: edits a colour schema's breaks and
// colours, and EditColourSchema, which runs it on a grid's schema.
//
// Controls: "Minimum:", "Maximum:", "Interval:" and "Reset >>" rebuild the
// breaks; the value field "Value to Add:" and "Add >>" insert one break;
// "Delete Selection" removes the lower break of the selected class (after
// asking); the class list "Preview Color" shows one row per class, highest
// at the top, "%g - %g" on a swatch of the class colour, and a double click
// picks that class's colour; "Default" and "B/W" recolour all classes. OK
// remembers the colour list under "RainBowColor" for the next time.
#pragma once

#include <vector>

#include "grid/colour_rainbow.h"
#include "grid/my_grid.h"
#include "ui/dialog.h"

namespace plot {

// The remembered colour list: dialog name and key in the settings.
inline constexpr const char* kRainbowDialogName = "TORVVestrel::CRainBow";
inline constexpr const char* kRainbowColourKey = "RainBowColor";

class CColorRainbowDialog : public ui::Dialog {
 public:
  // Edits `rainbow`. With a schema handed in (`schema` not empty) the dialog
  // starts from it; otherwise from the remembered colour list (or the default
  // palette) and, when `rainbow` has no breaks, 0 to 100 in ten classes.
  explicit CColorRainbowDialog(grid::CColorRainbow& rainbow, std::vector<grid::ColourBreak> schema = {});

  ui::Control& classList() { return *list_; }

 protected:
  void onInitDialog() override;
  void onOK() override;

 private:
  void reset();
  void add();
  void deleteSelection();
  void pickColour(int row);
  // Fills the class list and the fields from the component.
  void refresh();
  // The class shown in list row `row` (the highest class is row 0).
  int classOfRow(int row) const;

  grid::CColorRainbow& rainbow_;
  std::vector<grid::ColourBreak> schema_;
  ui::Control* minimum_;
  ui::Control* maximum_;
  ui::Control* interval_;
  ui::Control* value_;
  ui::Control* list_;
};

// Opens the dialog on a copy of the grid's schema (the default schema is
// built first when it is empty); on OK the edited schema replaces the
// grid's. Answers whether it was replaced.
bool EditColourSchema(grid::myGrid& g);

}  // namespace plot
