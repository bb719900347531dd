/*
 * Drives the stability index dialog through scripted input. Each test writes grid files to a
 * temporary directory, then hands `run` a script of dialog directives, file names and message-box
 * replies. It then checks what the transcript says, the dialog's entries, or the files written.
 * SetUp writes two 4 x 4 grids with different titles and corner values. TearDown fails any test
 * that leaves script lines unread. `run` builds a new dialog each time, so a second run in one
 * test begins with an empty dialog.
 */
#include "index/stability_dialog.h"

#include <gtest/gtest.h>

#include "base/text_lines.h"
#include "grid/my_grid.h"
#include "host/feedback.h"
#include "host/fixture.h"
#include "support/temp_dir.h"

namespace stability {
namespace {

// The `script`, `answer` and `transcript` used below come from test::HostTest.
class StabilityDialogTest : public test::HostTest {
 protected:
  void SetUp() override {
    // Grid a is titled "Depth" with 20 at the corner and 10 elsewhere, and b is "Roof" with 80 and
    // 40. Equal weights therefore average to 50 at (0, 0) and 25 everywhere else.
    a = makeGrid("a_index.grd", "Depth", 20, 10);
    b = makeGrid("b_index.grd", "Roof", 80, 40);
  }
  // Lines left in the script mean the dialog asked fewer questions than the test expected, so the
  // transcript is printed to show where it stopped.
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  // A 4 x 4 grid titled `title`; cell (0, 0) holds `first`, the others `rest`.
  std::string makeGrid(const std::string& name, const std::string& title, double first, double rest) {
    grid::myGrid g;
    g.SetUp(4, 4, 10, 10, 0);
    g.SetTitle(title);
    g.Fill(rest);
    // Fill runs first so it does not overwrite the corner value set here.
    g.SetValue(0, 0, first);
    const std::string f = dir.file(name);
    // EXPECT rather than ASSERT, so a failed save is reported and the name is still returned.
    EXPECT_TRUE(g.SaveGrd(f));
    return f;
  }
  int run(const std::string& lines) {
    // The previous dialog is destroyed here, so state passes between runs only through files on
    // disk.
    dlg = std::make_unique<dlg_stability>();
    answer(lines);
    // doModal reads the queued lines as its answers until the dialog closes.
    const int result = dlg->doModal();
    // A failed script, such as an unknown control label, is reported with the transcript, but the
    // result is still returned so a test can check the exit code.
    EXPECT_FALSE(script.failed()) << script.failure() << transcript();
    return result;
  }
  // Lines that add the grid with a weighting.
  static std::string add(const std::string& file, const std::string& weighting) {
    // The select button opens a file prompt, which the file line answers. For add(a, "50") the
    // lines are the press, the path of a, the weighting 50, and Add.
    return "press \"< Select Index Grid\"\n" + file + "\nset \"Weighting Factor\" " + weighting + "\npress \"Add\"\n";
  }
  // Searches the whole transcript, so the order of messages is not checked.
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }

  test::TempDir dir;
  std::string a, b;
  std::unique_ptr<dlg_stability> dlg;
};

TEST_F(StabilityDialogTest, EntriesAddedUpdatedRemovedWithTheirChecks) {
  // The entry name comes from the grid title, so adding a a second time with 50 clashes with
  // "Depth". Each refusal opens a message box, which the following "OK" closes. Depth is first
  // updated to 30 and then removed, which leaves only Roof.
  run(add(a, "0.5") + "OK\n" +  // refused
      add(a, "1.5") +           // accepted
      add(a, "50") + "OK\n" +   // the same name again
      add(b, "50") +
      "set \"Name\"\npress \"Add\"\nOK\n"                   // no name
      "set \"Name\" Nothing\npress \"Update\"\nOK\n"        // not in the list
      "select \"Factors\" \"Depth\"\n"
      "set \"Weighting Factor\" 30\npress \"Update\"\n"
      "select \"Factors\" \"Depth\"\n"
      "press \"Remove\"\n"                                   // removes Depth
      "press \"Remove\"\nOK\n"                               // nothing selected
      "press \"Exit\"\n");
  // Each refusal must appear at least once, with its wording matched exactly.
  for (const char* m : {"Weighting Factor must larger than zero!", "The entry with same name is already in the list!",
                         "Not all data is specified!", "This entry not in the list!", "No items were selected!"})
    EXPECT_TRUE(said(m)) << m;
  ASSERT_EQ(dlg->entries().size(), 1u);
  // The description is built from the grid title and its 4 * 4 size, and the weighting is kept as
  // the typed text "50".
  EXPECT_EQ(dlg->entries()[0], (ProjectEntry{"Roof", b, "Roof (grid: 4 * 4)", "50"}));
}

TEST_F(StabilityDialogTest, CreatesTheCompositeAndSavesTheProject) {
  const std::string prj = dir.file("Study.prj"), out = dir.file("Study.grd");
  // Create Index offers to save: "Yes" answers that, the next line names the output grid, and "OK"
  // closes the confirmation. Save and Exit then asks for the project file.
  run(add(a, "50") + add(b, "50") +
      "press \"Create Index\"\n"
      "Yes\n" + out + "\n"
      "OK\n"
      "press \"Save and Exit\"\n" + prj + "\n");
  // Before any save the project is called "Project1.prj", and the composite title uses that name.
  EXPECT_TRUE(said("Final index for project: Project1.prj produced! Do you want to save?"));
  EXPECT_TRUE(said("Final Index saved to grid file: " + out));
  grid::myGrid g;
  ASSERT_TRUE(g.LoadGrd(out, true));
  EXPECT_EQ(g.Title(), "Composite Stability Index for Project: Project1.prj");
  // Because only two distinct averages exist, rescaling maps them exactly to the ends of 0..100.
  EXPECT_DOUBLE_EQ(g.Value(0, 0), 100);  // (20 + 80) / 2 = 50, the highest
  EXPECT_DOUBLE_EQ(g.Value(1, 1), 0);    // (10 + 40) / 2 = 25, the lowest
  std::string text;
  ASSERT_TRUE(base::readTextFile(prj, text));
  // The project text is the entry count, then name, file, description and weighting on one line
  // each, with no final newline.
  EXPECT_EQ(text, "2\nDepth\n" + a + "\nDepth (grid: 4 * 4)\n50\nRoof\n" + b + "\nRoof (grid: 4 * 4)\n50");

  // Read back: the same rows, and the project named after its file.
  run("press \"< Select Project\"\n" + prj + "\npress \"Exit\"\n");
  // After loading, the project name is the path of the file that was read.
  EXPECT_EQ(dlg->projectName(), prj);
  // Row 1 of the "Factors" list holds the Roof entry's four fields in file order.
  EXPECT_EQ(dlg->find("Factors")->rows.at(1), (std::vector<std::string>{"Roof", b, "Roof (grid: 4 * 4)", "50"}));
}

TEST_F(StabilityDialogTest, ShortProjectLoadsWhatItHoldsAndKeepsTheName) {
  // This file declares 3 entries but holds only 2. missing.prj holds one entry whose grid file is
  // never written.
  const std::string prj = dir.write("short.prj", "3\nDepth\n" + a + "\nd\n50\nRoof\n" + b + "\nr\n20");
  const std::string missing = dir.write("missing.prj", "1\nGone\n" + dir.file("gone.grd") + "\nd\n50");
  // The second project replaces the first. Create Index then fails to read gone.grd, and each of
  // the two messages needs an "OK".
  run("press \"< Select Project\"\n" + prj + "\n"
      "press \"< Select Project\"\n" + missing + "\n"
      "press \"Create Index\"\nOK\nOK\n"                        // the reader's message, then ours
      "press \"Exit\"\n");
  EXPECT_TRUE(said("ends after 2 of its 3 entries"));
  EXPECT_TRUE(said("Grid File Read fail: " + dir.file("gone.grd")));
  // The name and list come from the second project alone, with its single entry, so loading does
  // not append.
  EXPECT_EQ(dlg->projectName(), missing);
  EXPECT_EQ(dlg->entries().size(), 1u);
}

TEST_F(StabilityDialogTest, SaveAndExitKeepsTheDialogWhenNoNameIsGiven) {
  // Cancelling the file prompt keeps the dialog open. The following Exit then closes it with
  // host::kIdCancel.
  EXPECT_EQ(run(add(a, "50") + "press \"Save and Exit\"\n*cancel*\npress \"Exit\"\n"), host::kIdCancel);
}

}  // namespace
}  // namespace stability
