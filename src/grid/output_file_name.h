// The output file name field shared by every page that writes a grid.
#pragma once

#include <string>
#include <string_view>

namespace grid {

// The name the field starts with: `folder` (ending with a separator)
// followed by "Untitled" and `ext` (".grd", ".top", ...).
std::string DefaultOutputFileName(std::string_view folder, std::string_view ext);

// What the field shows once the user leaves it after typing `edited` over
// `previous`: unchanged when empty or as before; otherwise `ext` is appended
// unless the name already ends with it exactly (case-sensitive), and when
// a file of that name exists the user is asked "File Exists, Do you want to
// Overwrite it?"; No answers `previous`.
std::string CheckOutputFileName(std::string_view previous, std::string_view edited, std::string_view ext);

}  // namespace grid
