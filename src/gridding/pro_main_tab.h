// CProMainTab: the tabbed grid-building dialog. The first page is normally
// the grid definition page ("Grid Dimension"); building pages follow.
//
// The frame holds the grid definition (seven texts) and the RFRI settings:
// it loads them from the current drawing's base grid when it is made, and
// stores them back when it closes with OK. Cancel leaves the drawing's state
// as it was. See tab_child_dialog.h for what pages may rely on.
//
//   CProMainTab dlg("Create Grid from Survey Points");
//   CGridTab gridPage;  CPointsTab pointsPage;
//   dlg.AddPage(0, "Grid Dimension", gridPage);
//   dlg.AddPage(0, "Build Grid", pointsPage);
//   if (dlg.doModal() == host::kIdOk) ...
#pragma once

#include <string>

#include "doc/base_grid.h"
#include "doc/rfri_settings.h"
#include "gridding/tab_child_dialog.h"
#include "ui/tab_dialog.h"

namespace grid {
class myGrid;
}

namespace gridding {

class CProMainTab : public ui::TabDialog {
 public:
  // REQUIRES: a current drawing (the host always has one). `title`, when not
  // empty, is the dialog's caption.
  explicit CProMainTab(std::string title = {});

  // Appends a page under the tab `caption`; answers the number of pages.
  // `templateId` names the page's layout (kept for the page's own use).
  int AddPage(unsigned templateId, std::string caption, CAcUiTabChildDialogExt& page);
  // The page at `index`, or null when out of range.
  CAcUiTabChildDialogExt* PageAt(int index) const;
  unsigned PageTemplateId(int index) const;

  void SetTitle(std::string title);
  // Shows the "<< Back" button beside OK and Cancel (default: hidden).
  void SetShowBackButton(bool show);

  // The OK button's caption: "OK", or "Next>>" to walk through the pages.
  void SetOkCaption(std::string caption);
  const std::string& OkCaption();
  // Enables or disables OK (a building page disables it while its grid is
  // built but not saved).
  void EnableOk(bool enabled);

  // Defines `grid` from the frame's definition: origin (origin X, origin Y,
  // 0), counts read as integers, widths and rotation (degrees) as reals.
  // Answers whether the grid is defined.
  bool BuildGridFromMainDialog(grid::myGrid& grid) const;

  // Hides the dialog so that a page can ask for drawing input, and brings it
  // back: ok false ends the dialog as cancelled.
  void HideMainDialog();
  void RestoreMainDialog(bool ok);

  // The grid definition the pages share (seven texts) and the RFRI settings.
  doc::BaseGrid& GridDefinition() { return grid_; }
  const doc::BaseGrid& GridDefinition() const { return grid_; }
  doc::RfriSettings& Rfri() { return rfri_; }

  // "<< Back" (and "Next>>"): the page-leave check, then the previous (next)
  // page, wrapping round.
  void GoBack();
  void GoNext();

 protected:
  void onInitDialog() override;
  // "Next>>": the next page. "OK": runs the shown page's leave check (and
  // stays when it fails), stores the base grid into the drawing's state,
  // lets every page run onMainDialogOK, closes with OK.
  void onOK() override;

 private:
  std::vector<unsigned> templateIds_;
  ui::Control* back_ = nullptr;
  doc::BaseGrid grid_;
  doc::RfriSettings rfri_;
};

}  // namespace gridding
