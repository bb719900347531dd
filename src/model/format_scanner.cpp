/*
 * Reads numeric fields out of a text view with a scanf-style format, holding one position that
 * only moves forward past consumed characters. vscan walks the format, and each % directive goes
 * to field. field copies at most the width (or 400) characters into a terminated buffer, so strtol
 * and strtod never read past the view. runsOn re-reads a longer copy to tell whether a number goes
 * on past its field. line, next and linesLeft read from the same position.
 */
#include "model/format_scanner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace model {

namespace {
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

void FormatScanner::skipSpace() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

// Newlines from the position plus one: "a\nb" and "a\n" both give 2, and the end of the text gives
// 1.
std::size_t FormatScanner::linesLeft() const {
  std::size_t n = 1;
  for (std::size_t i = pos_; i < text_.size(); ++i) n += text_[i] == '\n';
  return n;
}

bool FormatScanner::next(char& c) {
  if (pos_ >= text_.size()) return false;
  c = text_[pos_++];
  return true;
}

bool FormatScanner::line(std::string_view& out) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  out = text_.substr(pos_, end - pos_);
  if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
  // Steps over the newline only when there is one, so the position never passes the end.
  pos_ = end < text_.size() ? end + 1 : end;
  return true;
}

bool FormatScanner::runsOn(char conv, std::size_t start, std::size_t used) const {
  // Up to 64 characters beyond the field, capped at 400 so the copy and its terminator fit in buf.
  std::size_t take = std::min<std::size_t>({text_.size() - start, used + 64, 400});
  char buf[401];
  text_.copy(buf, take, start);
  buf[take] = '\0';
  char* end = nullptr;
  if (conv == 'i' || conv == 'd')
    static_cast<void>(std::strtol(buf, &end, conv == 'i' ? 0 : 10));
  else
    static_cast<void>(std::strtod(buf, &end));
  // For "%3i" on "12345", the field used 3 characters and this parse reaches 5, so the field is
  // refused.
  return static_cast<std::size_t>(end - buf) > used;
}

bool FormatScanner::field(char conv, bool longFlag, int width, void* target) {
  skipSpace();
  if (pos_ >= text_.size()) return false;
  // A number never needs more than a few hundred characters; an unlimited
  // field is cut there.
  std::size_t take = text_.size() - pos_;
  const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : 400;
  if (take > limit) take = limit;
  char buf[401];
  text_.copy(buf, take, pos_);
  buf[take] = '\0';
  char* end = nullptr;
  errno = 0;
  if (conv == 'i' || conv == 'd') {
    // With %i, base 0 reads "0x1A" as hexadecimal and "017" as octal; %d reads decimal only.
    long v = std::strtol(buf, &end, conv == 'i' ? 0 : 10);
    if (end == buf) return false;
    // A value outside int range is clamped rather than refused.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    *static_cast<int*>(target) = static_cast<int>(v);
  } else {
    const double v = std::strtod(buf, &end);
    if (end == buf) return false;
    if (longFlag)
      *static_cast<double*>(target) = v;
    else
      *static_cast<float*>(target) = static_cast<float>(v);
  }
  const std::size_t used = static_cast<std::size_t>(end - buf);
  // A field that fills its width while the number goes on runs into the
  // next field: refused rather than split in two.
  if (width > 0 && used == limit && runsOn(conv, pos_, used)) return false;
  pos_ += used;
  return true;
}

int FormatScanner::scan(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vscan(fmt, args);
  va_end(args);
  return n;
}

int FormatScanner::vscan(const char* fmt, va_list args) {
  int assigned = 0;
  for (const char* f = fmt; *f != '\0'; ++f) {
    if (isSpace(*f)) {
      skipSpace();
      continue;
    }
    if (*f != '%') {
      // A literal that does not match ends the scan unconsumed, and the count so far is returned.
      if (pos_ >= text_.size() || text_[pos_] != *f) break;
      ++pos_;
      continue;
    }
    ++f;
    int width = 0;
    while (std::isdigit(static_cast<unsigned char>(*f))) width = width * 10 + (*f++ - '0');
    bool longFlag = false;
    if (*f == 'l') {
      longFlag = true;
      ++f;
    }
    if (!field(*f, longFlag, width, va_arg(args, void*))) break;
    ++assigned;
  }
  return assigned;
}

}  // namespace model
