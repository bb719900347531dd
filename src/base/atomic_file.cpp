#include "base/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

// The file a path names once symbolic links are followed (a link to a file
// not there yet names that file); the path itself when it is no link.
std::string followLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return p;
    to.resize(static_cast<size_t>(n));
    if (to[0] != '/') {
      const size_t slash = p.rfind('/');
      if (slash != std::string::npos) to = p.substr(0, slash + 1) + to;
    }
    p = to;
  }
  return p;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  // A symbolic link is written through: the file it names is replaced and
  // the link stays.
  path_ = followLinks(target_);
  temp_ = path_ + ".tmpXXXXXX";
  int fd = ::mkstemp(temp_.data());
  if (fd < 0) {
    error_ = errno;
    failed_ = true;
    temp_.clear();
    return;
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = errno;
    failed_ = true;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::write(const char* data, size_t size) {
  if (!ok() || size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) {
    error_ = errno ? errno : EIO;
    failed_ = true;
  }
}

bool AtomicFile::commit() {
  if (!file_) return false;
  if (std::ferror(file_)) failed_ = true;
  if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
    if (!error_) error_ = errno;
    failed_ = true;
  }
  // mkstemp creates the file 0600: a file replaced keeps its permissions,
  // a new one gets the usual ones.
  struct stat st {};
  ::fchmod(::fileno(file_), ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  if (std::fclose(file_) != 0) {
    if (!error_) error_ = errno;
    failed_ = true;
  }
  file_ = nullptr;
  if (failed_) return false;
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace base
