// The stress models run from the drawing by a person's script, and the
// result files looked at and turned into grids on the command line.
#include <cstdlib>

#include <gtest/gtest.h>

#include "base/format.h"
#include "grid/my_grid.h"
#include "model/model_fixture.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

// Two seams of 10 x 10 elements of an inch at (120, 240); two steps.
test::Inp twoSteps() {
  // Each field holds a line of the .inp text as written; the numbers pass through unchanged.
  test::Inp inp;
  inp.host = "0.0, 1000000.0, 3.4641016, 2, 0";
  inp.materials = {"1, 100000.0, 0, 0, 0, 0"};
  inp.seams = {"120, 240, -100, 1.0", "120, 240, -80, 1.0"};
  inp.control = "1.5, 1e-9, 20000, 1, 2, 0, 0, 0";
  // There are four 10 x 10 code blocks. In the first, columns past 6 get '1' and the rest 'A'; in
  // the third, columns past 5 get '1'. The second and fourth are all 'A'.
  inp.codeBlocks = {test::codeBlock(10, 10, [](int x, int) { return x > 6 ? '1' : 'A'; }),
                    test::uniformBlock(10, 10, 'A'),
                    test::codeBlock(10, 10, [](int x, int) { return x > 5 ? '1' : 'A'; }),
                    test::uniformBlock(10, 10, 'A')};
  return inp;
}

// torv_ferrok runs the model from the drawing, torv_convFerrokGrid
// transfers step 2's total vertical stress and previews it in the drawing.
TEST(ModelCommands, ScriptRunsTheEngineTransfersAndPlots) {
  // The sample drawing is taken from the source tree, so the test fails rather than skips when the
  // variable is unset.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  const std::string inp = dir.write("pair.inp", twoSteps().text());
  // The engine names its results after the input, one file per seam, as the output check for
  // pair.f1 and pair.f2 shows. Only pair.f1 is converted.
  const std::string f1 = dir.file("pair.f1"), out = dir.file("stress2.grd"), saved = dir.file("plan.dxf");
  // The list entry "7" is the one the host reports as Total Vertical Stress in step 2. The
  // command-line run below reaches the same grid with --step 2 --item 2.
  const std::string script = dir.write("models.scr",
                                       "torv_ferrok\npress \"Select File\"\n" + inp +
                                           "\nOK\nok\n\nOK\n"
                                           "torv_convFerrokGrid\npress \"Select\"\n" + f1 +
                                           "\nselect \"Items\" \"7\"\npress \"Transfer...\"\nOK\n" + out +
                                           "\nOK\npress \"Preview...\"\nOK\npress \"Exit\"\n");
  // --save writes the drawing after the script ends, so the preview's entities can be counted.
  const test::Outcome run = test::runVestrel(
      dir, std::string(src) + "/examples/sample_mine.dxf --script " + script + " --save " + saved);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\t<pair.f1> for Seam 1\n\t<pair.f2> for Seam 2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Convert the item: Total Vertical Stress    <2> in step 2"), std::string::npos);
  EXPECT_NE(run.out.find("File: " + out + " is saved!"), std::string::npos);
  test::RecordingFeedback quiet;
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(out, true));
  EXPECT_EQ(g.CountX(), 10);
  EXPECT_NEAR(g.CellWidthX(), 1.0 / 12.0, 1e-6);  // an inch, in feet
  // The seams sit at 120 and 240 inches; read as feet, that is 120 / 12 = 10 and 240 / 12 = 20.
  EXPECT_DOUBLE_EQ(g.Origin().x, 10.0);
  EXPECT_DOUBLE_EQ(g.Origin().y, 20.0);
  // The preview's regions and hatches are in the saved drawing.
  auto entities = [&](const std::string& drawing) {
    const std::string info = test::runVestrel(dir, "info " + drawing).out;
    const size_t at = info.find("Entities:");
    // atol reads the number after the nine characters of "Entities:"; -1 stands for a missing
    // line.
    return at == std::string::npos ? -1L : std::atol(info.c_str() + at + 9);
  };
  EXPECT_GT(entities(saved), entities(std::string(src) + "/examples/sample_mine.dxf"));

  // The same item on the command line gives the same grid file.
  const test::Outcome cli = test::runVestrel(dir, "grid from-result " + f1 + " --step 2 --item 2 -o " +
                                                      dir.file("cli.grd"));
  EXPECT_EQ(cli.status, 0) << cli.err;
  // The two grid files are compared byte for byte, so the command line and the menu must write
  // identical text.
  EXPECT_EQ(dir.read("cli.grd"), dir.read("stress2.grd"));
}

TEST(ModelCommands, GridInfoDescribesAResultFile) {
  test::TempDir dir;
  // The expected text below turns inches into feet: 24 / 12 = 2 for the cell width, and 1, 2 for
  // the origin. The 8 rows fit 2 steps x 2 x 2 points, each row giving the 5 items.
  std::string text = "  2,       4,           24,   2,   2,           12,           24\n"
                     "  5,Seam Convergence         ,Total Vertical Stress    ,Surface Effect Stress    ,"
                     "Multiple Seam Stress     ,Overburden Stress        \n"
                     "  5,                       ft,                      psi,                      psi,"
                     "                      psi,                      psi\n";
  for (int k = 0; k < 8; ++k) text += "1, 2, 3, 4, 5\n";
  const std::string f = dir.write("old.f1", text);
  const test::Outcome r = test::runVestrel(dir, "grid info " + f);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Model result file: 2 steps of 5 items on 2 x 2 points\n"
            "Grid origin: 1.000000, 2.000000\n"
            "Cells: 2 in X by 2 in Y, 2.000000 x 2.000000 drawing units wide (the file's 24.000000 inches read as "
            "feet)\n"
            "Items (vestrel grid from-result FILE --step K --item N):\n"
            "  1  Seam Convergence (ft)\n  2  Total Vertical Stress (psi)\n  3  Surface Effect Stress (psi)\n"
            "  4  Multiple Seam Stress (psi)\n  5  Overburden Stress (psi)\n");
}

TEST(ModelCommands, FromResultRefusesWhatItCannotDo) {
  test::TempDir dir;
  const std::string f = dir.write("s.f1", "  1,       4,           24,   2,   2,           12,           24\n"
                                          "  1,Seam Convergence\n  1,in\n1\n2\n3\n");
  // Status 1 is expected for what the file cannot supply, and 2 for arguments refused before
  // reading.
  struct Case {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"--step 1 --item 1 -o " + dir.file("a.grd"), 1, "Read an empty line in the input file for row 1 col 1"},
      {"--step 2 --item 1 -o " + dir.file("a.grd"), 1, "there is no item 1 of step 2 (the file has 1 steps of 1 items)"},
      {"--step 1 --item 1 -o " + dir.file("a.csv"), 2, "needs the .grd extension"},
      {"--step 0 --item 1 -o " + dir.file("a.grd"), 2, "--step"},
  };
  for (const Case& c : cases) {
    const test::Outcome r = test::runVestrel(dir, "grid from-result " + f + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    // After every case, including the refused ones, no a.grd may be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.grd")));
  }
}

}  // namespace
