#include "doc/profile.h"

#include "ui/settings.h"

namespace doc {

bool WriteBaseGridProfile(const BaseGrid& grid) {
  ui::Settings& s = ui::settings();
  const std::pair<const char*, const std::string*> entries[] = {
      {"GridXNum", &grid.countX},    {"GridYNum", &grid.countY}, {"GridXCellXW", &grid.widthX},
      {"GridXCellYW", &grid.widthY}, {"GridRotA", &grid.rotation}, {"GridOX", &grid.originX},
      {"GridOY", &grid.originY},
  };
  bool ok = true;
  for (const auto& [key, value] : entries) ok = s.writeProfileString("Settings", key, *value) && ok;
  return ok;
}

}  // namespace doc
