// CAcUiTabChildDialogExt: the base of every page of the grid-building dialog
// (CProMainTab).
//
// Contract between the frame and its pages:
//  - The caller owns its pages and adds them with CProMainTab::AddPage in tab
//    order; a page lives at least as long as the dialog runs.
//  - onInitPage() runs once, just before the page is first shown; build the
//    page's controls in the constructor (or there) and attach their actions.
//  - onTabActivation(true / false): the page has been shown / left. Default:
//    nothing. The grid page copies the frame's definition in here.
//  - onTabChanging(): the page-leave check, run before another tab, "Next>>"
//    or "<< Back" takes the user away. Answer false to stay. Default: true.
//  - onMainDialogOK() / onMainDialogCancel(): the frame is closing; OK runs
//    after the frame has stored the base grid into the drawing's state.
//  - mainTab() is the frame: a building page takes its grid geometry with
//    mainTab()->BuildGridFromMainDialog(grid), and wraps every piece of
//    drawing input in HideMainDialog() ... RestoreMainDialog(true).
//  - Only the active page's controls are shown and addressed; give them the
//    labels a person reads.
#pragma once

#include "ui/tab_dialog.h"

namespace gridding {

class CProMainTab;

class CAcUiTabChildDialogExt : public ui::Page {
 public:
  // The frame the page was added to, or null when it is in none.
  CProMainTab* mainTab() const;
};

}  // namespace gridding
