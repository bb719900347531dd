#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "model/influence.h"
#include "model_fixture.h"

namespace {

using test::Inp;

// One seam of 10 x 10 elements of width 1, 100 deep under a density of 1
// (pre-mining stress 100), lambda 1, host modulus 1e6.
Inp oneSeam(char code, const std::string& boundary = "1, 1, 1, 1") {
  Inp inp;
  inp.boundary = boundary;
  inp.codeBlocks = {test::uniformBlock(10, 10, code)};
  return inp;
}

// Reads the model and prepares step 1 as the run does before its first sweep.
void prepare(test::Loaded& m, const test::TempDir& dir, const Inp& inp, test::RecordingEngineFeedback& fb) {
  ASSERT_EQ(test::readModel(m, dir, "solve", inp.text(), fb), 0);
  ASSERT_EQ(m->InitializeModel(), 0);
  ASSERT_EQ(m->ReadStepCodes(1), 0);
}

// Column `col` (0-based) of step `step`'s value at element (x, y) of a result file.
double resultValue(const std::string& file, int ny, int step, int x, int y, int col, int points) {
  const auto rows = test::lines(file);
  const std::size_t at = 3 + static_cast<std::size_t>((step - 1) * points + (x - 1) * ny + (y - 1));
  EXPECT_LT(at, rows.size());
  if (at >= rows.size()) return NAN;
  const auto fields = base::split(rows[at], ',');
  return std::stod(fields.at(static_cast<std::size_t>(col)));
}

TEST(SolveSeamSOR, UniformCoalCarriesThePreMiningStress) {
  // With symmetry on every side nothing varies along the seam: the coal
  // closes until its stress equals the overburden, u = p h / E = 100 / 1000.
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  prepare(m, dir, oneSeam('A'), fb);
  const int sweeps = m->SolveSeamSOR(1);
  ASSERT_GT(sweeps, 0);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) {
      ASSERT_NEAR(m->disp_[1](x, y), 0.1, 1e-9);
      ASSERT_NEAR(m->total_[1](x, y), 100.0, 1e-6);
    }
}

TEST(SolveSeamSOR, OpenStripBetweenRigidSidesSagsAsAParabola) {
  // Mined out everywhere, rigid east and west, symmetric north and south:
  // u(x-1) - 2u(x) + u(x+1) = -(2 / (lambda E)) w^2 p, u(0) = u(11) = 0,
  // solved exactly by u(x) = 1e-4 x (11 - x).
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  prepare(m, dir, oneSeam('1', "1, 0, 1, 0"), fb);
  ASSERT_GT(m->SolveSeamSOR(1), 0);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; y += 3) EXPECT_NEAR(m->disp_[1](x, y), 1e-4 * x * (11 - x), 1e-6 * 3e-3) << x;
  EXPECT_EQ(m->disp_[1](0, 5), 0.0);
  EXPECT_EQ(m->disp_[1](11, 5), 0.0);
}

TEST(SolveSeamSOR, IterationLimitFailsTheRun) {
  Inp inp = oneSeam('1', "1, 0, 1, 0");
  inp.control = "1.5, 1e-12, 100, 1, 1, 0, 0, 0";
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  EXPECT_EQ(test::runModel(m, dir, "limit", inp.text(), fb), 1);
  EXPECT_EQ(fb.messages, (std::vector<std::string>{"Maximum Number of Iterations Reached - SOR1"}));
  EXPECT_EQ(fb.created, 1);
  EXPECT_EQ(fb.destroyed, 1);
  EXPECT_TRUE(m->disp_.empty());
}

TEST(SolveSeamSOR, DivergingRelaxationFailsInsteadOfConverging) {
  // The reader refuses such a factor; an input built in code still meets
  // the solver's own guard.
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  auto in = model::ReadInputFile(dir.write("solve.inp", oneSeam('1', "1, 0, 1, 0").text()), dir.path());
  ASSERT_TRUE(in);
  in->omega = 2.5f;
  in->criterion = 1e-6f;
  in->maxIterations = 100000;
  model::CModelDat m(*in);
  m.SetInputTitle("solve");
  m.SetWorkingFolder(dir.path());
  m.SetFeedback(&fb);
  ASSERT_EQ(m.InitializeModel(), 0);
  ASSERT_EQ(m.ReadStepCodes(1), 0);
  EXPECT_EQ(m.SolveSeamSOR(1), -1);
  ASSERT_EQ(fb.messages.size(), 1u);
  EXPECT_NE(fb.messages[0].find("- SOR2"), std::string::npos) << fb.messages[0];
}

TEST(RunModel, OneSeamWithoutSurfaceSolvesOncePerLevel) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "single", oneSeam('A').text(), fb), 0);
  const std::string out = dir.read("single.out");
  EXPECT_EQ(test::countOf(out, "Entering SOR - Step 1, Seam 1, Level "), 5);
  for (int level = 0; level <= 3; ++level)
    EXPECT_EQ(test::countOf(out, base::cformat("Entering SOR - Step 1, Seam 1, Level %d\n\n", level)),
              level == 3 ? 2 : 1);
  EXPECT_EQ(test::countOf(out, "Interseam"), 0);
  EXPECT_EQ(test::countOf(out, "Mirror"), 0);
  EXPECT_NE(out.find("Reading in material codes for Step 1, Seam 1\n\n"), std::string::npos);
  EXPECT_NE(out.find("Total program running time was "), std::string::npos);
  EXPECT_TRUE(fb.messages.empty());
}

// Two seams 30 apart, a panel mined in the lower one across the middle of
// the mesh (symmetric about x = 10.5), surface effects on.
Inp twoSeamPanel() {
  Inp inp;
  inp.host = "0.0, 1000000.0, 3.4641016, 2, 0";
  inp.materials = {"1, 100000.0, 0, 0, 0, 0"};  // a tenth of the host's stiffness
  inp.grid = "1.0, 20, 10, 1.0";
  inp.seams = {"0, 0, -100, 1.0", "0, 0, -70, 1.0"};
  inp.control = "1.6, 1e-9, 20000, 1, 1, 1, 0, 0";
  inp.boundary = "1, 1, 1, 1";
  inp.codeBlocks = {test::codeBlock(20, 10, [](int x, int) { return x >= 8 && x <= 13 ? '1' : 'A'; }),
                    test::uniformBlock(20, 10, 'A')};
  return inp;
}

TEST(RunModel, MinedPanelLoadsItsRibsAndRelievesTheSeamAbove) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "panel", twoSeamPanel().text(), fb), 0)
      << (fb.messages.empty() ? "" : fb.messages[0]);
  const std::string f1 = dir.read("panel.f1"), f2 = dir.read("panel.f2");
  auto v1 = [&](int x, int col) { return resultValue(f1, 10, 1, x, 5, col, 200); };
  auto v2 = [&](int x, int col) { return resultValue(f2, 10, 1, x, 5, col, 200); };
  // The panel closes most at its centre; the open elements carry nothing.
  EXPECT_GT(v1(10, 0), v1(8, 0));
  EXPECT_EQ(v1(10, 1), 0.0);
  // The rib next to the panel carries more than the pre-mining stress.
  EXPECT_GT(v1(7, 1), 100.0 * 1.05);
  // Right above the panel the upper seam is relieved by the lower one.
  EXPECT_LT(v2(10, 3), 0.0);
  // Layout symmetric about the panel's centre line: so are the results
  // (to the solution's convergence).
  for (int x = 1; x <= 10; ++x)
    for (int col = 0; col < 5; ++col) {
      const double a = v1(x, col), b = v1(21 - x, col);
      EXPECT_NEAR(a, b, 1e-4 * std::max(1.0, std::fabs(a))) << x << " col " << col;
    }
  const std::string out = dir.read("panel.out");
  EXPECT_NE(out.find("Calculating Interseam Stresses - Step 1, Seam 1 on Seam 2, Level 3\n\n"), std::string::npos);
  EXPECT_NE(out.find("Calculating Mirror-Image Stresses - Step 1, Seam 2 on Seam 2, Level 0\n\n"), std::string::npos);
}

TEST(RunModel, FastAndReferenceInfluenceGiveTheSameResults) {
  std::string files[2];
  for (int i = 0; i < 2; ++i) {
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    test::Loaded m;
    ASSERT_EQ(test::readModel(m, dir, "same", twoSeamPanel().text(), fb), 0);
    m->SetInfluenceMethod(i == 0 ? model::InfluenceMethod::Fast : model::InfluenceMethod::Reference);
    ASSERT_TRUE(m->PrintInputEcho());
    ASSERT_TRUE(m->RunModel());
    files[i] = dir.read("same.f2");
  }
  // Written with five significant digits: the rounding of the two sums
  // never shows.
  EXPECT_EQ(files[0], files[1]);
}

TEST(RunModel, SameBytesOnEveryThreadCountAndTheCountIsReported) {
  std::string files[3];
  const int counts[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    model::setEngineThreads(counts[i]);
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    test::Loaded m;
    ASSERT_EQ(test::runModel(m, dir, "threads", twoSeamPanel().text(), fb), 0);
    files[i] = dir.read("threads.f1") + dir.read("threads.f2");
    EXPECT_NE(dir.read("threads.out").find(base::cformat("Running on %i threads\n\n", counts[i])), std::string::npos);
  }
  model::setEngineThreads(0);
  EXPECT_GE(model::engineThreads(), 1);
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

TEST(RunModel, CancelDuringTheInterseamStressEndsTheRunThere) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  fb.cancelOnText = [](const std::string& t) { return t.rfind("Calculating Multi-Seam Stresses", 0) == 0; };
  test::Loaded m;
  EXPECT_EQ(test::runModel(m, dir, "cancel", twoSeamPanel().text(), fb), 1);
  const auto rows = test::lines(dir.read("cancel.out"));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], "Calculating Interseam Stresses - Step 1, Seam 1 on Seam 2, Level 3");
  EXPECT_EQ(m->cancel, 1);
  EXPECT_EQ(fb.destroyed, 1);
}

TEST(RunModel, InvalidCodeInALaterStepFailsTheRun) {
  Inp inp = oneSeam('A');
  inp.control = "1.5, 1e-12, 20000, 1, 2, 0, 0, 0";
  inp.codeBlocks.push_back(test::codeBlock(10, 10, [](int x, int y) { return x == 2 && y == 9 ? '0' : 'A'; }));
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::readModel(m, dir, "bad", inp.text(), fb), 0);
  ASSERT_TRUE(m->PrintInputEcho());
  const model::RunResult run = m->RunModel();
  EXPECT_EQ(run.status, model::RunResult::Status::Failed);
  EXPECT_EQ(fb.messages, (std::vector<std::string>{"Material Code Out of Range in Element Stress Routine - ES1\n"}));
  EXPECT_EQ(fb.consoleLines.back(), "i = 2, j = 9, integer code = 26\n");
  // Step 1 is kept, and the file's header says it holds one step.
  const auto rows = test::lines(dir.read("bad.f1"));
  ASSERT_EQ(rows.size(), 103u);
  EXPECT_EQ(rows[0].substr(0, 4), "  1,");
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.f1.part")));
  EXPECT_EQ(run.note,
            "Results of the completed steps were kept: bad.f1 (1 of 2 steps); each file's header gives the steps it "
            "holds");
}

TEST(RunModel, FailureBeforeAnyStepLeavesThePreviousResults) {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "keep", oneSeam('A').text(), fb), 0);
  const std::string before = dir.read("keep.f1");
  Inp bad = oneSeam('A');
  bad.codeBlocks = {test::codeBlock(10, 10, [](int x, int y) { return x == 5 && y == 5 ? '0' : 'A'; })};
  model::RunResult run;
  ASSERT_EQ(test::readModel(m, dir, "keep", bad.text(), fb), 0);
  ASSERT_TRUE(m->PrintInputEcho());
  run = m->RunModel();
  EXPECT_EQ(run.status, model::RunResult::Status::Failed);
  EXPECT_EQ(run.code, "ES1");
  EXPECT_EQ(run.note, "No step was completed: the previous result files were left unchanged");
  EXPECT_EQ(dir.read("keep.f1"), before);
}

TEST(RunModel, ClosedElementIsNamedOncePerStepThenCounted) {
  // An open strip 0.1 high under a pre-mining stress of 10000: the roof
  // meets the floor in the middle of the strip (it would sag 0.3 there),
  // and the contact law takes over there, sweep after sweep, until the
  // sweep limit.
  Inp inp = oneSeam('1', "1, 0, 1, 0");
  inp.grid = "1.0, 10, 10, 100.0";
  inp.seams = {"0, 0, -100, 0.1"};
  inp.control = "1.5, 1e-9, 300, 1, 1, 0, 0, 0";
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "contact", inp.text(), fb), 1);
  EXPECT_EQ(fb.messages, (std::vector<std::string>{"Maximum Number of Iterations Reached - SOR1"}));
  int named = 0;
  std::set<std::string> where;
  for (std::size_t i = 0; i + 1 < fb.consoleLines.size(); ++i)
    if (fb.consoleLines[i] == "Material Strain Greater Than 1 in Element Stress Routine - ES1a\n") {
      ++named;
      where.insert(fb.consoleLines[i + 1]);
    }
  EXPECT_GT(named, 0);
  EXPECT_EQ(where.size(), static_cast<std::size_t>(named));  // each element once
  EXPECT_EQ(fb.consoleLines.back(), base::cformat("%i elements closed - Step 1, Seam 1\n", named));
}

// A topographic grid file as the grid tools write it: header, title line,
// units line, one height per cell (x outer).
std::string topFile(int nx, int ny, double width, double x0, double y0, double datum,
                    const std::function<double(int, int)>& height) {
  std::string out =
      base::cformat("1,%d,%f,%d,%d,%f,%f,%f\n1,Overburden Depth\n2,m\n", nx * ny, width, nx, ny, x0, y0, datum);
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) out += base::cformat("%f\n", height(x, y));
  return out;
}

TEST(TopographicStress, FlatSurfaceAtTheDatumGivesTheDatumDepthStress) {
  Inp inp = oneSeam('A');
  inp.control = "1.5, 1e-12, 20000, 1, 1, 0, 0, 1";
  test::TempDir dir;
  dir.write("topo.top", topFile(6, 6, 3.0, -4, -4, 120.0, [](int, int) { return 120.0; }));
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "topo", inp.text(), fb), 0);
  const std::string f1 = dir.read("topo.f1");
  for (int x : {1, 5, 10}) EXPECT_EQ(resultValue(f1, 10, 1, x, 3, 4, 100), 120.0);
  const std::string out = dir.read("topo.out");
  EXPECT_NE(out.find("  DISTANCE ABOVE SEAM 1 OF TOPOGRAPHIC DATUM -- 120.000000\n"), std::string::npos);
  EXPECT_NE(out.find("Topographic SOR took "), std::string::npos);
  EXPECT_NE(out.find("Total Time for Topographic Stress Calculations was "), std::string::npos);
}

TEST(TopographicStress, HillRaisesTheStressUnderIt) {
  Inp inp = oneSeam('A');
  inp.control = "1.5, 1e-9, 20000, 1, 1, 0, 0, 1";
  test::TempDir dir;
  // A 4 x 4 hill 30 above the datum over the seam's middle (cells of 1).
  dir.write("hill.top", topFile(10, 10, 1.0, 0, 0, 100.0,
                                [](int x, int y) { return x >= 4 && x <= 7 && y >= 4 && y <= 7 ? 130.0 : 100.0; }));
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  ASSERT_EQ(test::runModel(m, dir, "hill", inp.text(), fb), 0);
  const std::string f1 = dir.read("hill.f1");
  const double centre = resultValue(f1, 10, 1, 5, 5, 4, 100), corner = resultValue(f1, 10, 1, 1, 1, 4, 100);
  EXPECT_GT(centre, 100.0);
  EXPECT_GT(centre, corner);
}

TEST(TopographicStress, BadOrHugeGridFileFailsTheRun) {
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"header short", "1,4,1.0,2,2\n", "Error Reading the Topographic Header Line - RTI2a\n"},
      {"counts disagree", "1,5,1.0,2,2,0,0,10\nt\nu\n1\n2\n3\n4\n",
       "Inconsistent Data in the Topographic Header Line - RTI2b\n"},
      {"values short", "1,4,1.0,2,2,0,0,10\nt\nu\n1\n2\n3\n", "Error reading the Topographic Grid Stress - RTI3\n"},
      {"huge grid", "1,2000000000,1.0,50000,40000,0,0,10\nt\nu\n1\n",
       "Error reading the Topographic Grid Stress - RTI3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Inp inp = oneSeam('A');
    inp.control = "1.5, 1e-12, 20000, 1, 1, 0, 0, 1";
    test::TempDir dir;
    dir.write("bad.top", c.text);
    test::RecordingEngineFeedback fb;
    test::Loaded m;
    EXPECT_EQ(test::runModel(m, dir, "bad", inp.text(), fb), 1);
    EXPECT_EQ(fb.messages, (std::vector<std::string>{c.message}));
  }
  Inp inp = oneSeam('A');
  inp.control = "1.5, 1e-12, 20000, 1, 1, 0, 0, 1";
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  test::Loaded m;
  EXPECT_EQ(test::runModel(m, dir, "none", inp.text(), fb), 1);
  EXPECT_EQ(fb.messages, (std::vector<std::string>{"Error in Opening Topographic Input File - RTI1a\n"}));
}

}  // namespace
