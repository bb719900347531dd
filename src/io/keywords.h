// Keyword lists as the host's acedInitGet takes them, and matching typed text
// against them.
//
// A list holds keywords separated by blanks. Each keyword names the part a
// person must type at least: its capital letters ("Yes" -> "Y", "SLayer" ->
// "SL", "eXit" -> "X"), or the text after a comma ("WINDOW,W" -> "W"); a
// keyword without capitals and without a comma must be typed in full. A match
// answers the keyword's full name ("WINDOW", "Yes") whatever was typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace io {

struct Keyword {
  std::string name;    // the full name answered on a match
  std::string abbrev;  // the shortest text accepted
};

std::vector<Keyword> parseKeywords(std::string_view list);

// The keyword `typed` names (case-insensitive; a leading "_" is allowed), or
// nothing. Accepted: the full name, or a prefix of it that starts with the
// abbreviation; for an abbreviation inside the word, the abbreviation itself.
// When several keywords match, the first in the list wins.
std::optional<std::string> matchKeyword(const std::vector<Keyword>& keywords, std::string_view typed);

}  // namespace io
