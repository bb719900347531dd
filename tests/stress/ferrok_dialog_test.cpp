#include "stress/ferrok_dialog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "host/feedback.h"
#include "host/fixture.h"
#include "model/model_fixture.h"
#include "stress/host_engine_feedback.h"
#include "support/temp_dir.h"

namespace stress {
namespace {

using test::twoSeams;

class FerrokDialogTest : public test::HostTest {
 protected:
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  void run(const std::string& lines) {
    answer(lines);
    torv_ferrok();
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }
  test::TempDir dir;
};

TEST_F(FerrokDialogTest, RunBeforeAFileIsReadIsRefused) {
  run("ok\nOK\ncancel\n");
  EXPECT_TRUE(said("Sorry, Not Ready to run yet!"));
}

// A file refused by the reader: its message, then OFO1; the dialog stays
// not ready.
TEST_F(FerrokDialogTest, ARefusedFileLeavesTheDialogNotReady) {
  test::Inp bad = twoSeams();
  bad.grid = "1.0, 15, 10, 1.0";
  const std::string path = dir.write("bad.inp", bad.text());
  dlg_ferrok dlg;
  answer("press \"Select File\"\n" + path + "\nOK\nOK\nok\nOK\ncancel\n");
  EXPECT_EQ(dlg.doModal(), host::kIdCancel);
  EXPECT_FALSE(dlg.Ready());
  const size_t ri5b = transcript().find("Fine mesh size must be divisible by 10 - RI5b");
  const size_t ofo1 = transcript().find("The Input File was not the Correct Format - OFO1");
  ASSERT_NE(ri5b, std::string::npos) << transcript();
  ASSERT_NE(ofo1, std::string::npos);
  EXPECT_LT(ri5b, ofo1);
  EXPECT_TRUE(said("Sorry, Not Ready to run yet!"));
}

// The whole command: pick, read, echo, go ahead, run; the message names
// one result file per seam, and the files are beside the input.
TEST_F(FerrokDialogTest, RunsATwoSeamModelAndNamesBothResultFiles) {
  const std::string path = dir.write("pair.inp", twoSeams().text());
  run("press \"Select File\"\n" + path +
      "\nOK\n"
      "ok\n\nOK\n");
  EXPECT_TRUE(said("The Input File was Successfully Read"));
  EXPECT_TRUE(said("Ferrok Stress Calculation is ready to run, <Enter> to continue ..."));
  EXPECT_TRUE(said("Ferrok was finished successfully!\nResults were saved to File(s):\n\t<pair.f1> for Seam 1\n"
                   "\t<pair.f2> for Seam 2\nTo transfer results to stability grid files:\n"
                   "\t Stability Model -> Transfer Ferrok/Mulsim Results"))
      << transcript();
  for (const char* f : {"pair.out", "pair.f1", "pair.f2", "STEP1.CHR"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(f))) << f;
  EXPECT_EQ(test::lines(dir.read("pair.f1")).size(), 3u + 100u);
}

// The break key pressed while the engine runs stops it at its next check:
// the run fails, and no result file is left looking complete.
TEST_F(FerrokDialogTest, TheBreakKeyCancelsTheRun) {
  const std::string path = dir.write("pair.inp", twoSeams().text());
  run("press \"Select File\"\n" + path + "\nOK\nok\n\n*break*\nOK\n");
  EXPECT_TRUE(said("*Break*"));
  EXPECT_TRUE(said("Ferrok was finished unsuccessfully!\nThe run was cancelled.\n"
                   "No step was completed: the previous result files were left unchanged"))
      << transcript();
  EXPECT_FALSE(said("Ferrok was finished successfully!"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pair.f1")));
}

// A run that fails on its own is not said to be cancelled.
TEST_F(FerrokDialogTest, AFailedRunIsNotSaidToBeCancelled) {
  test::Inp stuck = twoSeams();
  stuck.control = "1.5, 1e-30, 5, 1, 1, 0, 0, 0";
  const std::string path = dir.write("stuck.inp", stuck.text());
  run("press \"Select File\"\n" + path + "\nOK\nok\n\nOK\nOK\n");
  EXPECT_TRUE(said("Maximum Number of Iterations Reached - SOR1")) << transcript();
  EXPECT_TRUE(said("Ferrok was finished unsuccessfully!\nNo step was completed")) << transcript();
  EXPECT_FALSE(said("cancelled"));
}

// Cancel from the progress window as the engine reports progress: the
// run ends at its next check, after the first report.
TEST_F(FerrokDialogTest, CancelFromTheProgressWindowStopsTheRun) {
  const std::string path = dir.write("pair.inp", twoSeams().text());
  dlg_ferrok dlg;
  answer("OK\n");  // "The Input File was Successfully Read"
  ASSERT_TRUE(dlg.ReadFile(path));
  std::unique_ptr<model::CModelDat> m = dlg.TakeModel();
  ASSERT_TRUE(m);
  HostEngineFeedback fb;
  int reports = 0;
  fb.onProgress = [&](int) {
    if (++reports == 1) fb.cancel();
  };
  m->SetFeedback(&fb);
  const model::RunResult r = m->RunModel();
  EXPECT_EQ(r.status, model::RunResult::Status::Cancelled);
  EXPECT_GE(reports, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("pair.f1")));
  EXPECT_NE(r.note.find("previous result files were left unchanged"), std::string::npos) << r.note;
}

}  // namespace
}  // namespace stress
