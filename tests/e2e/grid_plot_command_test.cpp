// `vestrel grid plot`, run as a user runs it, with the DXF read back by an
// independent reader (ezdxf).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

Outcome run(const test::TempDir& dir, const std::string& command) { return test::runCommand(dir, command); }

Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// A summary of the drawing as ezdxf reads it: the audit's error count, then
// per entity type its count and the sorted set of colours, then the groups.
const char* const kSummary = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
kinds = {}
for e in doc.modelspace():
    kinds.setdefault(e.dxftype(), set()).add(e.dxf.color)
for k in sorted(kinds):
    n = len(doc.modelspace().query(k))
    print(k, n, ",".join(str(c) for c in sorted(kinds[k])))
for name, group in doc.groups:
    print("group", name, len(group))
for e in doc.modelspace().query("TEXT"):
    print("text", e.dxf.text)
)PY";

// A 20 x 15 grid of 5 x 5 cells rising from 0 to about 34 across it.
std::string writeGrid(const test::TempDir& dir) {
  test::RecordingFeedback quiet;
  grid::myGrid g;
  g.SetOrigin(1000, 2000, 0);
  g.SetUp(20, 15, 5, 5, 0);
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 15; ++j) g.SetValue(i, j, i + j * 0.9 + std::sin(i * 0.7));
  g.SetTitle("Roof stress");
  const std::string file = dir.file("roof.grd");
  EXPECT_TRUE(g.SaveGrd(file));
  return file;
}

TEST(GridPlotCommand, RegionPlotWithLegendOpensInAnotherReader) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  test::TempDir dir;
  const std::string grd = writeGrid(dir);
  const std::string out = dir.file("map.dxf");
  Outcome r = vestrel(dir, "grid plot " + grd + " -o " + out + " --legend 1120,2000,1130,2075 --group --layer Map");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Hatchs are generated"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TORV Grid Lengend is created!"), std::string::npos) << r.out;
  dir.write("summary.py", kSummary);
  Outcome s = run(dir, "/usr/bin/python3 " + dir.file("summary.py") + " " + out);
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.out.find("errors 0\n"), std::string::npos) << s.out;
  // Ten classes over 0 .. 33: a region and a hatch per class, ten legend
  // boxes, 11 breaks and 10 shares.
  EXPECT_NE(s.out.find("HATCH 20 10,30,40,50,170,174,190,200,210,230\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("TEXT 21 256\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("group Torv_Grid_Group 20\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("group TORV Grid Lengend 31\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("text 0.0000\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("text 33.0000\n"), std::string::npos) << s.out;
}

TEST(GridPlotCommand, IntoAnExistingDrawingAndBadInput) {
  test::TempDir dir;
  const std::string grd = writeGrid(dir);
  const std::string first = dir.file("first.dxf"), second = dir.file("second.dxf");
  ASSERT_EQ(vestrel(dir, "grid plot " + grd + " -o " + first + " --mode 6").status, 0);
  Outcome r = vestrel(dir, "grid plot " + grd + " -o " + second + " --into " + first + " --mode 3 --grey");
  ASSERT_EQ(r.status, 0) << r.err;
  if (haveEzdxf()) {
    dir.write("summary.py", kSummary);
    Outcome s = run(dir, "/usr/bin/python3 " + dir.file("summary.py") + " " + second);
    EXPECT_NE(s.out.find("HATCH "), std::string::npos) << s.out;  // the first plot is still there
    EXPECT_NE(s.out.find("SOLID 96 250,251,252,253,254\n"), std::string::npos) << s.out;  // grey solids
  }

  const std::string before = dir.read("second.dxf");
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--mode 9", 2, "--mode"},
      {"--legend 1,2,3", 2, "--legend: expected x0,y0,x1,y1"},
      {"--legend 1,2,3,x", 2, "--legend: expected x0,y0,x1,y1"},
      {"--legend 0,0,0,5", 1, "--legend: Invalid point pair!"},
      {"--into " + dir.file("missing.dxf"), 1, "missing.dxf"},
      {"--layer 'a<b'", 2, "cannot name a layer"},
  };
  for (const Case& c : cases) {
    Outcome bad = vestrel(dir, "grid plot " + grd + " -o " + second + " " + c.args);
    EXPECT_EQ(bad.status, c.status) << c.args;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << ": " << bad.err;
  }
  EXPECT_EQ(dir.read("second.dxf"), before);  // failed runs leave the output alone
}

}  // namespace
