/*
 * Keeps one stdio stream opened for appending and remembers in failed_ whether any write, printf
 * or flush on it failed. close() reports that remembered failure together with its own flush and
 * close, then clears it.
 */
#include "base/append_file.h"

namespace base {

bool AppendFile::open(const std::string& path) {
  close();
  failed_ = false;
  file_.reset(std::fopen(path.c_str(), "a"));
  return file_ != nullptr;
}

void AppendFile::write(std::string_view text) {
  if (!file_) return;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) failed_ = true;
}

void AppendFile::printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vprintf(fmt, args);
  va_end(args);
}

void AppendFile::vprintf(const char* fmt, va_list args) {
  if (!file_) return;
  if (std::vfprintf(file_.get(), fmt, args) < 0) failed_ = true;
}

bool AppendFile::flush() {
  if (!file_) return false;
  if (std::fflush(file_.get()) != 0) failed_ = true;
  return !failed_;
}

bool AppendFile::close() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_.get()) == 0;
  // release() hands the stream to fclose, so the Closer does not close it a second time.
  const bool closed = std::fclose(file_.release()) == 0;
  const bool ok = flushed && closed && !failed_;
  // Cleared so a file opened later does not inherit this failure.
  failed_ = false;
  return ok;
}

}  // namespace base
