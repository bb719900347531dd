// A text file opened for appending that is always closed: the destructor
// flushes and closes it on every path (a failed run, an early return), and
// close() tells whether everything written reached the file.
//
// For files that grow while work goes on (a run's report, result blocks
// of later steps). Files written whole go through AtomicFile instead.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace base {

class AppendFile {
 public:
  AppendFile() = default;
  // Opens `path` for appending (creating it when missing).
  explicit AppendFile(const std::string& path) { open(path); }
  AppendFile(AppendFile&&) = default;
  AppendFile& operator=(AppendFile&&) = default;
  ~AppendFile() = default;

  // Closes any open file first. False when `path` cannot be opened.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  // Nothing happens on a closed file; a failed write is remembered.
  void write(std::string_view text);
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void vprintf(const char* fmt, va_list args);
  bool flush();
  // Flushes and closes. False when a write, the flush or the close failed
  // (or nothing was open).
  bool close();

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  bool failed_ = false;
};

}  // namespace base
