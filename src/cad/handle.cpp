/*
 * Converts handles to and from upper-case hexadecimal text, refusing anything but plain hex
 * digits.
 */
#include "cad/handle.h"

#include <cstdio>

#include "base/text.h"

namespace cad {

std::string handleText(Handle h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
  return buf;
}

Handle parseHandle(std::string_view text) {
  text = base::trim(text);
  // More than 16 digits would overflow the 64-bit handle, so such text is refused; "0" parses to
  // kNoHandle.
  if (text.empty() || text.size() > 16) return kNoHandle;
  Handle h = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return kNoHandle;
    h = h * 16 + static_cast<Handle>(d);
  }
  return h;
}

}  // namespace cad
