/*
 * Tests the shell's command line by feeding it typed lines, either through the fixture's run
 * helper or through a ScriptChannel made the current channel for a scope. Each test then checks
 * the drawing, layers, system variables and documents the commands left behind, along with the
 * exact transcript text. The tests cover layers, display refresh, erase selection, hand drawing,
 * LIST, SETVAR and ZOOM, unknown commands, quitting at a terminal, and drawing files.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "cad/drawing_file.h"
#include "host/commands.h"
#include "host/curves.h"
#include "host/entities.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/sysvars.h"
#include "io/script_channel.h"
#include "support/temp_dir.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using Shell = ShellFixture;

TEST_F(Shell, LayersAreMadeSetAndSwitchedWithNamesInAnyCase) {
  // In this script, NEW takes a comma list, trims the space before Gob Area and rejects bad|name.
  // S finds pillars in any case but keeps the stored name Pillars, lo accepts the wildcard gob*,
  // and F refuses the current layer. The blank line after ? ends the listing.
  const std::string t = run("layer\nnew\nPillars, Gob Area,bad|name\nS\npillars\nlo\ngob*\nF\npillars\n\nLaYeR\n?\n\n\n");
  EXPECT_EQ(host::CurrentLayer(), "Pillars");
  EXPECT_TRUE(host::GetLayer("Gob Area")->locked);
  EXPECT_FALSE(host::GetLayer("Pillars")->frozen);
  EXPECT_FALSE(host::LayerExists("bad|name"));
  EXPECT_NE(t.find("Invalid layer name: bad|name"), std::string::npos);
  EXPECT_NE(t.find("Cannot freeze layer \"Pillars\".  It is the CURRENT layer."), std::string::npos);
  EXPECT_NE(t.find("\nLayer name                      On   Frozen  Locked    Color"
                   "\n0                               on   thawed  unlocked  7"
                   "\nPillars                         on   thawed  unlocked  7"
                   "\nGob Area                        on   thawed  locked    7"
                   "\nCurrent layer: Pillars"),
            std::string::npos)
      << t;
}

// The display is told to show the drawing again after a command that
// changed it, and not after one that only looks.
TEST_F(Shell, DisplayIsRefreshedAfterACommandOnlyWhenTheDrawingChanged) {
  // Records, at each "Command:" prompt, whether a refresh came since the
  // last request to the person.
  struct Counting : io::ScriptChannel {
    using io::ScriptChannel::ScriptChannel;
    // Any refresh marks the flag until the next request to the person clears it.
    void refresh() override { refreshed = true; }
    io::PromptReply prompt(const io::PromptRequest& r) override {
      refreshed = false;
      return io::ScriptChannel::prompt(r);
    }
    // Called at each Command prompt, this records whether a refresh came since the last prompt.
    std::optional<std::string> command(std::string_view text) override {
      atPrompts.push_back(refreshed);
      refreshed = false;
      return io::ScriptChannel::command(text);
    }
    bool refreshed = false;
    std::vector<bool> atPrompts;
  };
  const struct {
    const char* lines;
    bool refreshed;
  } cases[] = {
      {"HELP\n", false},
      {"LAYER\n?\n\n\n", false},
      {"ERASE\nall\n*cancel*\n", false},  // cancelled before it changed anything
      {"LINE\n0,0\n5,5\n\n", true},
      {"U\n", true},
      {"LAYER\nOFF\n0\n\n", true},
      {"NEW\n", true},
  };
  for (const auto& c : cases) {
    Counting script(c.lines, "t.scr");
    io::ScopedChannel scope(script);
    commandLine.run();
    // Every case shows two Command prompts: one before the command, where no refresh has come, and
    // one after it.
    EXPECT_EQ(script.atPrompts, (std::vector<bool>{false, c.refreshed})) << c.lines << script.transcript();
  }
}

TEST_F(Shell, EraseByWindowCrossingHandleAndAll) {
  const host::ObjectId in = host::CreateLine({1, 1, 0}, {2, 2, 0}, 1);
  const host::ObjectId across = host::CreateLine({5, 5, 0}, {50, 5, 0}, 1);
  const host::ObjectId far = host::CreateLine({40, 40, 0}, {45, 45, 0}, 1);
  const host::ObjectId picked = host::CreatePoint({30, 30, 0}, 1);
  // A window selects only what lies wholly inside it, so `across`, which leaves the window, stays.
  run("ERASE\nW\n0,0\n10,10\n\n");
  EXPECT_FALSE(host::GetEntity(in));
  EXPECT_TRUE(host::GetEntity(across));  // crosses the window, not inside it
  // A crossing box also takes what it touches, and a #handle picks one entity by handle, which
  // leaves only the point.
  run("erase\nc\n0,0\n10,10\n#" + cad::handleText(far) + "\n\n");
  EXPECT_EQ(host::AllEntities(), (std::vector<host::ObjectId>{picked}));
  const std::string t = run("erase\nall\n\n");
  EXPECT_TRUE(host::AllEntities().empty());
  EXPECT_EQ(t, "\nCommand: erase\nSelect objects: all\n1 found\nSelect objects: \nCommand: ");
}

TEST_F(Shell, DrawingByHand) {
  host::SetSysVarText("CECOLOR", "3");
  // CECOLOR 3 sets the colour of new entities. Inside LINE, u drops the 10,0 to 10,10 segment and
  // c closes back to 0,0, which leaves three lines. The pline uses @ offsets, and the pline
  // cancelled after one point draws nothing.
  run("line\n0,0\n10,0\n10,10\nu\n5,5\nc\npline\n0,0\n@4,0\n@0,3\n\npoint\n7,7,2\nrectang\n1,1\n3,2\n"
      "pline\n1,1\n*cancel*\n");
  std::vector<host::ObjectId> all = host::AllEntities();
  ASSERT_EQ(all.size(), 6u);  // three lines, a polyline, a point, a rectangle
  EXPECT_EQ(host::CurveVertices3d(all[1]).back(), (geom::Point3d{5, 5, 0}));
  EXPECT_EQ(host::CurveVertices3d(all[2]).back(), (geom::Point3d{0, 0, 0}));  // closed back to the start
  EXPECT_EQ(host::CurveVertices(all[3]), (geom::PointList{{0, 0}, {4, 0}, {4, 3}}));
  EXPECT_EQ(host::EntityColour(all[4]), 3);
  EXPECT_TRUE(host::IsClosedCurve(all[5]));
}

TEST_F(Shell, ListShowsEachSelectedObject) {
  host::EnsureLayer("Gob", 3);
  host::SetCurrentLayer("Gob");
  const host::ObjectId id = host::CreatePolyline({{0, 0}, {4, 0}, {4, 3}}, true, 0, 5);
  const std::string t = run("list\nall\n\n");
  // The closed triangle has sides 4, 3 and 5, so its length is 12 and its area is 4 x 3 / 2 = 6.
  // The entity colour 5 is printed, and the linetype shows as ByLayer.
  EXPECT_NE(t.find("\nLWPOLYLINE  Layer: \"Gob\"  Handle = " + cad::handleText(id) + "\n    Color: 5  Linetype: ByLayer\n    Closed"
                   "\n      at point  X=0.0000  Y=0.0000  Z=0.0000"
                   "\n      at point  X=4.0000  Y=0.0000  Z=0.0000"
                   "\n      at point  X=4.0000  Y=3.0000  Z=0.0000"
                   "\n    Length: 12.0000\n    Area: 6.0000"),
            std::string::npos)
      << t;
}

TEST_F(Shell, VariablesZoomAndRegisteredCommands) {
  int ran = 0;
  ASSERT_TRUE(host::addCommand({"SHELL_TEST", "_torv_test", "torv_test", host::kCmdModal, [&] { ++ran; }, "a test"}));
  host::CreateLine({0, 0, 0}, {100, 50, 0}, 1);
  // In this script, "many" is rejected and leaves LUPREC at 2, so VIEWCTR prints two decimals.
  // ZOOM with Enter centres on the line, at 50,25, and ZOOM P returns to the earlier view. The
  // registered command runs when its name is typed in upper case.
  const std::string t = run("setvar\nluprec\n2\nsetvar\nviewsize\nsetvar\nluprec\nmany\nTORV_TEST\nzoom\n\ngetvar\n"
                            "viewctr\nzoom\np\ngetvar\nviewctr\nhelp\n");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(host::GetSysVarInt("LUPREC"), 2);
  EXPECT_NE(t.find("VIEWSIZE is a read-only variable."), std::string::npos);
  EXPECT_NE(t.find("Invalid value for LUPREC."), std::string::npos);
  EXPECT_NE(t.find("VIEWCTR = 50.00,25.00,0.00"), std::string::npos) << t;
  EXPECT_NE(t.find("VIEWCTR = 6.20,4.50,0.00"), std::string::npos) << t;
  EXPECT_NE(t.find("\n  torv_test              a test"), std::string::npos);
  host::removeGroup("SHELL_TEST");
}

TEST_F(Shell, AnUnknownCommandStopsAScript) {
  // The unknown name ends the script, so the transcript stops at its message and LAYER never runs.
  const std::string t = run("NOSUCH\nlayer\n");
  EXPECT_EQ(commandLine.unknownCommands(), 1);
  EXPECT_EQ(commandLine.firstUnknown(), "NOSUCH");
  EXPECT_EQ(t, "\nCommand: NOSUCH\nUnknown command \"NOSUCH\".  Type HELP for the list of commands.");
}

TEST_F(Shell, AtATerminalAChangedDrawingIsNotDroppedUnasked) {
  CommandLine person(true);
  // In this script, Enter at a Command prompt repeats LAYER, which is how layer B gets made. QUIT
  // on a changed drawing asks first, and Cancel keeps the drawing open so LIST still runs. No ends
  // the session, and the last line is never read.
  io::ScriptChannel script("layer\nnew\nA\n\n\nnew\nB\n\nquit\nCancel\nlist\n\nquit\nNo\nlayer\n", "t.scr");
  io::ScopedChannel scope(script);
  person.run();
  EXPECT_TRUE(person.quitting());
  EXPECT_TRUE(host::LayerExists("B"));  // Enter repeated LAYER
  EXPECT_NE(script.transcript().find("\nSave changes to Drawing1.dwg?\nYes saves them, No drops them, Cancel keeps the drawing open."
                                            "\n[Yes] [No] [Cancel]: Cancel\nCommand: list"),
            std::string::npos)
      << script.transcript();
  EXPECT_FALSE(script.finished());  // nothing is read after QUIT
}

TEST_F(Shell, DrawingsAreSavedOpenedAndClosed) {
  test::TempDir dir;
  host::CreateLine({0, 0, 0}, {1, 1, 0}, 1, "Roads");
  const std::string path = dir.file("plan");
  // SAVEAS adds .dxf to a path without an extension. NEW and OPEN each add a document, which makes
  // three.
  run("saveas\n" + path + "\nnew\nopen\n" + path + ".dxf\n");
  EXPECT_EQ(host::documents().size(), 3u);
  EXPECT_EQ(host::currentDrawing().path(), path + ".dxf");
  EXPECT_EQ(host::EntityLayer(host::LastEntity()), "Roads");
  run("close\nclose\n");
  EXPECT_EQ(host::documents().size(), 1u);
  const std::string bad = dir.write("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
  // A DXF whose number field cannot be read reports its line and opens no document.
  const std::string t = run("open\n" + bad + "\n");
  EXPECT_NE(t.find("DXF error at line"), std::string::npos) << t;
  EXPECT_EQ(host::documents().size(), 1u);
}

}  // namespace
}  // namespace shell
