/*
 * Matches text against a comma-separated list of wildcard patterns. splitPatterns cuts the list at
 * commas that are not escaped or inside brackets. wcmatch strips a leading ~ from each item and
 * passes it to matchOne, which walks pattern and text together and backtracks to the last '*' on a
 * mismatch. bracketLength and bracketMatches handle [...] sets, and fold gives case-insensitive
 * comparison. literalNames uses the same split to escape the items that the caller accepts as
 * exact names.
 */
#include "cad/wildcard.h"

#include <cctype>
#include <string>
#include <vector>

namespace cad {
namespace {

// The cast to unsigned char keeps negative char values out of std::toupper, where they would be
// undefined.
char fold(char c, bool ignoreCase) {
  return ignoreCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
}

// Length of the bracket expression starting at pattern[i] == '[' (up to and
// including ']'), or 0 when it is not closed.
size_t bracketLength(std::string_view p, size_t i) {
  size_t j = i + 1;
  // A '~' and then a ']' straight after the '[' are stepped over, so "[]]" is one set of length 3
  // and "[~]a]" has length 5.
  if (j < p.size() && p[j] == '~') ++j;
  if (j < p.size() && p[j] == ']') ++j;  // a leading ']' is literal
  while (j < p.size() && p[j] != ']') ++j;
  // A result of 0 makes the callers treat the '[' as a literal character.
  return j < p.size() ? j - i + 1 : 0;
}

bool bracketMatches(std::string_view body, char c, bool ignoreCase) {
  bool negate = false;
  // The size check makes a body of just "~" match a literal tilde instead of negating an empty
  // set.
  if (body.size() > 1 && body[0] == '~') {
    negate = true;
    body.remove_prefix(1);
  }
  const char fc = fold(c, ignoreCase);
  bool found = false;
  for (size_t j = 0; j < body.size();) {
    // x-y is a range; a hyphen first or last is literal.
    if (j + 2 < body.size() && body[j + 1] == '-') {
      if (fc >= fold(body[j], ignoreCase) && fc <= fold(body[j + 2], ignoreCase)) found = true;
      j += 3;
    } else {
      if (fold(body[j], ignoreCase) == fc) found = true;
      j += 1;
    }
  }
  return found != negate;
}

// Matches one pattern (no top-level commas, no leading ~) from positions
// pi and ti, backtracking on '*'.
bool matchOne(std::string_view p, std::string_view t, bool ic) {
  size_t pi = 0, ti = 0;
  // starP stays npos until a '*' is seen; starT is the text position the star's match currently
  // starts from.
  size_t starP = std::string_view::npos, starT = 0;
  while (ti < t.size()) {
    bool advanced = false;
    if (pi < p.size()) {
      const char pc = p[pi];
      const char tc = t[ti];
      const unsigned char utc = static_cast<unsigned char>(tc);
      if (pc == '*') {
        // The star consumes no text yet; starP points just past it.
        starP = ++pi;
        starT = ti;
        continue;
      }
      size_t step = 1;
      bool ok = false;
      switch (pc) {
        case '?': ok = true; break;
        case '#': ok = std::isdigit(utc) != 0; break;
        case '@': ok = std::isalpha(utc) != 0; break;
        case '.': ok = std::isalnum(utc) == 0; break;
        // A backtick escapes the next pattern character; a backtick at the very end matches only a
        // literal backtick.
        case '`':
          if (pi + 1 < p.size()) {
            ok = fold(p[pi + 1], ic) == fold(tc, ic);
            step = 2;
          } else {
            ok = tc == '`';
          }
          break;
        case '[': {
          const size_t len = bracketLength(p, pi);
          if (len == 0) {
            ok = tc == '[';
          } else {
            ok = bracketMatches(p.substr(pi + 1, len - 2), tc, ic);
            step = len;
          }
          break;
        }
        default: ok = fold(pc, ic) == fold(tc, ic); break;
      }
      if (ok) {
        pi += step;
        ++ti;
        advanced = true;
      }
    }
    // On a mismatch the last star absorbs one more text character and matching resumes after it.
    // For pattern "*b" and text "ab": 'b' fails against 'a', so ti becomes 1, 'b' matches, and pi
    // reaches the end.
    if (!advanced) {
      if (starP == std::string_view::npos) return false;
      pi = starP;
      ti = ++starT;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// Splits at commas that are neither escaped nor inside brackets.
std::vector<std::string_view> splitPatterns(std::string_view p) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '`') {
      // The escaped character is skipped, so "`," does not split.
      ++i;
    } else if (p[i] == '[') {
      const size_t len = bracketLength(p, i);
      // The whole set is skipped, so commas inside brackets stay part of it.
      if (len) i += len - 1;
    } else if (p[i] == ',') {
      out.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last item is always pushed: an empty list gives one empty item, and "a," gives "a" and "".
  out.push_back(p.substr(start));
  return out;
}

}  // namespace

std::string literalNames(std::string_view patterns, const std::function<bool(std::string_view)>& isName) {
  std::string out;
  bool first = true;
  for (std::string_view item : splitPatterns(patterns)) {
    if (!first) out += ',';
    first = false;
    // An accepted item has each special character prefixed by a backtick, so "A.B" becomes "A`.B".
    // A comma needs no escape because the split already removed it.
    if (!isName(item)) {
      out += item;
      continue;
    }
    for (char c : item) {
      if (std::string_view("#@.*?[]~`-").find(c) != std::string_view::npos) out += '`';
      out += c;
    }
  }
  return out;
}

bool wcmatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
  for (std::string_view one : splitPatterns(pattern)) {
    bool negate = false;
    if (!one.empty() && one[0] == '~') {
      negate = true;
      one.remove_prefix(1);
    }
    // One item that matches, after any negation, is enough. "~A*" matches "B" because matchOne
    // returns false, which differs from negate.
    if (matchOne(one, text, ignoreCase) != negate) return true;
  }
  return false;
}

}  // namespace cad
