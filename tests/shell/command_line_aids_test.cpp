// UNDO/REDO across the host's commands, aliases, did-you-mean and HELP NAME,
// driven through a script as a person would type them.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/nearest_names.h"
#include "cad/dxf_writer.h"
#include "host/commands.h"
#include "host/entities.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/sysvars.h"
#include "io/script_channel.h"
#include "shell/aliases.h"
#include "shell/command_line.h"
#include "support/temp_dir.h"
#include "ui/settings.h"
#include "shell_fixture.h"

namespace shell {
namespace {

// Adds to the shell fixture a DXF text snapshot of the current drawing, so a test can compare
// whole drawing states before and after undo or redo instead of checking entities one at a time.
class Aids : public ShellFixture {
 protected:
  std::string dxf() { return cad::dxfText(host::currentDrawing()); }
};

// Each command is one undo step. The LINE here draws two segments, from 0,0 to 10,0 and from 10,0
// to 10,10.
TEST_F(Aids, UndoAndRedoStepThroughTheHostsCommands) {
  const std::string empty = dxf();
  run("line\n0,0\n10,0\n10,10\n\n");
  const std::string lines = dxf();
  // LAYER, RECTANG and SETVAR are three more undo steps, so `all` is the state after four
  // commands. The ERASE that follows is the fifth.
  run("layer\nnew\nPillars\ns\nPillars\n\nrectang\n1,1\n3,2\nsetvar\nluprec\n2\n");
  const std::string all = dxf();
  run("erase\nall\n\n");
  ASSERT_TRUE(host::AllEntities().empty());

  std::string t = run("u\n");
  EXPECT_NE(t.find("\nUndone: ERASE"), std::string::npos) << t;
  EXPECT_EQ(dxf(), all);
  // A count undoes that many steps, newest first. LUPREC goes back to 4, and the current layer
  // goes back to 0 as Pillars disappears.
  t = run("undo\n3\n");  // SETVAR, RECTANG, LAYER
  EXPECT_NE(t.find("Undone: SETVAR\nUndone: RECTANG\nUndone: LAYER"), std::string::npos) << t;
  EXPECT_EQ(dxf(), lines);
  EXPECT_EQ(host::GetSysVarInt("LUPREC"), 4);
  EXPECT_FALSE(host::LayerExists("Pillars"));
  EXPECT_EQ(host::CurrentLayer(), "0");

  // Redo replays in the original order, LAYER and then RECTANG, so SETVAR stays undone. The two
  // line segments plus the rectangle make three entities.
  t = run("redo\nredo\n");
  EXPECT_NE(t.find("Redone: LAYER"), std::string::npos) << t;
  EXPECT_NE(t.find("Redone: RECTANG"), std::string::npos) << t;
  EXPECT_EQ(host::CurrentLayer(), "Pillars");
  EXPECT_EQ(host::AllEntities().size(), 3u);

  // Only RECTANG, LAYER and LINE are left to undo, so asking for 10 undoes all three and reports
  // it. The bare undo then finds nothing. The redo list survives the undos, so four redos rebuild
  // LINE, LAYER, RECTANG and SETVAR.
  t = run("undo\n10\nundo\n\nredo\nredo\nredo\nredo\n");
  EXPECT_NE(t.find("Everything has been undone."), std::string::npos) << t;
  EXPECT_NE(t.find("Nothing to undo in Drawing1.dwg."), std::string::npos) << t;
  EXPECT_EQ(dxf(), all);  // LINE, LAYER, RECTANG and SETVAR again
  t = run("redo\nredo\n");
  EXPECT_NE(t.find("Redone: ERASE"), std::string::npos) << t;
  EXPECT_NE(t.find("Nothing to redo."), std::string::npos) << t;
  // A new drawing has nothing to undo.
  t = run("new\nu\n");
  EXPECT_NE(t.find("Nothing to undo in Drawing2.dwg."), std::string::npos) << t;
  EXPECT_EQ(dxf(), empty);
}

TEST_F(Aids, ACommandThatFailsHalfWayLeavesNothingToUndo) {
  // The command leaves a line and a layer behind before it throws. The shell reports the failure
  // and rolls the partial work back, so the next U reaches the earlier LINE.
  ASSERT_TRUE(host::addCommand({"AIDS_TEST", "_torv_half", "torv_half", host::kCmdModal, [] {
                                  host::CreateLine({0, 0, 0}, {1, 1, 0}, 1);
                                  host::EnsureLayer("Half", 2);
                                  throw std::runtime_error("out of memory");
                                }, ""}));
  run("line\n0,0\n1,0\n\n");
  const std::string before = dxf();
  const std::string t = run("torv_half\nu\n");
  EXPECT_NE(t.find("TORV_HALF failed: out of memory"), std::string::npos) << t;
  EXPECT_NE(t.find("Undone: LINE"), std::string::npos) << t;  // the line, not the failed command
  host::removeGroup("AIDS_TEST");
  // `before` held the earlier line, which U has now undone. The failed command's line and layer
  // are gone as well.
  EXPECT_NE(before, dxf());
  EXPECT_TRUE(host::AllEntities().empty());
  EXPECT_FALSE(host::LayerExists("Half"));
}

TEST_F(Aids, ACommandBrokenOffPutsItselfBackButOneThatGoesOnKeepsItsWork) {
  // Draws and polls the break key; broken off, it ends there, or (told to
  // go on) asks for more and draws again, as a dialog whose build was
  // stopped and then built again.
  bool goOn = false;
  // The return fires on either of two conditions: no break is pending, or goOn is false. In both
  // cases the command ends after its first line.
  ASSERT_TRUE(host::addCommand({"AIDS_TEST", "_torv_long", "torv_long", host::kCmdModal, [&] {
                                  host::CreateLine({0, 0, 0}, {1, 1, 0}, 1);
                                  if (!io::current().breakRequested() || !goOn) return;
                                  host::Input again = host::GetKword("\nGo on? [Yes/No]: ", "Yes No");
                                  if (again.status == host::InputStatus::Keyword && again.text == "Yes")
                                    host::CreateLine({0, 0, 0}, {2, 2, 0}, 1);
                                }, ""}));
  // Broken off with goOn false, the command removes its own line, so U finds nothing to undo.
  std::string t = run("torv_long\n*break*\nu\n");
  EXPECT_NE(t.find("Nothing to undo"), std::string::npos) << t;  // the broken-off command put itself back
  EXPECT_TRUE(host::AllEntities().empty());
  goOn = true;
  // Told to go on, the command draws a second line, and a single U removes both lines as one
  // TORV_LONG step.
  t = run("torv_long\n*break*\nYes\n");
  EXPECT_EQ(host::AllEntities().size(), 2u);
  t = run("u\n");
  EXPECT_NE(t.find("Undone: TORV_LONG"), std::string::npos) << t;
  EXPECT_TRUE(host::AllEntities().empty());
  host::removeGroup("AIDS_TEST");
}

TEST_F(Aids, AliasesRunTheirCommandsAndUsersAddTheirOwn) {
  test::TempDir config;
  // The shell reads aliases from vestrel/settings.json under XDG_CONFIG_HOME, so the test points
  // that variable at a temporary directory and restores the old value at the end.
  const std::string former = ::getenv("XDG_CONFIG_HOME");
  ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  std::filesystem::create_directories(config.path() / "vestrel");
  config.write("vestrel/settings.json", R"({"aliases": {"LN": "line", "l": "POINT", "bad name": "LINE"}})");
  // The table as HELP shows it: the host's, with the user's added and one
  // of its names given to another command; names with spaces are left out.
  std::vector<Alias> table = aliases();
  // Returns an empty string when the table has no alias of that name.
  auto target = [&](const std::string& name) {
    for (const Alias& a : table)
      if (a.name == name) return a.command;
    return std::string();
  };
  EXPECT_EQ(target("PL"), "PLINE");
  EXPECT_EQ(target("REC"), "RECTANG");
  EXPECT_EQ(target("LA"), "LAYER");
  // A user's alias keeps its command text as written, while its name is upper-cased, as the L
  // entry shows.
  EXPECT_EQ(target("LN"), "line");
  EXPECT_EQ(target("L"), "POINT");
  EXPECT_EQ(target("BAD NAME"), "");

  // Typed in lower case, the aliases draw a line, a point and a rectangle, and make layer A.
  run("ln\n0,0\n5,0\n\nl\n3,3\nrec\n0,0\n1,1\nla\nnew\nA\n\n");
  const std::vector<host::ObjectId> all = host::AllEntities();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(host::LayerExists("A"));
  const std::string help = run("help\n");
  EXPECT_NE(help.find("LN    line"), std::string::npos) << help;
  EXPECT_NE(help.find("settings.json"), std::string::npos) << help;
  ::setenv("XDG_CONFIG_HOME", former.c_str(), 1);
}

TEST_F(Aids, UnknownNamesGetTheNearestAndHelpTellsMore) {
  struct Case {
    const char* typed;
    const char* said;
  } cases[] = {
      {"ERAS", "Unknown command \"ERAS\". Did you mean ERASE?"},
      {"lyaer", "Unknown command \"LYAER\". Did you mean LAYER?"},
      {"QWERTYUIOP", "Unknown command \"QWERTYUIOP\".  Type HELP for the list of commands."},
  };
  for (const Case& c : cases) {
    // Each name runs in a fresh CommandLine on its own script. An unknown command ends a script,
    // so each one needs its own.
    CommandLine fresh{false, true};
    io::ScriptChannel script(std::string(c.typed) + "\n", "t.scr");
    io::ScopedChannel scope(script);
    fresh.run();
    EXPECT_NE(script.transcript().find(c.said), std::string::npos) << script.transcript();
  }
  // LINE is too far from SAVE to be suggested. orList joins every name with commas except the
  // last, which it joins with "or".
  EXPECT_EQ(base::nearestNames("SAVE", {"SAVEAS", "SAVE2", "LINE"}), (std::vector<std::string>{"SAVEAS", "SAVE2"}));
  EXPECT_EQ(base::orList({"A", "B", "C"}), "A, B or C");

  // The la alias and the ? form both reach a command's long help. A misspelled name gets the
  // nearest command name.
  std::string t = run("HELP LAYER\nhelp la\n? undo\nhelp erse\n");
  EXPECT_NE(t.find("LAYER: list, make, set"), std::string::npos) << t;
  EXPECT_NE(t.find("Enter an option [?/New/Set/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]"), std::string::npos) << t;
  EXPECT_NE(t.find("Aliases: LA"), std::string::npos) << t;
  EXPECT_NE(t.find("Enter the number of operations to undo <1>"), std::string::npos) << t;
  EXPECT_NE(t.find("No command is named \"ERSE\". Did you mean ERASE?"), std::string::npos) << t;
}

TEST_F(Aids, CancelAtCommandIsNotACommandAndTheScriptGoesOn) {
  // A cancel at the Command prompt counts as no command, so the script goes on and the second
  // POINT draws the only entity.
  const std::string t = run("*cancel*\npoint\n*cancel*\npoint\n1,1\n");
  EXPECT_EQ(commandLine.unknownCommands(), 0);
  EXPECT_EQ(host::AllEntities().size(), 1u);
  EXPECT_EQ(t.find("Unknown command"), std::string::npos) << t;
}

}  // namespace
}  // namespace shell
