#include "base/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  temp_ = target_ + ".tmpXXXXXX";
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
  // mkstemp creates the file 0600; give it the usual permissions.
  ::fchmod(::fileno(file_), 0644);
  if (std::fclose(file_) != 0) {
    if (!error_) error_ = errno;
    failed_ = true;
  }
  file_ = nullptr;
  if (failed_) return false;
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace base
