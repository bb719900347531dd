// The module's commands run as the host runs them: loaded through the entry
// point, looked up in the command stack by name and answered by a script.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/command_table.h"
#include "app/host_menus.h"
#include "app/link_opener.h"
#include "app/menu_command.h"
#include "app/vestrel_app.h"
#include "doc/doc_data.h"
#include "host/commands.h"
#include "host/entities.h"
#include "host/layers.h"
#include "host/session.h"
#include "host/xdata.h"
#include "io/script_channel.h"
#include "support/temp_dir.h"
#include "ui/settings.h"

namespace app {
namespace {

// Each test gets a fresh config directory through XDG_CONFIG_HOME, so the profile values written
// by commands land there. It also gets a reset menu bar and a freshly loaded module, and TearDown
// undoes all three.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is kept so TearDown can put it back. When it was unset, TearDown unsets the
    // variable instead.
    if (old) oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // Menus are reset before loading because loading puts the Vestrel menu on the bar, and
    // TorvMenuTwiceRestoresTheMenuBar expects it at index 3.
    resetHostMenus();
    // The entry point must return 0 for the init message. Otherwise the test stops here.
    ASSERT_EQ(acrxEntryPoint(kInitAppMsg, nullptr), 0);
  }
  void TearDown() override {
    // The module is unloaded before the menus are reset, so unloading still finds the bar it
    // changed.
    acrxEntryPoint(kUnloadAppMsg, nullptr);
    resetHostMenus();
    if (oldConfig_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
  }

  // Runs `command` as typed at the command line, answered by `script`.
  void run(std::string_view command, std::string_view script) {
    const host::Command* c = host::findCommand(command);
    // An ASSERT inside this helper only returns from run(). The test still goes on, marked as
    // failed.
    ASSERT_NE(c, nullptr) << command;
    io::ScriptChannel channel(script, "t.scr");
    channel.setShowForms(true);
    // The channel stays in use only while `use` lives, so the command must run inside this scope.
    io::ScopedChannel use(channel);
    c->run();
    // A run passes only when the script answered without failure and the channel reports finished.
    // The transcript is printed to help diagnose either case.
    EXPECT_FALSE(channel.failed()) << channel.failure() << "\n" << channel.transcript();
    EXPECT_TRUE(channel.finished()) << channel.transcript();
    transcript = channel.transcript();
  }
  // The check searches only the transcript of the latest run().
  bool said(std::string_view text) const { return transcript.find(text) != std::string::npos; }
  static std::vector<std::string> record() {
    std::vector<std::string> texts;
    // The record lives under "TorvBaseGrid" in the "TORV_STABILITY_DICTIONARY" dictionary. With no
    // record the vector is empty, and every item must have code 1, with "?" standing in for an
    // item that has no text.
    if (auto data = host::GetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"))
      for (const host::DataItem& item : *data) {
        EXPECT_EQ(item.code, 1);
        texts.push_back(item.asText() ? *item.asText() : "?");
      }
    return texts;
  }

  test::TempDir config;
  // The session is built after the temp dir, so it is destroyed before the directory goes.
  host::ScopedSession session;
  std::string transcript;

 private:
  std::string oldConfig_;
};

// The script answers six prompts and leaves rotation at its default, which the record shows as
// "0".
const char* kDefine =
    "set \"X Coordinate of Grid Origin:\" 100\n"
    "set \"Y Coordinate of Grid Origin:\" 200\n"
    "set \"Cell Width in X Direction:\" 20\n"
    "set \"Cell Width in Y Direction:\" 10\n"
    "set \"Number of Cells in X Direction:\" 30\n"
    "set \"Number of Cells in Y Direction:\" 40\n"
    "ok\n";

TEST_F(CommandsTest, LoadingRegistersTheBuiltCommandsAndUnloadingRemovesThem) {
  const host::Command* c = host::findCommand("_TORV_SETGRID");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->group, "TORVVestrel");
  EXPECT_EQ(c->localName, "torv_setGrid");
  EXPECT_EQ(c->help, "defines a base grid for this session");
  // Lookups by "_TORV_SETGRID" and "tabtest" both succeed, so names are matched without regard to
  // case.
  EXPECT_NE(host::findCommand("tabtest"), nullptr);
  // A command whose work is not built is not offered.
  for (const app::CommandEntry& e : app::commandTable())
    if (!e.handler) {
      EXPECT_EQ(host::findCommand(e.localName), nullptr) << e.localName;
    }
  EXPECT_NE(host::findCommand("torv_RFRI_Calc"), nullptr);
  acrxEntryPoint(kUnloadAppMsg, nullptr);
  EXPECT_EQ(host::findCommand("torv_setGrid"), nullptr);
  EXPECT_EQ(acrxEntryPoint(kInitAppMsg, nullptr), 0);
  EXPECT_NE(host::findCommand("torv_setGrid"), nullptr);
  // An unknown message number is answered with 0.
  EXPECT_EQ(acrxEntryPoint(99, nullptr), 0);
}

TEST_F(CommandsTest, SetGridWritesTheRecordAndTheProfileOnceEachRun) {
  run("torv_setGrid", kDefine);
  EXPECT_TRUE(said("\nDocument Base Grid for this session is defined!"));
  // Record order is cells X and Y, cell widths X and Y, origin X and Y, then rotation. Origins are
  // written with six decimals, so 100 becomes "100.000000".
  EXPECT_EQ(record(), (std::vector<std::string>{"30", "40", "20", "10", "100.000000", "200.000000", "0"}));
  ui::Settings& s = ui::settings();
  EXPECT_EQ(s.profileString("Settings", "GridXNum"), "30");
  EXPECT_EQ(s.profileString("Settings", "GridXCellYW"), "10");
  EXPECT_EQ(s.profileString("Settings", "GridRotA"), "0");
  EXPECT_EQ(s.profileString("Settings", "GridOY"), "200.000000");

  // The next dialog starts from the base grid; a second definition replaces
  // the record as a whole.
  run("torv_setGrid", "set \"Number of Cells in X Direction:\" 5\nok\n");
  // The prompt offers the previous answer in brackets, so Y keeps 40 from the first run.
  EXPECT_TRUE(said("Number of Cells in Y Direction: [40]"));
  EXPECT_EQ(record(), (std::vector<std::string>{"5", "40", "20", "10", "100.000000", "200.000000", "0"}));
  // The dictionary still holds one entry, so the second run replaced the record and did not add a
  // new one.
  EXPECT_EQ(host::currentDrawing().namedObjects().dictionary("TORV_STABILITY_DICTIONARY")->size(), 1u);

  // Cancel changes nothing.
  run("torv_setGrid", "set \"Number of Cells in X Direction:\" 7\ncancel\n");
  EXPECT_EQ(record()[0], "5");
  EXPECT_EQ(doc::DocData().grid.countX, "5");
  EXPECT_EQ(ui::settings().profileString("Settings", "GridXNum"), "5");
}

TEST_F(CommandsTest, TabTestStoresOnlyTheBaseGrid) {
  run("tabTest", kDefine);
  EXPECT_EQ(doc::DocData().grid.countY, "40");
  EXPECT_TRUE(record().empty());
  // tabTest sets only the document data: no record and no profile entry.
  EXPECT_FALSE(ui::settings().profileString("Settings", "GridXNum"));
}

TEST_F(CommandsTest, EachDrawingKeepsItsOwnBaseGridUntilItCloses) {
  cad::Drawing& first = host::currentDrawing();
  run("torv_setGrid", kDefine);
  cad::Drawing& second = host::documents().openNew();
  const host::DocumentId secondId = host::currentDocument();
  run("torv_setGrid", "ok\n");
  // The new drawing's prompt offers 10 cells, not the first drawing's 30.
  EXPECT_TRUE(said("Number of Cells in X Direction: [10]"));
  EXPECT_EQ(doc::DocData().grid.countX, "10");
  ASSERT_TRUE(host::documents().setCurrent(&first));
  EXPECT_EQ(doc::DocData().grid.countX, "30");
  EXPECT_TRUE(doc::hasDocData(secondId));
  host::closeDrawing(second);
  // A drawing's document data lasts until that drawing closes.
  EXPECT_FALSE(doc::hasDocData(secondId));
}

// A drawing saved with a base grid record starts from it when opened again,
// rotation included; a damaged record is not taken.
TEST_F(CommandsTest, AnOpenedDrawingStartsFromItsBaseGridRecord) {
  // The last text, "30", is the rotation.
  const std::vector<std::string> texts = {"30", "40", "20", "10", "100.000000", "200.000000", "30"};
  host::DataList data;
  for (const std::string& t : texts) data.push_back(host::DataItem::text(1, t));
  host::documents().openNew();
  ASSERT_TRUE(host::SetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid", data));
  run("torv_setGrid", "ok\n");
  EXPECT_TRUE(said("Number of Cells in X Direction: [30]")) << transcript;
  EXPECT_TRUE(said("Rotation to X axis (degree)  : [30]")) << transcript;
  // BaseGrid lists rotation before the origins, while the record puts it last.
  EXPECT_EQ(doc::DocData().grid, (doc::BaseGrid{"30", "40", "20", "10", "30", "100.000000", "200.000000"}));
  EXPECT_EQ(record(), texts) << "written back unchanged";

  host::documents().openNew();
  // With one item removed the record has six texts instead of seven, so the grid stays at its
  // default.
  data.pop_back();
  ASSERT_TRUE(host::SetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid", data));
  EXPECT_EQ(doc::DocData().grid, doc::BaseGrid{});
}

TEST_F(CommandsTest, RecordWriterReportsAnEntryInTheWay) {
  // A plain record already sits under the dictionary's name, so the command reports it and writes
  // nothing.
  host::currentDrawing().namedObjects().setXrecord("TORV_STABILITY_DICTIONARY", {});
  run("torv_setGrid", "ok\n");
  EXPECT_TRUE(said("\nEntry found in the NOD, but it is not a dictionary."));
  EXPECT_TRUE(record().empty());
}

TEST_F(CommandsTest, TorvMenuTwiceRestoresTheMenuBar) {
  HostMenus& menus = hostMenus();
  const int withMenu = menus.bar.count();
  ASSERT_EQ(menus.bar.at(3).name, "Vestrel");  // put there by loading
  run("TORVMenu", "");
  EXPECT_EQ(menus.bar.count(), withMenu - 1);
  run("torvmenu", "");
  EXPECT_EQ(menus.bar.count(), withMenu);
  EXPECT_EQ(menus.bar.at(3).name, "Vestrel");
  EXPECT_EQ(menus.bar.at(3).items.size(), 31u);
}

TEST_F(CommandsTest, ClearWorkingLayerErasesTheWorkingLayerOrTheChosenLayers) {
  ASSERT_TRUE(host::EnsureWorkingLayer());
  ASSERT_TRUE(host::EnsureLayer("Gob", 3));
  for (int k = 0; k < 3; ++k) host::CreatePoint({double(k), 0, 0}, 7, host::kWorkingLayer);
  const host::ObjectId gob = host::CreateLine({0, 0, 0}, {5, 5, 0}, 3, "Gob");

  // Enter takes the working layer; Cancel in the box keeps everything.
  run("torv_clearWorkingLayer", "\nCancel\n");
  EXPECT_TRUE(said("Remove all 3 objects in layer:<TORV_Working_Layer>!"));
  EXPECT_EQ(host::AllEntities().size(), 4u);
  run("torv_clearWorkingLayer", "\nOK\n");
  EXPECT_TRUE(said("\n 3 objects in layer:<TORV_Working_Layer> are removed!"));
  EXPECT_EQ(host::AllEntities(), std::vector<host::ObjectId>{gob});
  // The layer was already emptied, so only the message comes back.
  run("torv_clearWorkingLayer", "Working\n");
  EXPECT_TRUE(said("\n no objects in layer: TORV_Working_Layer"));

  // "Select" with the layer dialog cancelled does nothing; with a layer
  // ticked, that layer is cleared.
  run("torv_clearWorkingLayer", "Select\ncancel\n");
  EXPECT_EQ(host::AllEntities().size(), 1u);
  // "s" is taken as "Select". Gob is ticked in the layer dialog, and OK confirms the removal.
  run("torv_clearWorkingLayer", "s\ncheck \"Item\" \"Gob\"\nok\nOK\n");
  EXPECT_TRUE(said("[Select Layers to Clear]")) << transcript;
  EXPECT_TRUE(said("\n 1 objects in layer:<Gob> are removed!"));
  EXPECT_TRUE(host::AllEntities().empty());
  run("torv_clearWorkingLayer", "*cancel*\n");
}

TEST_F(CommandsTest, MenuCommandShowsTheBarAndAnswersTheChosenItemsCommand) {
  // The lambda runs only the menu choice, not the command, and returns the command it would run,
  // if any.
  auto choose = [&](std::string_view script) {
    io::ScriptChannel channel(script, "t.scr");
    io::ScopedChannel use(channel);
    std::optional<std::string> command = chooseMenuCommand(hostMenus());
    EXPECT_FALSE(channel.failed()) << channel.failure();
    transcript = channel.transcript();
    return command;
  };
  // The menu name matches regardless of case, and the command comes back in lowercase.
  EXPECT_EQ(choose("vestrel\n1\n"), "torv_setgrid");
  EXPECT_TRUE(said("Menu bar: File | Edit | View | Vestrel | Tools | Help"));
  EXPECT_TRUE(said("   1  Define Base Grid"));
  EXPECT_TRUE(said("      Polyline Utilities >"));
  // The "'_" and "_" leading the macros do not appear in the returned command.
  EXPECT_EQ(choose("Vestrel\n29\n"), "torv_torvabout");
  EXPECT_EQ(choose("Vestrel\n28\n"), "torv_clearWorkingLayer");
  EXPECT_EQ(choose("File\n3\n"), "save");
  EXPECT_EQ(choose("Vestrel\n99\n"), std::nullopt);
  EXPECT_TRUE(said("No item 99 in the menu."));
  EXPECT_EQ(choose("Draw\n"), std::nullopt);
  EXPECT_TRUE(said("No menu \"Draw\" on the menu bar."));
  // An empty answer gives no command.
  EXPECT_EQ(choose("\n"), std::nullopt);
}

TEST_F(CommandsTest, AboutBoxLinksOpenTheirTargets) {
  std::vector<std::string> opened;
  setLinkOpener([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  run("torv_torvabout",
      "press \"Vestrel Ground Control Software\"\n"
      "press \"Support: support@vestrel.example.org\"\n"
      "cancel\n");
  setLinkOpener({});
  EXPECT_TRUE(said("Intergrated Vestrel System"));
  // A target that xdg-open would read as an option is never passed on.
  io::ScriptChannel channel;
  io::ScopedChannel use(channel);
  // A target starting with "--" is refused and reported, and the recording opener never sees it.
  EXPECT_FALSE(openLink("--manual"));
  EXPECT_NE(channel.transcript().find("Cannot open \"--manual\"."), std::string::npos);
  // Only the two pressed links were opened, the support address turned into a mailto target.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://vestrel.example.org/", "mailto:support@vestrel.example.org"}));
}

}  // namespace
}  // namespace app
