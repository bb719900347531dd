// `vestrel ferrok`, run as a user runs it, in a folder of its own.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "model/model_fixture.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// Runs with testFolder set, so bare names such as pair.inp are given on the command line and
// result files are read back by bare names through dir.read.
Outcome ferrok(const test::TempDir& dir, const std::string& args) {
  return test::runVestrel(dir, "ferrok " + args, {.testFolder = true});
}

using test::twoSeams;

// The result files are named from the input's stem: pair.out, then pair.f1 and pair.f2, one for
// each seam.
TEST(FerrokCommand, RunsAModelAndNamesItsResultFiles) {
  test::TempDir dir;
  dir.write("pair.inp", twoSeams().text());
  const Outcome r = ferrok(dir, "pair.inp");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "The Input File was Successfully Read\n"
            "Ferrok was finished successfully!\nResults were saved to File(s):\n\t<pair.f1> for Seam 1\n"
            "\t<pair.f2> for Seam 2\nTo transfer results to stability grid files:\n"
            "\t Stability Model -> Transfer Ferrok/Mulsim Results\n");
  // Solver progress goes to stderr, so stdout holds only the summary compared above.
  EXPECT_NE(r.err.find("ferrok: Entering SOR - Step 1, Seam 2, Level 3"), std::string::npos);
  for (const char* f : {"pair.out", "pair.f1", "pair.f2", "STEP1.CHR"}) EXPECT_FALSE(dir.read(f).empty()) << f;
}

TEST(FerrokCommand, FailuresSayWhyAndExitNonZero) {
  test::TempDir dir;
  test::Inp bad = twoSeams();
  // This grid line is rejected by the reader's RI5b check. The generic OFO1 format error follows
  // it, and the two make up all of stderr.
  bad.grid = "1.0, 15, 10, 1.0";
  dir.write("bad.inp", bad.text());
  Outcome r = ferrok(dir, "bad.inp");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Fine mesh size must be divisible by 10 - RI5b\nThe Input File was not the Correct Format - OFO1\n");

  test::Inp limited = twoSeams();
  // A control line the solver cannot satisfy within its iteration limit. This model is also reused
  // below for the read-only folder case.
  limited.control = "1.5, 1e-12, 100, 1, 1, 0, 0, 0";
  dir.write("limited.inp", limited.text());
  r = ferrok(dir, "limited.inp");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Maximum Number of Iterations Reached - SOR1\nFerrok was finished unsuccessfully!\n"),
            std::string::npos)
      << r.err;

  // A missing input gives two lines: ferrok's own RI1a code, then the command's message carrying
  // the system error text.
  r = ferrok(dir, "missing.inp");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error in Opening Input File - RI1a\nvestrel ferrok: cannot open missing.inp: No such file or directory\n");
  // A folder the results cannot be written to is said before the run.
  if (::geteuid() != 0) {
    ::chmod(dir.path().c_str(), 0555);
    // The folder is made read-only only for this run. Its permissions are restored before any
    // assertion, so a failure cannot leave a folder that the temporary folder's cleanup is unable
    // to remove. The check is skipped for root, because root ignores permission bits. The error
    // names limited.out, from the input's stem.
    r = ferrok(dir, "limited.inp");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the results here (limited.out): the folder . is read-only"), std::string::npos)
        << r.err;
  }
}

TEST(FerrokCommand, CtrlCEndsTheRunAsUnsuccessful) {
  // A model that would sweep for a very long time (its criterion can never
  // be met): Ctrl-C once the first solution has started.
  test::TempDir dir;
  test::Inp endless = twoSeams();
  endless.control = "1.5, -1.0, 9999999, 1, 1, 0, 0, 0";
  dir.write("endless.inp", endless.text());
  bool interrupted = false;
  // watchVestrel calls the callback with the process id for each output line. SIGINT is sent once
  // only, on the first line showing Seam 1, Level 3.
  const Outcome r = test::watchVestrel(dir, {"ferrok", "endless.inp"}, [&](pid_t pid, const std::string& line) {
    if (!interrupted && line.find("Entering SOR - Step 1, Seam 1, Level 3") != std::string::npos) {
      ::kill(pid, SIGINT);
      interrupted = true;
    }
  });
  EXPECT_TRUE(interrupted) << r.err;
  // The interrupt must end the run with status 1 and a message, not a death by signal.
  ASSERT_EQ(r.status, 1) << "-1: ended by a signal\n" << r.err;
  // 36 is the length of "Ferrok was finished unsuccessfully!\n", so this checks that the message
  // is the last thing written to stderr.
  ASSERT_GE(r.err.size(), 36u) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - 36), "Ferrok was finished unsuccessfully!\n");
  // The interrupted run leaves no content in the seam 1 result file.
  EXPECT_EQ(dir.read("endless.f1"), "");  // nothing half-written
}

}  // namespace
