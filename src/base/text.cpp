/*
 * Reads leading numbers the way atof and atoi do: blanks are skipped, a bounded copy is made so
 * strtod and strtol stop inside the given text, and no number gives 0. The other helpers compare,
 * change case, trim and split using byte-wise ASCII rules.
 */
#include "base/text.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace base {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

double leadingReal(std::string_view text) {
  // strtod needs a terminated string; copy at most a number's worth of text.
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  // At most 512 characters are copied, enough for any number strtod reads.
  std::string buf(text.substr(i, 512));
  char* end = nullptr;
  double v = std::strtod(buf.c_str(), &end);
  // end left at the start means no number was found.
  if (end == buf.c_str()) return 0.0;
  return v;
}

int leadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::string buf(text.substr(i, 64));
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(buf.c_str(), &end, 10);
  if (end == buf.c_str()) return 0;
  // long can be wider than int: "99999999999" clamps to INT_MAX here, and strtol itself clamps
  // anything beyond long.
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::string_view trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool iequals(std::string_view a, std::string_view b) {
  // Different lengths can never match, so no character is compared.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string toLower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string toUpper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Every separator ends a field: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t pos = text.find(sep, start);
    if (pos == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

// substr stops at the text's end, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace base
