/*
 * Checks the files a full run writes: the seam result files (.f1, .f2), the off-seam file (.off)
 * and the text report (.out), plus the coded failure when the report cannot be opened. twoByTwo
 * builds a two-seam, two-step input. run() reads it in its own temporary folder, echoes it, runs
 * it, and gathers every output file and feedback message into a RunResult. The tests then compare
 * header lines, row counts, unit scaling and report sections against those strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "model_fixture.h"

namespace {

using test::Inp;

// Two seams, two steps, 10 x 10, off-seam plane of 4 x 3 points between
// the seams, surface effects on.
Inp twoByTwo(int units) {
  Inp inp;
  inp.title = "Two seams, two steps";
  // The last host field is the units integer. 0 gives inches and psi, and 1 makes the written
  // convergence unit "ft" with values divided by 12, as the feet test checks.
  inp.host = base::cformat("0.25, 1000000.0, 3.0, 2, %d", units);
  inp.materials = {"2, 1000.0, 0.01, 200.0, 0.03, 0.25", "6, 500.0, 200.0, 2.0, 0, 0"};
  inp.grid = "2.0, 10, 10, 1.1";
  inp.seams = {"100.0, 200.0, -120.0, 2.0", "100.0, 200.0, -90.0, 1.5"};
  inp.control = "1.5, 1e-8, 20000, 1, 2, 1, 1, 0";
  inp.boundary = "1, 0, 0, 1";
  // The 12 here is the off-seam point count, 4 x 3, which reappears in the .off header and sets
  // the rows per step.
  inp.offSeam = "12, 5.0, 4, 3, 100.0, 200.0, -105.0";
  // A block coded '1' where x <= last and y <= 6, and 'A' elsewhere. panel(3) is the step 1 panel
  // and panel(6) the wider step 2 panel.
  auto panel = [](int last) {
    return test::codeBlock(10, 10, [last](int x, int y) { return x <= last && y <= 6 ? '1' : 'A'; });
  };
  inp.codeBlocks = {panel(3), test::uniformBlock(10, 10, 'A'), panel(6),
                    test::codeBlock(10, 10, [](int x, int) { return x == 10 ? 'B' : 'A'; })};
  return inp;
}

// rc stays -1 when reading or echoing fails. Otherwise it is 0 for a successful run and 1 for a
// failed one.
struct RunResult {
  int rc = -1;
  std::string out, f1, f2, off;
  std::vector<std::string> messages;
};

// Each call owns its TempDir, so two runs in one test, as in the feet test, never share output
// files.
RunResult run(const Inp& inp) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  RunResult r;
  // The && short-circuits, so the echo is written only for a model that was read.
  if (test::readModel(m, dir, "model", inp.text(), fb) != 0 || !m->PrintInputEcho()) return r;
  r.rc = m->RunModel() ? 0 : 1;
  r.out = dir.read("model.out");
  r.f1 = dir.read("model.f1");
  r.f2 = dir.read("model.f2");
  r.off = dir.read("model.off");
  r.messages = fb.messages;
  return r;
}

TEST(ModelOutput, SeamAndOffSeamFilesHoldEveryStep) {
  const RunResult r = run(twoByTwo(0));
  ASSERT_EQ(r.rc, 0) << (r.messages.empty() ? "" : r.messages[0]);
  const auto f1 = test::lines(r.f1), off = test::lines(r.off);
  // 203 rows are 3 header lines plus 2 steps x 100 elements of the 10 x 10 mesh.
  ASSERT_EQ(f1.size(), 203u);
  // The header holds the step count 2, 100 elements, element width 2, the 10 x 10 mesh and the
  // seam origin 100, 200.
  EXPECT_EQ(f1[0], "  2,     100,            2,  10,  10,          100,          200");
  EXPECT_EQ(f1[1] + "\n",
            base::cformat("%3d,Seam Convergence         ,Total Vertical Stress    ,Surface Effect Stress    "
                          ",Multiple Seam Stress     ,Overburden Stress        \n",
                          5));
  EXPECT_EQ(f1[2], base::cformat("%3d,%25s,%25s,%25s,%25s,%25s", 5, "in", "psi", "psi", "psi", "psi"));
  EXPECT_EQ(base::split(f1[3], ',').size(), 5u);
  EXPECT_EQ(test::lines(r.f2).size(), 203u);
  // 3 header lines plus 2 steps x 12 off-seam points, so row 3 is step 1's first point and row 15
  // is step 2's first point.
  ASSERT_EQ(off.size(), 3u + 2 * 12);
  EXPECT_EQ(off[0], "  2,      12,            5,   4,   3,          100,          200");
  EXPECT_EQ(off[1], "  1,Off-seam Displacment");
  EXPECT_EQ(off[2], "  1,in");
  // The step 2 panel is wider than step 1's: the off-seam plane between
  // the seams moves more.
  EXPECT_GT(std::fabs(std::stod(off[3 + 12])), std::fabs(std::stod(off[3])));
}

TEST(ModelOutput, FeetScaleTheWrittenConvergenceOnly) {
  const RunResult inches = run(twoByTwo(0)), feet = run(twoByTwo(1));
  ASSERT_EQ(inches.rc, 0);
  ASSERT_EQ(feet.rc, 0);
  const auto a = test::lines(inches.f1), b = test::lines(feet.f1);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(test::lines(feet.f1)[2],
            base::cformat("%3d,%25s,%25s,%25s,%25s,%25s", 5, "ft", "psi", "psi", "psi", "psi"));
  // Both steps: step 2 starts from the unscaled convergence of step 1.
  for (std::size_t row : {3u, 50u, 103u, 180u}) {
    const auto fa = base::split(a[row], ','), fb = base::split(b[row], ',');
    // Example: 0.12 in must read 0.01 ft. The tolerance is relative, 1e-4 of the inch value, and
    // the 1e-12 term lets a zero convergence pass.
    EXPECT_NEAR(std::stod(fb[0]), std::stod(fa[0]) / 12, 1e-4 * std::fabs(std::stod(fa[0])) + 1e-12) << row;
    // Columns 1 to 4 are stresses in psi and must match byte for byte.
    for (int col = 1; col < 5; ++col) EXPECT_EQ(fa[col], fb[col]) << row;
  }
}

TEST(ModelOutput, ReportEchoesTheInputAndProfilesEachStep) {
  const RunResult r = run(twoByTwo(0));
  ASSERT_EQ(r.rc, 0);
  const std::string head =
      "Two seams, two steps\n"
      "  IN THE FOLLOWING X,Y,Z REFER TO GLOBAL AXES OR COORDINATES\n"
      "  AND X1,X2,X3 OR 1,2,3 REFER TO LOCAL AXES OR COORDINATES\n\n"
      "  ROCK MASS PROPERTIES\n\n"
      "  POISSONS RATIO        - 0.250000\n"
      "  MODULUS OF ELASTICITY - 1000000.000000\n"
      "  LAYER THICKNESS       - 3.000000\n"
      "  NO. OF SEAMS          - 2\n"
      "  NO. OF MATERIALS      - 2\n"
      "  SYSTEM OF UNITS       - 0\n\n"
      "  The units system integer is: - 0\n"
      "  This means that the parameter values were input to the pre-processor in: \n"
      "  - inches and psi,\n  and are listed in this output as consistent units of: \n"
      "  - inches and psi. \n\n"
      "  IN_SEAM MATERIAL PROPERTIES\n\n"
      "  Material Number     - 1\n"
      "  Strain Softening Coal\n"
      "  Peak Stress         -         1000\n"
      "  Peak Strain         -         0.01\n";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  for (const char* line :
       {"  Linear Elastic Gob\n  Elastic Modulus     -          500\n  Shear Modulus       -          200\n"
        "  Gob Height Factor   -            2\n\n",
        "       1      100.00      200.00     -120.00        2.00\n",
        "  TOTAL NO. OF OFF_SEAM BLOCKS         -- 12\n\n", "     FINE MESH, STEP = 2, SEAM = 1\n\nAAAAAAAAAA\n",
        "Profile Information for Step 2\n\nFor Seam #1 --\n",
        "|  Detail | Solution|   SOR   |   SOR   | Surface |InterSeam|  Total  |\n",
        "Final Cumulative Profile Information for all Steps and Seams.\n",
        "Total Time for Off-Seam Displacement Calculations was ", "Time for Off-Seam Disp. Calc. for Step 2 was "})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  // The cumulative table counts every solution of both steps and seams:
  // its loops equal the "Entering SOR" lines.
  const std::size_t fin = r.out.find("Final Cumulative");
  const auto rows = test::lines(r.out.substr(fin));
  ASSERT_GE(rows.size(), 11u);
  EXPECT_EQ(std::stoi(rows[10]), test::countOf(r.out, "Entering SOR - "));
}

TEST(ModelOutput, AReportThatCannotBeCreatedIsPI1) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  Inp inp;
  inp.codeBlocks = {test::uniformBlock(10, 10, 'A')};
  ASSERT_EQ(test::readModel(m, dir, "held", inp.text(), fb), 0);
  std::filesystem::create_directory(dir.file("held.out"));  // a folder where the report goes
  // The echo opens model.out as "held.out", which is a folder, so it returns failure number 1 with
  // code PI1.
  const model::RunResult echo = m->PrintInputEcho();
  EXPECT_EQ(echo.number, 1);
  EXPECT_EQ(echo.code, "PI1");
  // The coded message, then the file and why it could not be written.
  ASSERT_GE(fb.messages.size(), 2u);
  EXPECT_EQ(fb.messages[fb.messages.size() - 2], "Error in Opening Output File - PI1\n");
  EXPECT_NE(fb.messages.back().find("held.out: it is a folder"), std::string::npos) << fb.messages.back();
}

}  // namespace
