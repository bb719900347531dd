/*
 * Tests the overburden topographic model. ReadTopoInput must refuse each malformed line with its
 * coded message and number, and read heights back exactly. RunTopoModel's seam stresses are
 * checked under flat, hilly and symmetric surfaces, multigrid is compared against a long
 * over-relaxation run, and cancellation and the sweep-limit failure are exercised.
 * WriteTopoStress's node layout is also checked. readTopo turns a Tmp input into a CTopoModelDat
 * wired to a feedback object; TopoRun then echoes and runs it, in that order, and exposes
 * seamStress for the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/topo_model_dat.h"
#include "model_fixture.h"
#include "topo_input.h"

namespace {

using test::Tmp;

// Reads `tmp` written into `dir`; `m` holds the model once the reader
// accepted it. A refusal's message goes to `fb`, as the command shows it.
int readTopo(std::unique_ptr<model::CTopoModelDat>& m, const test::TempDir& dir, const Tmp& tmp,
             model::EngineFeedback& fb) {
  model::ReadResult<model::TopoInput> in = model::ReadTopoInput(dir.write("model.tmp", tmp.text()), &fb);
  if (!in) {
    // Only a non-empty message is forwarded, so a refusal leaves exactly the reader's one message
    // in fb.
    if (!in.error().message.empty()) fb.message(in.error().message);
    // In every case shown, the returned number is the digit of the message code: RI5b gives 5,
    // RTI3 gives 3 and RI1a gives 1.
    return in.error().number;
  }
  // m is set only on success; after a refusal it stays null, which the case loop checks.
  m = std::make_unique<model::CTopoModelDat>(std::move(*in));
  m->SetFeedback(&fb);
  return 0;
}

TEST(ReadTopoInput, ChecksEveryLine) {
  const struct {
    const char* name;
    std::function<void(Tmp&)> change;
    const char* message;
    int rc;
  } cases[] = {
      {"host short", [](Tmp& t) { t.host = "0.0,1000000.0,3.4"; }, "Error reading the host properties - RI2a\n", 2},
      {"unit 4", [](Tmp& t) { t.host = "0.0,1000000.0,3.4641016,4"; },
       "Can Only Specify a Unit Number up to 4 - RI2c\n", 2},
      {"25 x 30", [](Tmp& t) { t.grid = "10.0,25,30,1.0"; }, "Fine mesh size must be divisible by 10 - RI5b\n", 5},
      {"0 x 10", [](Tmp& t) { t.grid = "10.0,0,10,1.0"; }, "The number of X elements must be non-zero - RI5d\n", 5},
      {"zero width", [](Tmp& t) { t.grid = "0.0,10,10,1.0"; }, "Element width must be non-zero - RI5c\n", 5},
      {"origin short", [](Tmp& t) { t.origin = "0.0"; }, "Error reading the seam coordinate information - RI6\n", 6},
      {"control short", [](Tmp& t) { t.control = "1.5,1e-10"; },
       "Error reading the program control parameters - RI7a\n", 7},
      {"topo line short", [](Tmp& t) { t.topo = "10.0,12,12,-10.0"; },
       "Error Reading the Topographic Header Line - RTI2a\n", 2},
      {"datum at the seam", [](Tmp& t) { t.topo = "10.0,12,12,-10.0,-10.0,0.0"; },
       "The Topographic Datum Must Lie Above the Seam - RTI2c\n", 2},
      {"heights short", [](Tmp& t) { t.cells = 143; }, "Error reading the Topographic Grid Stress - RTI3\n", 3},
      // Values that cannot mean anything are refused before any work.
      {"inf modulus", [](Tmp& t) { t.host = "0.0,inf,3.4641016,2"; },
       "The Host Properties must be Finite Numbers - RI2e\n", 2},
      {"nan density", [](Tmp& t) { t.grid = "10.0,10,10,nan"; },
       "The Element Width and Overburden Density must be Finite Numbers - RI5f\n", 5},
      {"nan origin", [](Tmp& t) { t.origin = "nan,0.0"; },
       "The Coordinates of the Seam Origin must be Finite Numbers - RI6d\n", 6},
      {"omega 2.5", [](Tmp& t) { t.control = "2.5,1e-10,20000"; },
       "The Over-Relaxation Factor must be Between 0 and 2 - RI7d\n", 7},
      {"inf criterion", [](Tmp& t) { t.control = "1.5,inf,20000"; },
       "The Convergence Criterion must be a Finite Number - RI7e\n", 7},
      {"no sweeps", [](Tmp& t) { t.control = "1.5,1e-10,0"; },
       "The Maximum Number of Iterations must be at Least 1 - RI7f\n", 7},
      {"nan datum", [](Tmp& t) { t.topo = "10.0,12,12,-10.0,-10.0,nan"; },
       "The Topographic Grid Details must be Finite Numbers - RTI2d\n", 2},
      {"nan height", [](Tmp& t) { t.height = [](int x, int y) { return x == 3 && y == 4 ? NAN : 200.0; }; },
       "The Topographic Height of Cell 3,4 is not a Finite Number - RTI3b\n", 3},
      {"huge grid", [](Tmp& t) { t.topo = "10.0,60000,60000,-10.0,-10.0,200.0"; },
       "Error reading the Topographic Grid Stress - RTI3\n", 3},
  };
  // Each case starts from the default Tmp and changes one field, so only that line is at fault.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tmp tmp;
    c.change(tmp);
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    std::unique_ptr<model::CTopoModelDat> m;
    EXPECT_EQ(readTopo(m, dir, tmp, fb), c.rc);
    EXPECT_EQ(fb.messages, (std::vector<std::string>{c.message}));
    EXPECT_FALSE(m);
  }
  test::TempDir dir;
  // Called without feedback, the message is carried in the error instead.
  const auto missing = model::ReadTopoInput(dir.file("none.tmp"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "Error in Opening Input File - RI1a\n");
  EXPECT_EQ(missing.error().number, 1);
  // The report path swaps the extension for ".out" whatever its case, as Hill.TMP giving Hill.out
  // shows.
  EXPECT_EQ(model::topoReportPath(dir.file("none.tmp")), dir.file("none.out"));
  EXPECT_EQ(model::topoReportPath(dir.file("Hill.TMP")), dir.file("Hill.out"));
}

TEST(ReadTopoInput, HeightsReadBackAsTheyAreWritten) {
  // "%f" gives thirteen characters from 100000 up and from -10000 down.
  Tmp tmp;
  // 123456.25 and -12345.5 are exact in binary and in "%f", so EXPECT_EQ can compare them exactly.
  // Tmp writes heights with x outer, so heights(1, 2) is the second value.
  tmp.height = [](int x, int y) { return x == 1 && y == 2 ? 123456.25 : (x == 2 && y == 1 ? -12345.5 : 200.0); };
  test::TempDir dir;
  const auto in = model::ReadTopoInput(dir.write("big.tmp", tmp.text()));
  ASSERT_TRUE(in) << in.error().message;
  EXPECT_EQ(in->heights(1, 2), 123456.25);
  EXPECT_EQ(in->heights(2, 1), -12345.5);
  EXPECT_EQ(in->heights(12, 12), 200.0);
}

// Runs the model; the seam stress at (x, y) afterwards.
struct TopoRun {
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  std::unique_ptr<model::CTopoModelDat> m;
  int rc = -1;
  // rc stays -1 if reading or the echo fails. Otherwise it is 0 for a successful run and 1 for a
  // failed one.
  explicit TopoRun(const Tmp& tmp, model::InfluenceMethod method = model::InfluenceMethod::Fast) {
    if (readTopo(m, dir, tmp, fb) != 0) return;
    m->SetInfluenceMethod(method);
    // The run happens only after the echo succeeds, matching the order the other tests use by
    // hand.
    if (m->PrintTopoEcho()) rc = m->RunTopoModel() ? 0 : 1;
  }
  double at(int x, int y) const { return m->seamStress(x, y); }
};

TEST(RunTopoModel, FlatSurfaceGivesTheDatumStressEverywhere) {
  // The default surface is flat at the datum of 200 with density 1.0, so every seam element must
  // read exactly 200 after one SOR sweep.
  TopoRun r(Tmp{});
  ASSERT_EQ(r.rc, 0);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) ASSERT_EQ(r.at(x, y), 200.0);
  const std::string report = r.dir.read("model.out");
  EXPECT_EQ(report.rfind("Overburden stress input file\n", 0), 0u);
  EXPECT_NE(report.find("Topographic SOR took 1 iterations to converge\n\n"), std::string::npos);
  EXPECT_NE(report.find("Propogating the topo. disp. to seam stresses\n\n"), std::string::npos);
  // The sweep count is the only console line a converged run shows.
  EXPECT_EQ(r.fb.consoleLines, (std::vector<std::string>{"\nTopographic SOR took 1 iterations to converge"}));
}

TEST(RunTopoModel, HillRaisesAndValleyLowersTheStressBelowThem) {
  // Datum at the mean height: a hill over the seam's middle, ground below
  // the datum over its west edge.
  Tmp tmp;
  tmp.height = [](int x, int y) {
    if (x >= 5 && x <= 8 && y >= 5 && y <= 8) return 260.0;
    if (x <= 3) return 170.0;
    return 200.0;
  };
  // Worked value: 16 hill cells at 260 (4160), 36 west cells at 170 (6120) and 92 cells at 200
  // (18400) sum to 28680. The datum is 28680 / 144, about 199.17.
  double sum = 0;
  for (int x = 1; x <= 12; ++x)
    for (int y = 1; y <= 12; ++y) sum += tmp.height(x, y);
  tmp.topo = base::cformat("10.0,12,12,-10.0,-10.0,%f", sum / 144);
  TopoRun r(tmp);
  ASSERT_EQ(r.rc, 0);
  // The flat test shows stress equals datum height at density 1.0, so the datum is the stress
  // baseline.
  const double datumStress = sum / 144;
  EXPECT_GT(r.at(5, 5), datumStress);  // under the hill (cells 5..8 of the surface are seam elements 4..7)
  EXPECT_LT(r.at(1, 5), datumStress);  // under the low ground
  EXPECT_GT(r.at(5, 5), r.at(9, 9));
}

TEST(RunTopoModel, SymmetricSurfaceGivesSymmetricStress) {
  // Symmetric about the seam's centre (x = 50, y = 50): the surface grid
  // spans -10 .. 110 in both directions.
  Tmp tmp;
  // |x - 6.5| and (y - 6.5)^2 are symmetric about cell 6.5, whose centre is at 10 * 6.5 - 15 = 50
  // on this grid. The added ridge on cells 6 and 7 is a symmetric pair as well.
  tmp.height = [](int x, int y) {
    return 200.0 + 3.0 * std::fabs(x - 6.5) - 2.0 * (y - 6.5) * (y - 6.5) + (x == 6 || x == 7 ? 25 : 0);
  };
  TopoRun fast(tmp), plain(tmp, model::InfluenceMethod::Reference);
  ASSERT_EQ(fast.rc, 0);
  ASSERT_EQ(plain.rc, 0);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) {
      EXPECT_NEAR(fast.at(x, y), fast.at(11 - x, y), 1e-7 * fast.at(x, y));
      EXPECT_NEAR(fast.at(x, y), fast.at(x, 11 - y), 1e-7 * fast.at(x, y));
      // The fast and reference influence sums must agree to 1e-12 relative, much tighter than the
      // 1e-7 mirror checks.
      EXPECT_NEAR(fast.at(x, y), plain.at(x, y), 1e-12 * std::fabs(plain.at(x, y)));
    }
}

TEST(RunTopoModel, CancelDuringTheSolutionIsReported) {
  Tmp tmp;
  tmp.height = [](int x, int) { return 200.0 + x; };
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  // Cancellation is requested before the run starts, so it stops during the solution.
  fb.cancelNow = true;
  std::unique_ptr<model::CTopoModelDat> m;
  ASSERT_EQ(readTopo(m, dir, tmp, fb), 0);
  ASSERT_TRUE(m->PrintTopoEcho());
  const model::RunResult run = m->RunTopoModel();
  EXPECT_EQ(run.status, model::RunResult::Status::Cancelled);
  EXPECT_EQ(m->cancel, 1);
  const std::string report = dir.read("model.out");
  // The last 33 characters are the 31-character cancel line plus its two newlines.
  EXPECT_EQ(report.substr(report.size() - 33), "Operations are canceled by user\n\n");
  // The run stops before propagating displacements to seam stresses.
  EXPECT_EQ(report.find("Propogating"), std::string::npos);
  EXPECT_EQ(fb.destroyed, 1);
}

TEST(RunTopoModel, MultigridAgreesWithConvergedOverRelaxation) {
  // A rough surface over a grid of odd and even sizes; over-relaxation run
  // far past the criterion is the reference.
  for (const char* topo : {"10.0,12,12,-10.0,-10.0,200.0", "10.0,13,9,-15.0,-5.0,200.0"}) {
    SCOPED_TRACE(topo);
    Tmp tmp;
    tmp.topo = topo;
    tmp.height = [](int x, int y) { return 200.0 + 7.0 * std::sin(x * 1.3) * std::cos(y * 0.7) + (x == 4 ? 30 : 0); };
    const std::string t = tmp.topo;
    // nx is the field after the first comma and ny the field after the second. cells = nx * ny
    // makes the height count match the header: 144 for 12 x 12 and 117 for 13 x 9.
    const int nx = std::atoi(t.substr(t.find(',') + 1).c_str());
    tmp.cells = nx * std::atoi(t.substr(t.find(',', t.find(',') + 1) + 1).c_str());
    Tmp sor = tmp, mg = tmp;
    // The reference runs SOR to 1e-16 with up to 200000 sweeps; the multigrid run uses the usual
    // 1e-10.
    sor.control = "1.5,1e-16,200000";
    mg.control = "1.5,1e-10,20000";
    TopoRun exact(sor);
    std::unique_ptr<model::CTopoModelDat> m;
    test::TempDir dir;
    test::RecordingEngineFeedback fb;
    ASSERT_EQ(readTopo(m, dir, mg, fb), 0);
    m->SetSolver(model::TopoSolver::Multigrid);
    ASSERT_TRUE(m->PrintTopoEcho());
    ASSERT_TRUE(m->RunTopoModel()) << (fb.messages.empty() ? "" : fb.messages[0]);
    ASSERT_EQ(exact.rc, 0);
    double largest = 0;
    // The largest absolute difference over the whole surface grid must stay within the multigrid
    // criterion.
    for (int x = 1; x <= exact.m->input().topoNx; ++x)
      for (int y = 1; y <= exact.m->input().topoNy; ++y)
        largest = std::max(largest, std::fabs(m->topoDisp(x, y) - exact.m->topoDisp(x, y)));
    EXPECT_LE(largest, 1e-10);  // within the criterion
    for (int x = 1; x <= 10; ++x)
      for (int y = 1; y <= 10; ++y) EXPECT_NEAR(m->seamStress(x, y), exact.at(x, y), 1e-9 * exact.at(x, y));
    // A multigrid run shows one console line, its own iteration report, and no SOR line.
    ASSERT_EQ(fb.consoleLines.size(), 1u);
    EXPECT_EQ(fb.consoleLines[0].rfind("\nTopographic multigrid took ", 0), 0u);
    EXPECT_NE(dir.read("model.out").find("Topographic multigrid took "), std::string::npos);
  }
}

TEST(RunTopoModel, MultigridCancelIsReported) {
  Tmp tmp;
  tmp.height = [](int x, int) { return 200.0 + x; };
  test::TempDir dir;
  test::RecordingEngineFeedback fb;
  fb.cancelNow = true;
  std::unique_ptr<model::CTopoModelDat> m;
  ASSERT_EQ(readTopo(m, dir, tmp, fb), 0);
  m->SetSolver(model::TopoSolver::Multigrid);
  ASSERT_TRUE(m->PrintTopoEcho());
  EXPECT_EQ(m->RunTopoModel().status, model::RunResult::Status::Cancelled);
  const std::string report = dir.read("model.out");
  EXPECT_EQ(report.substr(report.size() - 33), "Operations are canceled by user\n\n");
}

TEST(RunTopoModel, SweepLimitWithoutConvergingFailsAndSaysSo) {
  Tmp tmp;
  // With only 3 sweeps the SOR cannot reach 1e-10 on this sloped surface.
  tmp.control = "1.5,1e-10,3";
  tmp.height = [](int x, int) { return 200.0 + x; };
  TopoRun r(tmp);
  EXPECT_EQ(r.rc, 1);
  ASSERT_EQ(r.fb.messages.size(), 1u);
  EXPECT_EQ(r.fb.messages[0].rfind("Topographic SOR did not converge in 3 iterations: the last change was ", 0), 0u)
      << r.fb.messages[0];
  EXPECT_NE(r.fb.messages[0].find("against a criterion of 1e-10, so the result is not converged - SOR3\n"),
            std::string::npos)
      << r.fb.messages[0];
  const std::string report = r.dir.read("model.out");
  EXPECT_NE(report.find(r.fb.messages[0]), std::string::npos);
  // A run that did not converge must never print the converged wording, to the report or to the
  // console.
  EXPECT_EQ(report.find("iterations to converge"), std::string::npos);
  EXPECT_TRUE(r.fb.consoleLines.empty());
}

TEST(WriteTopoStress, NodeValuesRepeatTheLastColumnAndRow) {
  model::TopoInput in;
  in.nx = in.ny = 10;
  model::CTopoModelDat m(std::move(in));
  test::RecordingEngineFeedback fb;
  // Allocates a 1-based 10 x 10 seamStress, filled below so each value names its element: x + 100
  // * y.
  ASSERT_TRUE(model::dmatrix(m.seamStress, 1, 10, 1, 10, fb));
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) m.seamStress(x, y) = x + 100 * y;
  std::string out;
  m.WriteTopoStress(out);
  // The first character is skipped; the 121 lines that follow are the 11 x 11 node values.
  const auto values = test::lines(out.substr(1));
  ASSERT_EQ(values.size(), 121u);
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 11; ++col) {
      // Rows run over y and columns over x, and node 11 repeats element 10. Example: row 10, col 3
      // gives x = 4, y = 10, so the value is 1004.
      const int x = std::min(col + 1, 10), y = std::min(row + 1, 10);
      ASSERT_EQ(values[static_cast<std::size_t>(row * 11 + col)], base::cformat("%f", double(x + 100 * y)))
          << row << " " << col;
    }
}

}  // namespace
