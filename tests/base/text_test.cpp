/*
 * Tests for the base text helpers. leadingReal and leadingInt read a number from the start of the
 * text the way atof does: they skip leading whitespace, stop at the first character that does not
 * fit, and give 0 when there is no number. trim, split, iequals and cformat are checked on small
 * cases.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/format.h"

namespace {

TEST(LeadingNumber, ReadsLikeAtof) {
  // In "1e3" the integer reading stops at 'e' and gives 1. 99999999999 is past the int range, so
  // the integer reading is clamped to 2147483647.
  struct Case {
    const char* text;
    double real;
    int integer;
  } cases[] = {
      {"12.5", 12.5, 12},       {"  -3.25abc", -3.25, -3}, {"abc", 0.0, 0}, {"", 0.0, 0},
      {"1e3", 1000.0, 1},       {"+7", 7.0, 7},             {"\t42\r\n", 42.0, 42},
      {"99999999999", 99999999999.0, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(base::leadingReal(c.text), c.real) << c.text;
    EXPECT_EQ(base::leadingInt(c.text), c.integer) << c.text;
  }
}

TEST(LeadingNumber, LongTextIsNotReadPastItsEnd) {
  // One hundred thousand digits are far beyond a double's range, so the real reading comes out
  // above 1e300.
  std::string huge(100000, '7');
  EXPECT_GT(base::leadingReal(huge), 1e300);
  // The view covers only three of the digits, so reading past its end into the rest of the buffer
  // would give a larger number than 777.
  EXPECT_EQ(base::leadingInt(std::string_view(huge).substr(0, 3)), 777);
}

TEST(Text, TrimSplitCase) {
  EXPECT_EQ(base::trim("  a b \r\n"), "a b");
  // Two separators side by side give an empty field rather than being merged.
  EXPECT_EQ(base::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(base::iequals("TORV Stability Application", "torv stability application"));
  EXPECT_FALSE(base::iequals("abc", "abcd"));
}

TEST(Format, PrintfSemanticsAnyLength) {
  EXPECT_EQ(base::cformat("%f", 1.5), "1.500000");
  std::string longText(1000, 'x');
  EXPECT_EQ(base::cformat("<%s>", longText.c_str()).size(), 1002u);
}

}  // namespace
