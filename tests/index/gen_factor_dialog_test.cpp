/*
 * Drives the grid-to-index wizard through scripted answers. The first page takes the input grid
 * and the output name, and the second takes the transfer function and its bounds. The tests read
 * back the state the wizard proposes, run the transformation from that state, and check the
 * buttons, the refusals that keep a page, the overwrite question and a missing input.
 */
#include "index/gen_factor_dialog.h"

#include <gtest/gtest.h>

#include "grid/my_grid.h"
#include "host/feedback.h"
#include "host/fixture.h"
#include "support/temp_dir.h"

namespace stability {
namespace {

// A 4 x 2 grid whose cells hold `f(i, j)`, titled `title`, saved as `file`.
template <typename F>
void saveGrid(const std::string& file, const std::string& title, F f) {
  grid::myGrid g;
  g.SetUp(4, 2, 10, 10, 0);
  g.SetTitle(title);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 2; ++j) g.SetValue(i, j, f(i, j));
  // ASSERT_TRUE in this void helper only leaves the helper, not the test that called it.
  ASSERT_TRUE(g.SaveGrd(file));
}

class GenFactorTest : public test::HostTest {
 protected:
  void SetUp() override {
    // Each test writes its own input into a fresh temporary directory.
    input = dir.file("a.grd");
    // Cells 0, 50, 100, 150 along X (and 200 in the extra column).
    saveGrid(input, "Depth", [](int i, int) { return 50.0 * i; });
  }
  // Any script lines left unread mean a test expected a prompt that never came.
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  int run(const std::string& lines) {
    // Each run builds a new wizard, so several runs in one test each start from the first page
    // with a fresh state.
    wizard = std::make_unique<CGenFactorWizard>();
    answer(lines);
    const int result = wizard->doModal();
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
    return result;
  }
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }

  test::TempDir dir;
  std::string input;
  std::unique_ptr<CGenFactorWizard> wizard;
};

TEST_F(GenFactorTest, ProposesOutputAndDescriptionThenTransformsAndSaves) {
  // The first ok moves to the second page with Next>>, and the last ok closes the wizard with
  // kIdOk.
  ASSERT_EQ(run("press \"Select a Grid File\"\n" + input + "\n"
                "ok\n"  // Next>>
                "select \"Functions\" \"Exponential\"\n"
                "select \"Functions\" \"Linear\"\n"
                "set \"Lower:\" 0\n"
                "set \"Upper:\" 200\n"
                "uncheck \"Preview Final Grid\"\n"
                "ok\n"),
            host::kIdOk);
  const GenFactorState& s = wizard->state();
  EXPECT_EQ(s.outputFile, dir.file("a_index.grd"));
  // The description is the grid's title plus " Index". Min and max cover the cells 0 to 150, not
  // the 200 of the extra column.
  EXPECT_EQ(s.description, "Depth Index");
  EXPECT_EQ(s.info, "Input Grid: 4 X 2 ;\r\nGrid Value Min: 0.000000, Max: 150.000000");
  EXPECT_EQ(s.minText, "0.000000");
  EXPECT_EQ(s.maxText, "150.000000");
  ASSERT_TRUE(RunTransformation(s));
  EXPECT_TRUE(said("Load from file " + input));
  EXPECT_TRUE(said("Index has been saved to grid file< " + s.outputFile + " >"));
  EXPECT_TRUE(said("Individual Factor Normalization/Formulization finished!"));
  grid::myGrid out;
  ASSERT_TRUE(out.LoadGrd(s.outputFile, true));
  EXPECT_EQ(out.Title(), "Depth Index");
  // The cell values 50 and 150, mapped over 0 to 200, give 25 and 75.
  EXPECT_DOUBLE_EQ(out.Value(1, 0), 25);
  EXPECT_DOUBLE_EQ(out.Value(3, 1), 75);
}

TEST_F(GenFactorTest, ButtonsFollowThePageAndFunctionsSetTheirBounds) {
  run("press \"Select a Grid File\"\n" + input + "\n"
      "ok\n"
      "select \"Functions\" \"Step\"\n"
      "set \"Lower:\" 60\n"
      "press \"<< Back\"\n"
      "cancel\n");
  // Step starts in the middle of the range and copies Lower into Upper.
  EXPECT_EQ(wizard->state().upper, "60");
  // Back on the first page, the button reads Next>> again and Back is disabled.
  EXPECT_EQ(wizard->okButton()->label, "Next>>");
  EXPECT_FALSE(wizard->backButton().enabled);
  EXPECT_EQ(wizard->activeIndex(), 0);

  run("press \"Select a Grid File\"\n" + input + "\nok\nselect \"Functions\" \"Step\"\ncancel\n");
  // Without a typed Lower, Step proposes the middle of 0 and 150, which is 75, and disables Upper.
  // On the last page the button reads OK.
  EXPECT_EQ(wizard->state().lower, "75.000000");
  EXPECT_FALSE(wizard->pageAt(1)->find("Upper:")->enabled);
  EXPECT_EQ(wizard->okButton()->label, "OK");
  EXPECT_TRUE(wizard->backButton().enabled);
}

TEST_F(GenFactorTest, RefusalsKeepThePage) {
  const std::string flat = dir.file("flat.grd"), bad = dir.write("bad.grd", "not a grid\n");
  saveGrid(flat, "", [](int, int) { return 7.0; });
  // No input: the message and the file chooser again (cancelled).
  run("ok\nOK\n*cancel*\ncancel\n");
  EXPECT_TRUE(said("Input Grid file is not ready !"));
  EXPECT_EQ(wizard->activeIndex(), 0);
  // A file that does not read.
  run("press \"Select a Grid File\"\n" + bad + "\nOK\ncancel\n");
  EXPECT_EQ(wizard->state().info, "Invalid Grid input file!");
  EXPECT_FALSE(wizard->state().inputReady);
  // No output name.
  run("press \"Select a Grid File\"\n" + input + "\nset \"File Name:\"\nok\nOK\ncancel\n");
  EXPECT_TRUE(said("Output file name is missing!"));
  EXPECT_EQ(wizard->activeIndex(), 0);
  // Every value equal: flagged, and Linear refuses the bounds until widened.
  run("press \"Select a Grid File\"\n" + flat + "\nok\nok\nOK\nset \"Upper:\" 8\nok\n");
  EXPECT_NE(wizard->state().info.find("\r\nValue interval is very small!"), std::string::npos);
  EXPECT_TRUE(said("Limit bound error: Upper limit has to greater than lower limit!"));
  EXPECT_EQ(wizard->state().description, "");  // no title, no description
}

TEST_F(GenFactorTest, OutputNamedAsTheInputAsksBeforeOverwriting) {
  // A.GRD in the same directory is taken as the input file, so names are compared ignoring case.
  // Cancel at the question restores the proposed a_index.grd.
  run("press \"Select a Grid File\"\n" + input + "\n"
      "set \"File Name:\" " + dir.file("A.GRD") + "\n"
      "Cancel\n"
      "cancel\n");
  EXPECT_TRUE(said("Output file is the same as the input file, Overwrite?"));
  EXPECT_EQ(wizard->state().outputFile, dir.file("a_index.grd"));
}

TEST_F(GenFactorTest, InputGoneAfterOkWritesNothing) {
  GenFactorState s;
  s.inputFile = dir.file("gone.grd");
  s.outputFile = dir.file("gone_index.grd");
  s.lower = "0";
  s.upper = "1";
  // The OK answers the message about the missing input.
  answer("OK\n");
  EXPECT_FALSE(RunTransformation(s));
  EXPECT_FALSE(std::filesystem::exists(s.outputFile));
}

}  // namespace
}  // namespace stability
