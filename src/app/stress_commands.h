// The stress model commands whose dialogs open the grid-building frame:
// the overburden stress dialog defines a new seam grid there.
#pragma once

namespace app {

void torv_topoStressModel();

}  // namespace app
