/*
 * Finds a page's frame; a dialog that is not a CProMainTab yields null.
 */
#include "gridding/tab_child_dialog.h"

#include "gridding/pro_main_tab.h"

namespace gridding {

CProMainTab* CAcUiTabChildDialogExt::mainTab() const { return dynamic_cast<CProMainTab*>(mainDialog()); }

}  // namespace gridding
