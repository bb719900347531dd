/*
 * Reads an input file whole and scans it record by record through a FormatScanner over that text,
 * remembering where each record starts. mark(), which scan() and title() call first, sets that
 * start past any leading blanks and line ends. error() turns the start into a line number by
 * counting the line ends before it, and takes the check's code from the message's tail.
 */
#include "model/input_reader.h"

#include <algorithm>

#include "base/format.h"
#include "base/text_lines.h"

namespace model {

std::string InputError::describe() const {
  std::string_view text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (line == 0) return file + ": " + std::string(text);
  return base::cformat("%s, line %zu: ", file.c_str(), line) + std::string(text);
}

std::string messageCode(std::string_view message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.remove_suffix(1);
  // The code is the word after the last " - ": "Bad value - RI5b\n" gives "RI5b", while "a - b c"
  // gives an empty code because a space follows the dash.
  const std::size_t dash = message.rfind(" - ");
  if (dash == std::string_view::npos) return {};
  const std::string_view code = message.substr(dash + 3);
  if (code.empty() || code.find(' ') != std::string_view::npos) return {};
  return std::string(code);
}

bool InputReader::load() {
  if (!base::readTextFile(path_, text_)) return false;
  // The scanner reads text_ in place, so load() must run before any record is scanned.
  in_ = FormatScanner(text_);
  recordStart_ = 0;
  return true;
}

bool InputReader::title(std::string& out, std::size_t keep) {
  mark();
  std::string_view line;
  if (!in_.line(line)) return false;
  out.assign(line.substr(0, std::min(line.size(), keep)));
  return true;
}

void InputReader::mark() {
  std::size_t p = in_.position();
  while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\r' || text_[p] == '\n')) ++p;
  recordStart_ = std::min(p, text_.size());
}

int InputReader::scan(const char* fmt, ...) {
  mark();
  va_list args;
  va_start(args, fmt);
  const int n = in_.vscan(fmt, args);
  va_end(args);
  return n;
}

InputError InputReader::error(int number, std::string message) const {
  InputError e;
  e.file = path_;
  e.line =
      1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + static_cast<long>(recordStart_), '\n'));
  e.code = messageCode(message);
  e.number = number;
  e.message = std::move(message);
  return e;
}

InputError InputReader::openError(int number, std::string message) const {
  InputError e = error(number, std::move(message));
  e.line = 0;
  return e;
}

}  // namespace model
