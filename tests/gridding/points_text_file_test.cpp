/*
 * Tests the text reader for survey samples. parseSampleLine turns one line into x, y, z or
 * nothing. readSampleFile applies it to each line of a file and appends what it reads to the
 * caller's list. When given a report, it also records header, non-number and other skipped lines
 * by number, and sampleFileNotes turns that report into user messages. A file that cannot be
 * opened makes the read return false, with the errno value left in the out parameter.
 */
#include "gridding/points_text_file.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace gridding {
namespace {

// A comma anywhere makes commas the separator; otherwise runs of blanks and tabs separate fields,
// and a trailing carriage return is dropped. Exactly three numbers, or three numbers and a
// non-number fourth field (even an empty one), make a sample. Text, nan and inf never do.
TEST(SampleLine, LineRules) {
  const struct {
    const char* line;
    std::optional<geom::Point3d> sample;
  } cases[] = {
      {"100,200,5", geom::Point3d{100, 200, 5}},
      {"100  200 5", geom::Point3d{100, 200, 5}},
      {"   100     200   5   ", geom::Point3d{100, 200, 5}},
      {"100, 200,  5", geom::Point3d{100, 200, 5}},
      {"100,200,5\r", geom::Point3d{100, 200, 5}},
      {"-1.5e2 2.25 -3", geom::Point3d{-150, 2.25, -3}},
      {"x,y,z", std::nullopt},  // text is never read as a zero
      {"100,200", std::nullopt},
      {"100 200 5 6", std::nullopt},  // four numbers are not x, y, z and a name
      {"100,200,5,BH-12", geom::Point3d{100, 200, 5}},
      {"100 200 5 BH12", geom::Point3d{100, 200, 5}},
      {"100,200,5,", geom::Point3d{100, 200, 5}},  // an empty name
      {"100,2oo,5", std::nullopt},
      {"1 2,3", std::nullopt},  // a comma anywhere makes it the separator
      {"1\t2\t3", geom::Point3d{1, 2, 3}},  // tabs separate fields like blanks
      {" 1\t 2 \t\t3\t", geom::Point3d{1, 2, 3}},
      {"", std::nullopt},
      {"nan,1,2", std::nullopt},
      {"1,2,inf", std::nullopt},
  };
  // Quoting the line shows leading and trailing blanks in a failure message.
  for (const auto& c : cases) EXPECT_EQ(parseSampleLine(c.line), c.sample) << '"' << c.line << '"';
}

TEST(SampleFile, ReadsEveryLineInOrderAndReportsWhyItCannotOpen) {
  test::TempDir dir;
  const std::string f = dir.write("pts.txt", "# holes\n1,2,3\n4 5 6\n\n7,8\n9  10  11\n");
  // The list starts with one entry to show that the reader appends rather than replaces, and error
  // starts at 99 to show that success sets it to 0.
  SampleList s{{-1, -1, -1}};
  unsigned error = 99;
  ASSERT_TRUE(readSampleFile(f, s, error));
  EXPECT_EQ(error, 0u);
  // The comment line, the blank line and the two-field "7,8" yield nothing.
  EXPECT_EQ(s, (SampleList{{-1, -1, -1}, {1, 2, 3}, {4, 5, 6}, {9, 10, 11}}));

  // A sample that is not finite is never read: its line is reported by number.
  for (const char* bad : {"1,2,nan", "inf 2 3", "1,1e309,3", "1,2,-1e400"}) {
    s.clear();
    SampleFileReport report;
    // 1e309 and -1e400 overflow a double, so they are rejected like nan and inf. The bad text sits
    // on the file's third line, after the header and "1,2,3", which is the number reported.
    EXPECT_TRUE(readSampleFile(dir.write("bad.txt", std::string("x,y,z\n1,2,3\n") + bad + "\n4,5,6\n"), s, error, &report))
        << bad;
    EXPECT_EQ(s, (SampleList{{1, 2, 3}, {4, 5, 6}})) << bad;
    EXPECT_EQ(report.notNumberLines, std::vector<int>{3}) << bad;
  }

  s.clear();
  // A missing path gives ENOENT and a folder gives EISDIR; both return false and append nothing.
  EXPECT_FALSE(readSampleFile(dir.file("missing.txt"), s, error));
  EXPECT_EQ(error, static_cast<unsigned>(ENOENT));
  EXPECT_FALSE(readSampleFile(dir.folder("holes"), s, error)) << "a folder is not a file of points";
  EXPECT_EQ(error, static_cast<unsigned>(EISDIR));
  EXPECT_TRUE(s.empty());
}

TEST(SampleFile, HeadersNamesAndBadLinesAreSkippedAndReported) {
  test::TempDir dir;
  const std::string f = dir.write("holes.txt",
                                  "X,Y,Z,Name\n"        // 1: header
                                  "1,2,3,BH1\n"         // 2
                                  "4,5,six,BH2\n"       // 3: not a number
                                  "7\t8\t9\n"            // 4
                                  "1,2,3,4\n"           // 5: four numbers
                                  "x,y,z\n"             // 6: text, not first: not a number
                                  "10 11\n"             // 7: two fields
                                  "a b c\nd e f\ng h i\nj k l\n");  // 8-11
  SampleList s;
  unsigned error = 0;
  SampleFileReport report;
  ASSERT_TRUE(readSampleFile(f, s, error, &report));
  EXPECT_EQ(s, (SampleList{{1, 2, 3}, {7, 8, 9}}));
  EXPECT_EQ(report.headerLine, 1);
  EXPECT_EQ(report.notNumberLines, (std::vector<int>{3, 6, 8, 9, 10, 11}));
  EXPECT_EQ(report.otherSkipped, 2);
  // With a limit of 3, the first three non-number lines are named and the other three are summed.
  // The total of 8 is the six non-number lines plus the two others; the header is not counted.
  EXPECT_EQ(sampleFileNotes("holes.txt", report, 3),
            "\nLine 1 of holes.txt is a header line; skipped."
            "\nLine 3 of holes.txt: x, y or z is not a number; the line is skipped."
            "\nLine 6 of holes.txt: x, y or z is not a number; the line is skipped."
            "\nLine 8 of holes.txt: x, y or z is not a number; the line is skipped."
            "\n... and 3 more lines whose x, y or z is not a number."
            "\n2 lines of holes.txt are not x, y, z (or x, y, z and a name); skipped."
            "\n8 lines skipped in all.");
  EXPECT_EQ(sampleFileNotes("holes.txt", SampleFileReport{}), "");

  // A header in blanks: "x y z" is skipped, not a point at (0, 0, 0).
  s.clear();
  // The report is reused here, and skipped() falling to 0 shows that the read resets it; the
  // header again does not count as skipped.
  ASSERT_TRUE(readSampleFile(dir.write("b.txt", "x y z\n1 2 3\n"), s, error, &report));
  EXPECT_EQ(s, (SampleList{{1, 2, 3}}));
  EXPECT_EQ(report.headerLine, 1);
  EXPECT_EQ(report.skipped(), 0);
}

}  // namespace
}  // namespace gridding
