/*
 * Lists the completions a file dialog offers for a typed name. The typed text is split at its last
 * '/' into a folder part and a name start, and that folder is read. Entries beginning with the
 * name start are kept: every folder, and files only when matchesPattern accepts them against the
 * first filter's patterns.
 */
#include "io/file_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/text.h"

namespace io {

// Wildcard match that keeps one backtrack point: after a mismatch following a '*', the star is
// retried one name character further on; e.g. "a*c" against "abc" marks n=1 at the star, fails 'c'
// on 'b', retries from n=2 and matches.
bool matchesPattern(std::string_view name, std::string_view pattern) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> listFileNames(const FileRequest& request, std::string_view typed) {
  namespace fs = std::filesystem;
  const std::string t(typed);
  const size_t slash = t.find_last_of('/');
  const std::string sub = slash == std::string::npos ? std::string() : t.substr(0, slash + 1);
  const std::string start = slash == std::string::npos ? t : t.substr(slash + 1);
  // A typed folder beginning with '/' is taken as absolute; any other is relative to the dialog's
  // folder.
  fs::path folder = !sub.empty() && sub.front() == '/' ? fs::path(sub) : fs::path(request.folder) / sub;
  if (folder.empty()) folder = ".";
  std::vector<std::string> folders, files;
  std::error_code ec;
  // Any error ends the listing quietly, so an unreadable or missing folder yields just what was
  // gathered, often nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, start.size(), start) != 0) continue;
    // Hidden names are offered only once the typed start itself begins with '.'.
    if (name.front() == '.' && (start.empty() || start.front() != '.')) continue;
    std::error_code dirEc;
    if (it->is_directory(dirEc)) {
      folders.push_back(sub + name + "/");
      continue;
    }
    // Without filters, or with a first filter that has no patterns, every file is listed.
    const bool matches = request.filters.empty() || request.filters.front().patterns.empty() ||
                         std::any_of(request.filters.front().patterns.begin(), request.filters.front().patterns.end(),
                                     [&](const std::string& p) { return matchesPattern(name, p); });
    if (matches) files.push_back(sub + name);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

}  // namespace io
