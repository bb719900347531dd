/*
 * Turns a blank-separated keyword list into name and abbreviation pairs, then matches typed text
 * against them. Matching runs in two passes: an exact name or abbreviation anywhere in the list
 * first, then a prefix of a name.
 */
#include "io/keywords.h"

#include <cctype>

#include "base/text.h"

namespace io {

namespace {

bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// A comma splits name from abbreviation, "WINDOW,W" giving "W" and an empty tail falling back to
// the name; otherwise the capitals form it, "SLayer" giving "SL", or the full name when there are
// none.
Keyword makeKeyword(std::string_view token) {
  Keyword k;
  size_t comma = token.find(',');
  if (comma != std::string_view::npos) {
    k.name = std::string(token.substr(0, comma));
    k.abbrev = std::string(token.substr(comma + 1));
    if (k.abbrev.empty()) k.abbrev = k.name;
    return k;
  }
  k.name = std::string(token);
  for (char c : token)
    if (isUpper(c)) k.abbrev += c;
  if (k.abbrev.empty()) k.abbrev = k.name;
  return k;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && base::iequals(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::vector<Keyword> parseKeywords(std::string_view list) {
  std::vector<Keyword> out;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    size_t j = i;
    while (j < list.size() && list[j] != ' ') ++j;
    // A lone "_" separates local names from global ones; both name the same
    // keywords here, so the global half is skipped.
    if (j > i) {
      std::string_view token = list.substr(i, j - i);
      // Only the part before the first lone "_" is kept.
      if (token == "_") break;
      out.push_back(makeKeyword(token));
    }
    i = j;
  }
  return out;
}

std::optional<std::string> matchKeyword(const std::vector<Keyword>& keywords, std::string_view typed) {
  typed = base::trim(typed);
  // After trimming, a single leading '_' is dropped before comparing.
  if (!typed.empty() && typed.front() == '_') typed.remove_prefix(1);
  if (typed.empty()) return std::nullopt;
  // The exact pass runs over the whole list first, so an exact match on a later keyword beats a
  // prefix match on an earlier one.
  for (const Keyword& k : keywords)
    if (base::iequals(typed, k.name) || base::iequals(typed, k.abbrev)) return k.name;
  for (const Keyword& k : keywords) {
    // A prefix of the name counts only when the abbreviation leads the name.
    if (!startsWithNoCase(k.name, k.abbrev)) continue;
    // For "SLayer", "sla" is accepted but "s" is too short; for "eXit" the abbreviation does not
    // lead, so only "x" or "exit" match.
    if (typed.size() >= k.abbrev.size() && startsWithNoCase(k.name, typed)) return k.name;
  }
  return std::nullopt;
}

}  // namespace io
