// Which reader a grid file name calls for.
#pragma once

#include <string_view>

namespace grid {

enum class GridFileKind { Grd, Top, Unknown };

// ".grd" anywhere after the first character: the grid format (LoadGrd);
// otherwise ".top" or ".f" (seam result files ".f1" ...): the topography
// format (ImportTop); otherwise unknown. The case of the name does not
// matter.
GridFileKind gridFileKind(std::string_view name);

}  // namespace grid
