/*
 * Checks wcmatch against a table of pattern cases and checks literalNames, which escapes names so
 * they match only as themselves. The cases pin down each pattern character, comma alternatives,
 * leading-tilde negation, backtick escapes and the optional case-insensitive mode.
 */
#include "cad/wildcard.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TEST(Wildcard, HostPatterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  // Shown by these cases: # matches a digit, @ a letter, . a character that is neither letter nor
  // digit, and brackets take ranges, a leading ~ to negate, and a literal leading - or ]; an
  // unclosed [ is plain text.
  const Case cases[] = {
      {"Pillar", "Pillar", true},        {"Pillar", "pillar", false},    {"Pillar1", "Pillar*", true},
      {"Pillar", "*", true},             {"", "*", true},                {"", "", true},
      {"ab", "", false},                 {"abc", "a?c", true},           {"ac", "a?c", false},
      {"L7", "L#", true},                {"LX", "L#", false},            {"7x", "@x", false},
      {"Qx", "@x", true},                {"a-b", "a.b", true},           {"a1b", "a.b", false},
      {"STR2", "STR[1-38]", true},       {"STR8", "STR[1-38]", true},    {"STR5", "STR[1-38]", false},
      {"X", "[~AB]", true},              {"A", "[~AB]", false},          {"-", "[-AB]", true},
      {"]", "[]A]", true},               {"B", "[A~B]", true},           {"~", "[A~B]", true},
      {"Gob", "~Gob", false},            {"Coal", "~Gob", true},         {"Gob", "Coal,Gob", true},
      {"Gob", "~Coal,~Gob", true},       {"XY", "Coal,Gob", false},      {"a,b", "a`,b", true},
      {"*U2", "`*U2", true},             {"AU2", "`*U2", false},         {"a#", "a`#", true},
      {"a1", "a`#", false},              {"~AB", "`~AB", true},          {"LWPOLYLINE", "*POLYLINE", true},
      {"abcabd", "*ab?", true},          {"aXbXc", "a*b*c", true},       {"aXbX", "a*b*c", false},
      {"[x", "[x", true},
  };
  // Without the third argument, matching is case-sensitive, as the "pillar" case shows.
  for (const auto& c : cases) EXPECT_EQ(wcmatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(Wildcard, FiltersIgnoreCase) {
  EXPECT_TRUE(wcmatch("Pillar_North", "PILLAR*", true));
  // With the third argument true, case is ignored in each comma alternative and inside bracket
  // ranges.
  EXPECT_TRUE(wcmatch("lwpolyline", "LWPOLYLINE,POLYLINE", true));
  EXPECT_TRUE(wcmatch("b", "[A-C]", true));
  // Negation is applied after case folding, so "~GOB" rejects "Gob".
  EXPECT_FALSE(wcmatch("Gob", "~GOB", true));
}

TEST(Wildcard, LiteralNamesEscapeOnlyExistingNames) {
  auto layer = [](std::string_view n) { return n == "BH#2" || n == "[X]" || n == "A.B"; };
  // Only names the predicate accepts are escaped, with a backtick before each pattern character;
  // BH## is not a layer and stays a pattern.
  EXPECT_EQ(literalNames("BH#2,BH##,[X],A.B", layer), "BH`#2,BH##,`[X`],A`.B");
  EXPECT_TRUE(wcmatch("BH#2", literalNames("BH#2", layer), true));
  EXPECT_FALSE(wcmatch("BH12", literalNames("BH#2", layer), true));
  // Empty input gives empty output.
  EXPECT_EQ(literalNames("", layer), "");
}

}  // namespace
}  // namespace cad
