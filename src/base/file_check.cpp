/*
 * Checks a path with stat and access before a read or write and answers the first problem in words
 * for the user, or empty text. The writable check looks at the target file first and then at its
 * folder, because the file is created beside the target.
 */
#include "base/file_check.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

std::string cause(int error) { return std::strerror(error); }

}  // namespace

std::string whyNotReadable(const std::string& path) {
  if (path.empty()) return "no file name was given";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return cause(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  if (::access(path.c_str(), R_OK) != 0) return cause(errno);
  return {};
}

std::string whyNotWritable(const std::string& path) {
  if (path.empty()) return "no file name was given";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    // The system's reason follows in brackets, for example "Permission denied".
    if (::access(path.c_str(), W_OK) != 0) return "the file is read-only (" + cause(errno) + ")";
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "out.txt" has no parent part, so the current folder is the one checked.
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &st) != 0) return "the folder " + folder.string() + " does not exist";
  if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
  // Files are written beside their target and renamed over it: the folder
  // itself must take new files.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the folder " + folder.string() + " is read-only";
  return {};
}

}  // namespace base
