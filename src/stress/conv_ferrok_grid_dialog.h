// torv_convFerrokGrid: turns one item of one step of a model result file
// (seam files .f1 .. .f4, the off-seam file, the multi-seam program's
// files in the same layout) into a grid, saved as a .grd file or
// previewed in the drawing.
//
// dlg_convferrokgrid ("Grid Transfer from Ferrok Output") lists every item
// of every step of the chosen file; rows count from 1, steps outer.
#pragma once

#include <string>

#include "grid/result_file.h"
#include "ui/dialog.h"

namespace stress {

class dlg_convferrokgrid : public ui::Dialog {
 public:
  dlg_convferrokgrid();

  // "Select": the file dialog, then ReadFile.
  void OnSelect();
  // Reads the header of `path` and refills the list; a failure is shown
  // and leaves the dialog as it was.
  bool ReadFile(const std::string& path);
  // "Transfer..." and "Preview..." on the selected row.
  void OnTransfer();
  void OnPreview();

  const std::string& Path() const { return path_; }
  const grid::ResultHeader& Header() const { return header_; }

 private:
  // The selected row's step and item; false (after saying so) when none.
  bool selectedItem(int& step, int& item);

  std::string path_;
  grid::ResultHeader header_;
  ui::Control* fileLabel_ = nullptr;
  ui::Control* list_ = nullptr;
};

void torv_convFerrokGrid();

}  // namespace stress
