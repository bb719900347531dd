// Reading the engine's text input the way the C library's scanf reads a
// stream: a format of fields ("%3i", "%12f", "%lf"), literal characters that
// must follow directly, and white space that matches any white space or none.
// A field skips leading white space and takes at most its width of
// characters; a number longer than its field is refused, not split. The
// text is never read past its end and nothing throws.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace model {

class FormatScanner {
 public:
  explicit FormatScanner(std::string_view text) : text_(text) {}

  // Reads the fields of `fmt` in order into the pointers that follow
  // (int* for %i/%d, float* for %f, double* for %lf). Answers the number of
  // fields assigned before the first mismatch, as scanf does; the position
  // stays after the last character consumed.
  int scan(const char* fmt, ...);
  int vscan(const char* fmt, va_list args);
  // The rest of the current line without its line end; moves to the next
  // line. False at the end of the text.
  bool line(std::string_view& out);
  // The next character (after nothing is skipped); false at the end.
  bool next(char& c);
  void skipSpace();
  bool atEnd() const { return pos_ >= text_.size(); }
  // Lines from the position to the end (a last line without its line end
  // counts): an upper bound of the values a one-per-line list can hold.
  std::size_t linesLeft() const;
  std::size_t position() const { return pos_; }

 private:
  bool field(char conv, bool longFlag, int width, void* target);
  // True when the number at `start` goes on past its first `used` characters.
  bool runsOn(char conv, std::size_t start, std::size_t used) const;
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace model
