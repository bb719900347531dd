// The host's wild-card patterns, as used in selection filters and layer
// lists.
//
//   #  one digit            @  one letter          .  one character that is
//   *  any sequence         ?  any one character      neither letter nor digit
//   [abc] [a-z]  one of     [~abc]  one not of     `x  x taken literally
//   ~pattern (at the start) anything the pattern does not match
//   a,b  either pattern (each may start with ~)
#pragma once

#include <string_view>

namespace cad {

// True when `text` matches `pattern`. The host compares case-sensitively in
// its wcmatch and ignoring case in selection filters (ignoreCase).
bool wcmatch(std::string_view text, std::string_view pattern, bool ignoreCase = false);

}  // namespace cad
