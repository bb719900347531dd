/*
 * Runs the grid utility dialog modally while holding a document lock for the whole run.
 */
#include "utility/grid_utility_command.h"

#include "host/session.h"
#include "utility/grid_utility_dialog.h"

namespace utility {

void torv_gridUtility() {
  host::DocumentLock lock;
  dlg_gridutility dlg;
  dlg.doModal();
}

}  // namespace utility
