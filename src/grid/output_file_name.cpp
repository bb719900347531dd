/*
 * Builds the output file name a page shows: a default of folder, "Untitled" and extension, and a
 * check on leaving the field that appends the extension and asks before an existing file is
 * overwritten.
 */
#include "grid/output_file_name.h"

#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "host/feedback.h"

namespace grid {

std::string DefaultOutputFileName(std::string_view folder, std::string_view ext) {
  std::string name(folder);
  name += "Untitled";
  name += ext;
  return name;
}

std::string CheckOutputFileName(std::string_view previous, std::string_view edited, std::string_view ext) {
  if (edited.empty() || edited == previous) return std::string(edited);
  std::string name(edited);
  if (!base::endsWith(name, ext)) name += ext;
  // With the error_code form, exists does not throw; on an error it answers false and no question
  // is asked.
  std::error_code ec;
  if (std::filesystem::exists(name, ec) &&
      host::messageBox("File Exists, Do you want to Overwrite it?", host::Buttons::YesNo, host::Icon::Question) ==
          host::kIdNo)
    return std::string(previous);
  return name;
}

}  // namespace grid
