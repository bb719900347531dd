/*
 * Turns path text from a remote front-end into a filesystem path under a fixed root, or refuses it
 * with a reason. Both confinedPath and insideRoot reduce their input to a list of plain parts and
 * hand it to walk, which rebuilds the path from the root one part at a time and stops at the first
 * symbolic link. confinedPath checks the raw text; insideRoot checks a path that is already
 * absolute.
 */
#include "io/confined_path.h"

#include <system_error>
#include <vector>

namespace io {

namespace fs = std::filesystem;

namespace {

// Stores the reason only when the caller asked for one, and always answers false so callers can
// return it directly.
bool refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// Walks `parts` down from `root`, refusing a symbolic link anywhere on the way.
bool walk(const fs::path& root, const std::vector<std::string>& parts, fs::path& out, std::string* why) {
  out = root;
  for (const std::string& part : parts) {
    out /= part;
    std::error_code ec;
    // A part that does not exist yet reports no link, so the walk goes on past it; this is what
    // lets a new file's path through.
    const fs::file_status st = fs::symlink_status(out, ec);
    if (fs::is_symlink(st)) return refuse(why, "symbolic links are not followed: " + part);
  }
  return true;
}

}  // namespace

std::optional<fs::path> confinedPath(const fs::path& root, std::string_view relative, std::string* why) {
  if (relative.find('\0') != std::string_view::npos) {
    refuse(why, "the path holds a NUL byte");
    return std::nullopt;
  }
  // Only the first character is tested; a separator later in the text just splits parts.
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\'))
    {
    refuse(why, "an absolute path is not allowed");
    return std::nullopt;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" makes the text after the last '/' a part even when it is empty: "a/" gives the parts
  // "a" and "", and "" gives the single part "".
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string part(relative.substr(start, end - start));
    if (part == "..") {
    refuse(why, "\"..\" is not allowed in a path");
    return std::nullopt;
  }
    if (part.find('\\') != std::string::npos) {
    refuse(why, "'\\' is not allowed in a path");
    return std::nullopt;
  }
    // Empty parts (from "//" or a trailing '/') and "." parts are dropped, so "./a//b" walks as
    // "a", "b" and an empty text walks no parts and names the root.
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  fs::path out;
  if (!walk(root, parts, out, why)) return std::nullopt;
  return out;
}

bool insideRoot(const fs::path& root, const fs::path& path, std::string* why) {
  // lexically_relative is empty when the path cannot be expressed from the root, and starts with
  // ".." when it climbs out; the root itself gives ".", which passes and walks no parts.
  const fs::path normal = path.lexically_normal();
  const fs::path rel = normal.lexically_relative(root);
  if (!path.is_absolute() || rel.empty() || *rel.begin() == "..")
    return refuse(why, "outside the folder this server may use");
  std::vector<std::string> parts;
  for (const fs::path& p : rel)
    if (p != ".") parts.push_back(p.string());
  fs::path out;
  return walk(root, parts, out, why);
}

}  // namespace io
