/*
 * Mirrors a base grid's seven texts into the "Settings" section of the user profile under fixed
 * key names, as a copy beside the drawing's record.
 */
#include "doc/profile.h"

#include "ui/settings.h"

namespace doc {

bool WriteBaseGridProfile(const BaseGrid& grid) {
  ui::Settings& s = ui::settings();
  // All seven keys go in one call, and its answer is passed back unchanged; WriteBaseGridCopies
  // ignores it.
  return s.writeProfileStrings("Settings", {{"GridXNum", grid.countX},
                                           {"GridYNum", grid.countY},
                                           {"GridXCellXW", grid.widthX},
                                           {"GridXCellYW", grid.widthY},
                                           {"GridRotA", grid.rotation},
                                           {"GridOX", grid.originX},
                                           {"GridOY", grid.originY}});
}

}  // namespace doc
