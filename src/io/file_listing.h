// What a file dialog at a text channel lists: the files of its folder that
// its first filter matches, and the folders under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/requests.h"

namespace io {

// The names under the dialog's folder that start with `typed` (a name
// relative to request.folder, possibly with folders of its own: "plans/a"),
// each as it would be typed: folders end with '/', files match the first
// filter's patterns (case-blind). Sorted, folders first.
std::vector<std::string> listFileNames(const FileRequest& request, std::string_view typed = {});

// True when `name` matches the pattern (* and ?), ignoring case.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace io
