// Reading a grid file without stopping for message boxes: the reader's
// complaint is printed on the command line instead, naming the file. Used
// where a file that cannot be read is simply treated as absent (the factor
// pages, the final calculation).
#pragma once

#include <string>

#include "grid/my_grid.h"

namespace rfri {

// Whether `path` names a file that can be opened for reading.
bool FileOpens(const std::string& path);
// LoadGrd(path, true) with its complaints printed as "\nFile %s could not be
// read: ..."; answers whether the grid was read (g unchanged otherwise).
bool LoadGridQuietly(grid::myGrid& g, const std::string& path);

}  // namespace rfri
