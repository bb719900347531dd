// The host's wild-card patterns, as used in selection filters and layer
// lists.
//
//   #  one digit            @  one letter          .  one character that is
//   *  any sequence         ?  any one character      neither letter nor digit
//   [abc] [a-z]  one of     [~abc]  one not of     `x  x taken literally
//   ~pattern (at the start) anything the pattern does not match
//   a,b  either pattern (each may start with ~)
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cad {

// True when `text` matches `pattern`. The host compares case-sensitively in
// its wcmatch and ignoring case in selection filters (ignoreCase).
bool wcmatch(std::string_view text, std::string_view pattern, bool ignoreCase = false);

// The pattern list with every comma-separated item that `isName` accepts
// (an existing layer's exact name, such as "BH#2", "A.B" or "[X]") made
// literal, so that an exact name is matched as itself before any item is
// read as a pattern. Other items are left as patterns.
std::string literalNames(std::string_view patterns, const std::function<bool(std::string_view)>& isName);

}  // namespace cad
