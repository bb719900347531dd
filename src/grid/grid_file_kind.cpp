#include "grid/grid_file_kind.h"

#include "base/text.h"

namespace grid {

GridFileKind gridFileKind(std::string_view given) {
  // Extensions are compared case-blind: B.GRD, x.F1 and y.TOP are grid files.
  const std::string lower = base::toLower(given);
  const std::string_view name = lower;
  auto after1 = [&](std::string_view s) { return name.size() > 1 && name.find(s, 1) != std::string_view::npos; };
  if (after1(".grd")) return GridFileKind::Grd;
  if (after1(".top") || after1(".f")) return GridFileKind::Top;
  return GridFileKind::Unknown;
}

}  // namespace grid
