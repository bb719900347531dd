#include "gridding/points_text_file.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace gridding {
namespace {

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
      {"x,y,z", geom::Point3d{0, 0, 0}},   // a header line reads as zeros
      {"100,200", std::nullopt},
      {"100 200 5 6", std::nullopt},
      {"100,200,5,", std::nullopt},
      {"1 2,3", std::nullopt},  // a comma anywhere makes it the separator
      {"1\t2\t3", std::nullopt},  // tabs do not separate fields
      {"", std::nullopt},
      {"nan,1,2", std::nullopt},
      {"1,2,inf", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseSampleLine(c.line), c.sample) << '"' << c.line << '"';
}

TEST(SampleFile, ReadsEveryLineInOrderAndReportsWhyItCannotOpen) {
  test::TempDir dir;
  const std::string f = dir.write("pts.txt", "# holes\n1,2,3\n4 5 6\n\n7,8\n9  10  11\n");
  SampleList s{{-1, -1, -1}};
  unsigned error = 99;
  ASSERT_TRUE(readSampleFile(f, s, error));
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(s, (SampleList{{-1, -1, -1}, {1, 2, 3}, {4, 5, 6}, {9, 10, 11}}));

  // A sample that is not finite refuses the file and names its line.
  for (const char* bad : {"1,2,nan", "inf 2 3", "1,1e309,3", "1,2,-1e400"}) {
    s.clear();
    size_t line = 0;
    EXPECT_FALSE(readSampleFile(dir.write("bad.txt", std::string("x,y,z\n1,2,3\n") + bad + "\n4,5,6\n"), s, error, &line))
        << bad;
    EXPECT_EQ(error, static_cast<unsigned>(EDOM)) << bad;
    EXPECT_EQ(line, 3u) << bad;
  }

  s.clear();
  EXPECT_FALSE(readSampleFile(dir.file("missing.txt"), s, error));
  EXPECT_EQ(error, static_cast<unsigned>(ENOENT));
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace gridding
