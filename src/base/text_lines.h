// Reading the system's one-item-per-line text files.
#pragma once

#include <string>
#include <string_view>

namespace base {

// Reads the whole of a regular file into `text`. False when it cannot be
// opened or read (a folder, for one).
bool readTextFile(const std::string& fileName, std::string& text);

// Hands out the lines of a text one by one, without their line end (LF or
// CR LF; a lone CR at the end of a line is dropped too). A final line
// without a line end counts; the empty rest after the last line end does not.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // The next line; false at the end of the text.
  bool next(std::string_view& line);
  // How many lines are left, counted without reading them.
  size_t remaining() const;
  // Number of the line last handed out (1 for the first).
  size_t lineNumber() const { return lineNo_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t lineNo_ = 0;
};

// A line read as a real: its leading number, 0.0 when there is none. Plain
// decimals take a fast path.
double lineReal(std::string_view line);

// The text of v as "%f" prints it.
void appendFixed(std::string& out, double v);

}  // namespace base
