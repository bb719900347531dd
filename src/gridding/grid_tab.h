// CGridTab: the "Grid Dimension" page, where the user lays the grid over the
// drawing: origin, rotation, cell widths and cell counts, measured in the
// drawing or typed, previewed, saved as a grid file or taken from one.
//
// The page shows the frame's definition each time it is activated and
// copies its own back when it is left (after the validation) and when the
// frame closes with OK. All values are kept as the texts typed.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "doc/base_grid.h"
#include "geom/point.h"
#include "gridding/tab_child_dialog.h"

namespace grid {
class myGrid;
}

namespace gridding {

class CGridTab : public CAcUiTabChildDialogExt {
 public:
  static constexpr unsigned IDD = 101;  // the page's template id
  CGridTab();

  // Copies the frame's rotation, widths, counts and world origin in, shows
  // the origin in user coordinates and the rotation as "0".
  void onTabActivation(bool activated) override;
  // The validation; when it passes, the page's seven texts go to the frame.
  bool onTabChanging() override;
  // Copies the seven texts to the frame and stores them as the drawing's
  // base grid.
  void onMainDialogOK() override;

  // The validation: widths of at least 1, counts from 1 to 2000. On failure
  // tells the user and focuses the field at fault.
  bool Validate();

  // The page's fields, as texts.
  std::string originUserX, originUserY;    // shown, user coordinates
  std::string originWorldX, originWorldY;  // "%f", world coordinates
  std::string rotation;
  std::string widthX, widthY;
  std::string countX, countY;
  int countXValue = 100, countYValue = 100;  // the counts checked by the data exchange

 protected:
  void doDataExchange(ui::DataExchange& dx) override;

 private:
  void refresh();
  void readTexts();
  // The page's seven texts paired with the frame's definition.
  std::array<std::pair<std::string*, std::string*>, 7> sharedTexts(doc::BaseGrid& g);
  void copyToFrame();
  // A grid of the page's counts, widths and rotation at `world`, values 0.
  grid::myGrid gridAt(geom::Point2d world) const;
  // The same at the shown origin, after reading the fields.
  grid::myGrid gridFromFields();
  void setOrigin(double userX, double userY);

  void OnCellSize(bool x);
  void OnGeometry();
  void OnPickPoint();
  void OnPreviewGrid();
  void OnSaveAs();
  void OnImport();

  ui::Control* originX_;
  ui::Control* originY_;
  ui::Control* rotation_;
  ui::Control* widthX_;
  ui::Control* widthY_;
  ui::Control* countX_;
  ui::Control* countY_;
  ui::Control* total_;
};

}  // namespace gridding
