// What the engine's text input readers share: the file read whole, the
// title line, records scanned field by field with the number of the line
// each starts on, and the typed error a failed check becomes.
//
// The model input (.inp), the overburden input (.tmp) and the topographic
// grid (.top) are read with it; each reader only states its records and
// checks.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "model/format_scanner.h"

namespace model {

// A check of an input reader that failed.
struct InputError {
  std::string file;      // the path as given
  std::size_t line = 0;  // line of the record that failed (1 = first); 0 when the file could not be read
  std::string code;      // the check's code, "RI5b"
  int number = 0;        // the reader's error number (1..10 for the model input)
  std::string message;   // the engine's message as shown, with its "\n"

  // "<file>, line <n>: <message without its line end>" (no line part
  // when the line is 0).
  std::string describe() const;
};

// The code at the end of an engine message ("... - RI5b\n" gives "RI5b"),
// empty when the message carries none.
std::string messageCode(std::string_view message);

// A reader's answer: the value read, or the first check that failed.
template <class T>
class ReadResult {
 public:
  ReadResult(T value) : v_(std::move(value)) {}
  ReadResult(InputError error) : v_(std::move(error)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // REQUIRES: ok().
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // REQUIRES: !ok().
  const InputError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, InputError> v_;
};

class InputReader {
 public:
  explicit InputReader(std::string path) : path_(std::move(path)) {}
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Reads the whole file; false when it cannot be opened or read.
  bool load();
  // Line 1 as raw text, at most `keep` characters kept; false at the end.
  bool title(std::string& out, std::size_t keep = 79);
  // Scans one record with the scanner's rules (see FormatScanner::scan)
  // and remembers the line it starts on. Answers the fields assigned.
  int scan(const char* fmt, ...);
  // The scanner itself, for free-form parts (the code blocks, skipped
  // lines); `mark()` then sets the line an error names to the position.
  FormatScanner& scanner() { return in_; }
  void mark();

  // The error of a failed check: this file, the line of the last record,
  // the code taken from the message.
  InputError error(int number, std::string message) const;
  // The error when the file cannot be read at all (no line).
  InputError openError(int number, std::string message) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string text_;
  FormatScanner in_{std::string_view()};
  std::size_t recordStart_ = 0;
};

}  // namespace model
