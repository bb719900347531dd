// Writing files so that a failed write never destroys the previous file.
//
// AtomicFile writes to a temporary file in the target's folder; Commit()
// flushes it and renames it over the target. If Commit() is never called (or
// fails), the temporary file is removed and the target is left as it was.
// A target that is a symbolic link is written through (the file it names is
// replaced, the link kept); a file replaced keeps its permission bits.
#pragma once

#include <cstdio>
#include <string>

namespace base {

class AtomicFile {
 public:
  // Opens a temporary file beside `target`. Check ok() before writing.
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool ok() const { return file_ != nullptr && !failed_; }
  // The stdio stream to write to; nullptr when the temporary could not be made.
  FILE* stream() { return file_; }
  void write(const char* data, size_t size);
  void write(const std::string& text) { write(text.data(), text.size()); }
  // Flushes, closes and renames over the target. Answers false (and leaves
  // the target untouched) when anything failed along the way.
  bool commit();
  const std::string& target() const { return target_; }
  // errno of the first failure, 0 when none.
  int error() const { return error_; }
  // Why the write failed, in words for the user: what is wrong with the
  // target's path when that shows it (a folder that cannot be written, ...),
  // else the system's text for the first failure ("No space left on device").
  std::string whyFailed() const;

 private:
  std::string target_;
  std::string path_;  // the target with symbolic links followed
  std::string temp_;
  FILE* file_ = nullptr;
  bool failed_ = false;
  bool committed_ = false;
  int error_ = 0;
  int slot_ = -1;  // its place among the temporaries removed on interrupt
};

// Removes every temporary file an AtomicFile is writing now. Async-signal-
// safe: for a SIGINT handler that ends the process. While any AtomicFile is
// open, SIGINT and SIGTERM left at their default action do this first.
void removeTempFilesInProgress();

}  // namespace base
