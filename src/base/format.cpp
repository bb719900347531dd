/*
 * Formats into a 256-byte stack buffer and, only when the text is longer, measures it and formats
 * again into a string of that exact size.
 */
#include "base/format.h"

#include <cstdio>
#include <vector>

namespace base {

std::string vcformat(const char* fmt, va_list args) {
  char small[256];
  va_list copy;
  // A va_list can be consumed only once; the copy does the measuring call so that args stays fresh
  // for the second one.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n), '\0');
  // One byte more than the text, for the terminating NUL the string already reserves.
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

std::string cformat(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vcformat(fmt, args);
  va_end(args);
  return s;
}

}  // namespace base
