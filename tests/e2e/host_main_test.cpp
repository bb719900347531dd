// `vestrel [DRAWING ...] [--script FILE] [--save OUT]`, run as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cad/drawing_file.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// Every case below passes its arguments as one command line, run in the temporary folder.
Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

// A plan with two lines on "Pillars" and one on "Gob".
std::string writePlan(const test::TempDir& dir) {
  // Lines a and b lie within x 0..10 and y 0..5, inside the erase window -1,-1 to 11,6 used below;
  // c at y = 100 lies outside it.
  cad::Drawing d;
  cad::Entity a(cad::LineData{{0, 0, 0}, {10, 0, 0}});
  a.layer = "Pillars";
  cad::Entity b(cad::LineData{{0, 5, 0}, {10, 5, 0}});
  b.layer = "Pillars";
  cad::Entity c(cad::LineData{{100, 100, 0}, {110, 100, 0}});
  c.layer = "Gob";
  d.add(a), d.add(b), d.add(c);
  std::string error;
  const std::string path = dir.file("plan.dxf");
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value; the path is returned either way.
  EXPECT_TRUE(cad::writeDrawingFile(d, path, error)) << error;
  return path;
}

TEST(HostMain, AScriptRunsOnTheDrawingAndSaveWritesTheResult) {
  test::TempDir dir;
  const std::string plan = writePlan(dir);
  // The first line begins with ';' and does not appear as a command in the transcript; the blank
  // line after 11,6 ends the selection, and the lines after LAYER create the layer Results.
  dir.write("run.scr", "; erase what lies near the origin\nERASE\nw\n-1,-1\n11,6\n\nLAYER\nnew\nResults\n\n");
  Outcome r = vestrel(dir, plan + " --script " + dir.file("run.scr") + " --save " + dir.file("out.dxf"));
  EXPECT_EQ(r.status, 0) << r.err;
  // The transcript echoes each prompt with the script's reply, and "2 found" shows both Pillars
  // lines fell inside the window.
  EXPECT_NE(r.out.find("\nCommand: ERASE\nSelect objects: w\nSpecify first corner: -1,-1\n"
                       "Specify opposite corner: 11,6\n2 found\nSelect objects: \nCommand: LAYER"),
            std::string::npos)
      << r.out;
  std::string error;
  std::unique_ptr<cad::Drawing> out = cad::readDrawingFile(dir.file("out.dxf"), error);
  ASSERT_TRUE(out) << error;
  // Three lines less the two erased leaves only the Gob line.
  EXPECT_EQ(out->entityCount(), 1u);
  EXPECT_TRUE(out->layers().contains("Results"));
}

TEST(HostMain, AScriptThatEndsWithAPromptOpenFailsNamingIt) {
  test::TempDir dir;
  // The script stops after the first corner, leaving the opposite-corner prompt waiting for input.
  dir.write("open.scr", "ERASE\nw\n0,0\n");
  Outcome r = vestrel(dir, "--script " + dir.file("open.scr") + " --save " + dir.file("out.dxf"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the script ended while the prompt \"Specify opposite corner:\" (a corner point) was open"),
            std::string::npos)
      << r.err;
  // A failed script leaves no --save output behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.dxf")));
}

TEST(HostMain, BadStartsAreRefused) {
  test::TempDir dir;
  dir.write("quit.scr", "quit\n");
  // A drawing that cannot be opened gives status 1, a missing script or an unknown subcommand
  // status 2, and a script of "quit" alone status 0.
  EXPECT_EQ(vestrel(dir, dir.file("missing.dxf") + " --script " + dir.file("quit.scr")).status, 1);
  EXPECT_EQ(vestrel(dir, "--script " + dir.file("missing.scr")).status, 2);
  EXPECT_EQ(vestrel(dir, "--script " + dir.file("quit.scr")).status, 0);
  EXPECT_EQ(vestrel(dir, "nosuchsubcommand").status, 2);
  // A --save that cannot be written is said before the script runs.
  const Outcome r = vestrel(dir, "--script " + dir.file("quit.scr") + " --save " + dir.file("no/such/out.dxf"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--save " + dir.file("no/such/out.dxf") + ": cannot write there: the folder " +
                       dir.file("no/such") + " does not exist"),
            std::string::npos)
      << r.err;
  // No "Command:" prompt in the output shows the script never started.
  EXPECT_EQ(r.out.find("Command:"), std::string::npos) << r.out;
}

// A folder named where a file is expected is said by name and cause, with a
// non-zero exit, by every command that reads a file; none aborts.
TEST(HostMain, AFolderWhereAFileIsExpectedIsRefusedByName) {
  test::TempDir dir;
  const std::string plan = writePlan(dir);
  // dir.folder makes a directory with a file-like name and returns its path.
  const std::string folder = dir.folder("plan2.dxf");
  dir.folder("steps");
  // OPEN is answered first with the folder, which the file dialog refuses, then with the plan,
  // which it opens.
  dir.write("open.scr", "OPEN\n" + folder + "\n" + plan + "\n");
  // The array is built in full before the loop, so the folders g.grd and m.inp made by dir.folder
  // inside it already exist when the "grid plot" case names g.grd through dir.file.
  const struct {
    std::string args;
    int status;
    std::string said;  // in stdout or stderr
  } cases[] = {
      {"info " + folder, 1, "Cannot open \"" + folder + "\": it is a folder, not a file"},
      {"render " + folder + " -o " + dir.file("p.png"), 1, "it is a folder, not a file"},
      {folder + " --script " + dir.file("open.scr"), 1, "Cannot open \"" + folder + "\": it is a folder, not a file"},
      {"--script " + dir.file("steps"), 2, "cannot read the script " + dir.file("steps") + ": it is a folder, not a file"},
      {"grid info " + dir.folder("g.grd"), 1, "(it is a folder, not a file)"},
      {"grid plot " + dir.file("g.grd") + " -o " + dir.file("g.dxf"), 1, "(it is a folder, not a file)"},
      {"ferrok " + dir.folder("m.inp"), 1, "vestrel ferrok: cannot open " + dir.file("m.inp") + ": it is a folder"},
      // OPEN of a folder is refused by the file dialog; the next line opens the plan.
      {"--script " + dir.file("open.scr"), 0, "is a folder. Type a file name."},
  };
  for (const auto& c : cases) {
    const Outcome r = vestrel(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
    // A message may go to either stream, so the two are searched together.
    EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << c.args << "\n" << r.out << r.err;
  }
}

TEST(HostMain, ADirectiveWhereNoDialogIsOpenStopsTheScriptNamingTheLine) {
  test::TempDir dir;
  dir.write("run.scr", "LAYER\nNew\nok\n\nset \"Min. Points:\" 3\nLAYER\n");
  const Outcome r = vestrel(dir, "--script " + dir.file("run.scr"));
  EXPECT_EQ(r.status, 1);
  // At the free-text prompt "ok" was the layer's name; the directive at
  // Command: stops the run on its line.
  EXPECT_NE(r.out.find("Enter name list for new layer(s): ok"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(dir.file("run.scr") + ":5: unknown command \"set \"Min. Points:\" 3\" (a dialog directive, "
                       "but no dialog is open at \"Command:\")"),
            std::string::npos)
      << r.err;
}

// Options that would give a blank picture are refused with a message.
TEST(HostMain, RenderRefusesOptionsThatShowNothing) {
  // The plan's lines span x 0..110 and y 0..100, so the window 500,500,600,600 holds none of them,
  // and the Gob line at y = 100 falls outside -5,-5,20,20 although the Pillars lines lie within
  // it.
  test::TempDir dir;
  const std::string plan = writePlan(dir);
  const std::string png = " -o " + dir.file("p.png");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"--layers Roads", "--layers \"Roads\" names no layer of " + plan},
      {"--window 500,500,600,600", "nothing of " + plan + " is drawn in the window 500,500,600,600"},
      {"--layers Gob --window -5,-5,20,20", "is drawn on the layers Gob in the window -5,-5,20,20"},
  };
  for (const auto& c : cases) {
    const Outcome r = vestrel(dir, "render " + plan + png + " " + c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
    // A refused render writes no picture.
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.png"))) << c.args;
  }
  // Gob alone, with no window, has something to draw and renders.
  EXPECT_EQ(vestrel(dir, "render " + plan + png + " --layers Gob").status, 0);
}

}  // namespace
