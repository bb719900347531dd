/*
 * Tests parseKeywords, which splits a keyword list into names with optional abbreviations, and
 * matchKeyword, which maps typed text to the full name or to nothing.
 */
#include "io/keywords.h"

#include <gtest/gtest.h>

namespace io {
namespace {

TEST(Keywords, MatchesAbbreviationsPrefixesAndFullNames) {
  struct Case {
    const char* list;
    const char* typed;
    const char* expected;  // nullptr: no match
  };
  // The cases show that capitals inside a mixed-case name set its shortest form: "SLayer" needs
  // "sl", and "eXit" takes "x" but not "ex". An all-capital or all-lower-case name must be typed
  // in full. A comma adds an explicit abbreviation, a leading '_' is ignored, and empty input
  // matches nothing.
  const Case cases[] = {
      {"Yes No", "y", "Yes"},
      {"Yes No", "YES", "Yes"},
      {"Yes No", "ye", "Yes"},
      {"Yes No", "n", "No"},
      {"Yes No", "_No", "No"},
      {"Yes No", "x", nullptr},
      {"Yes No", "yess", nullptr},
      {"Draw,D", "d", "Draw"},
      {"Draw,D", "dra", "Draw"},
      {"WINDOW,W CROSSING,C ALL,A WPOLYGON,WP CPOLYGON,CP", "w", "WINDOW"},
      {"WINDOW,W CROSSING,C ALL,A WPOLYGON,WP CPOLYGON,CP", "wp", "WPOLYGON"},
      {"WINDOW,W CROSSING,C ALL,A WPOLYGON,WP CPOLYGON,CP", "cp", "CPOLYGON"},
      {"WINDOW,W CROSSING,C ALL,A WPOLYGON,WP CPOLYGON,CP", "cross", "CROSSING"},
      {"Select Working", "s", "Select"},
      {"Select Working", "working", "Working"},
      {"SLayer", "s", nullptr},
      {"SLayer", "sl", "SLayer"},
      {"eXit", "x", "eXit"},
      {"eXit", "ex", nullptr},
      {"ALL", "al", nullptr},
      {"ALL", "all", "ALL"},
      {"hatch", "hat", nullptr},
      {"hatch", "HATCH", "hatch"},
      {"Move Delete Ok", "", nullptr},
  };
  for (const Case& c : cases) {
    auto m = matchKeyword(parseKeywords(c.list), c.typed);
    if (c.expected)
      EXPECT_EQ(m.value_or("<none>"), c.expected) << c.list << " / " << c.typed;
    else
      EXPECT_FALSE(m.has_value()) << c.list << " / " << c.typed << " gave " << *m;
  }
}

TEST(Keywords, GlobalHalfOfAListIsSkipped) {
  // The "_" separates the two halves of the list, and only the part before it, "Ja Nein", is kept.
  auto k = parseKeywords("Ja Nein _ Yes No");
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[1].name, "Nein");
}

}  // namespace
}  // namespace io
