// torv_gridUtility: runs the grid utility dialog with the drawing locked.
#pragma once

namespace utility {

void torv_gridUtility();

}  // namespace utility
