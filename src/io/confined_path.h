// Paths a remote front-end names, kept inside one folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace io {

// The path `relative` (separated by '/') names inside `root`, or nothing with
// the reason in `why`. REQUIRES: `root` is canonical (no symbolic links).
// Refused: an absolute path, a ".." part, a NUL byte, and any part that is a
// symbolic link. Parts that do not exist yet are allowed (a file to save);
// the caller checks what it needs. An empty text names the root itself.
std::optional<std::filesystem::path> confinedPath(const std::filesystem::path& root, std::string_view relative,
                                                  std::string* why = nullptr);

// Whether the absolute path `path` lies inside `root` with no symbolic link
// on the way (see confinedPath).
bool insideRoot(const std::filesystem::path& root, const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace io
