// The user-profile copy of a base grid: seven strings in the profile section
// "Settings" of the user's settings file. The system writes them and never
// reads them back.
#pragma once

#include "doc/base_grid.h"

namespace doc {

// Writes "GridXNum", "GridYNum", "GridXCellXW", "GridXCellYW", "GridRotA",
// "GridOX" and "GridOY". A failed write is ignored (answers false).
bool WriteBaseGridProfile(const BaseGrid& grid);

}  // namespace doc
