/*
 * Tests for the menu code. MenuDescription turns raw captions, macros and helps into the item
 * lists. macroCommand reads a command name back out of a macro, which lets the test check the menu
 * against commandTable. ToggleMenu puts the Vestrel pull-down on a HostMenus bar or takes it off,
 * and where it lands depends on how many menus the bar holds.
 */
#include "app/menu.h"

#include <gtest/gtest.h>

#include <strings.h>

#include "app/command_table.h"
#include "app/host_menus.h"

namespace app {
namespace {

// The blank caption is dropped and the other captions are trimmed, "&" marks included. The macro
// keeps its command trimmed, behind the prefix and with one trailing space. An empty help is built
// from the caption with "&" removed, so "&Index &Mapping" gives "Index Mapping -- Vestrel
// Command.", while a given help stays as written.
TEST(MenuDescription, ItemsAreTrimmedAndGetMacroPrefixAndComposedHelp) {
  MenuDescription m("Vestrel");
  m.AddItem("   ", "ignored", "");
  m.AddItem("  &Index &Mapping ", " torv_indexmapping ", "");
  m.AddItem("<-Clear Objects in Layer", "torv_clearWorkingLayer", "");
  m.AddItem("About", "'_torv_torvabout", "About Vestrel System for Mines");
  EXPECT_EQ(m.captions(), (std::vector<std::string>{"&Index &Mapping", "<-Clear Objects in Layer", "About"}));
  EXPECT_EQ(m.macros()[0], "\x03\x03torv_indexmapping ");
  EXPECT_EQ(m.helps(), (std::vector<std::string>{"Index Mapping -- Vestrel Command.",
                                                 "<-Clear Objects in Layer -- Vestrel Command.",
                                                 "About Vestrel System for Mines"}));
}

// The prefix, the leading "'" and "_" and the trailing space are all stripped, and the command
// keeps its case.
TEST(MenuDescription, MacrosRunTheirCommands) {
  EXPECT_EQ(macroCommand("\x03\x03'_torv_torvabout "), "torv_torvabout");
  EXPECT_EQ(macroCommand("\x03\x03_torv_setgrid "), "torv_setgrid");
  EXPECT_EQ(macroCommand("\x03\x03torv_ferrok "), "torv_ferrok");
  // Every macro of the menu names a command of the table (case aside).
  MenuDescription m = vestrelMenu();
  for (size_t k = 0; k < m.captions().size(); ++k) {
    const std::string& caption = m.captions()[k];
    // Captions starting with "--" or "->" are skipped, so only the remaining items are checked
    // against the table.
    if (caption.starts_with("--") || caption.starts_with("->")) continue;
    std::string cmd = macroCommand(m.macros()[k]);
    bool found = false;
    // Table names are mixed case ("torv_clearWorkingLayer") and macros may not be, so the match
    // ignores case.
    for (const CommandEntry& e : commandTable()) found = found || strcasecmp(e.localName, cmd.c_str()) == 0;
    EXPECT_TRUE(found) << caption << " runs " << cmd;
  }
}

TEST(CommandTable, ThirtyOneModalCommandsInOneGroup) {
  auto table = commandTable();
  ASSERT_EQ(table.size(), 31u);
  EXPECT_STREQ(table.front().localName, "torv_setGrid");
  EXPECT_STREQ(table[25].localName, "tabTest");
  EXPECT_STREQ(table.back().localName, "torv_RFRI_Mapping");
  for (const CommandEntry& e : table) {
    EXPECT_STREQ(e.group, "TORVVestrel");
    // Each entry carries flag value 1, and its global name is "_" followed by the local name.
    EXPECT_EQ(e.flags, 1);
    EXPECT_EQ(e.globalName[0], '_');
    EXPECT_STREQ(e.globalName + 1, e.localName);
  }
}

// Each test starts and ends on the default host bar, so no test sees a Vestrel menu left over from
// another.
class ToggleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHostMenus(); }
  void TearDown() override { resetHostMenus(); }
  static std::vector<std::string> bar(const HostMenus& h) {
    std::vector<std::string> names;
    for (int k = 0; k < h.bar.count(); ++k) names.push_back(h.bar.at(k).name);
    return names;
  }
};

TEST_F(ToggleMenuTest, TwiceRestoresTheBarAndNeverRefillsTheMenu) {
  HostMenus& h = hostMenus();
  const auto before = bar(h);
  ASSERT_EQ(before.size(), 5u);
  EXPECT_EQ(ToggleMenu(vestrelMenu(), h), MenuResult::Inserted);
  // On the default five-menu bar the pull-down goes in at index 3, before "&Tools".
  EXPECT_EQ(bar(h), (std::vector<std::string>{"&File", "&Edit", "&View", "Vestrel", "&Tools", "&Help"}));
  EXPECT_EQ(ToggleMenu(vestrelMenu(), h), MenuResult::Removed);
  EXPECT_EQ(bar(h), before);
  EXPECT_EQ(ToggleMenu(vestrelMenu(), h), MenuResult::Inserted);
  // The lowercase lookup finds the "Vestrel" menu. After a remove and a second insert the group
  // still holds six menus, so inserting again reuses the menu and adds no copy.
  PopMenu* pop = h.groups.front()->find("vestrel");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(h.groups.front()->size(), 6u);

  // The pull-down: 31 entries at the top, the submenu holding six commands,
  // a separator and the closing item with its marker dropped.
  EXPECT_EQ(pop->items.size(), 31u);
  // Item 28 is the submenu with eight items: six commands, a separator, and a closing item whose
  // caption has lost its "<-" while its help still shows it.
  const PopMenuItem& sub = pop->items[28];
  EXPECT_EQ(sub.kind, PopMenuItem::Kind::SubMenu);
  EXPECT_EQ(sub.caption, "&Polyline Utilities");
  ASSERT_EQ(sub.items.size(), 8u);
  EXPECT_EQ(sub.items[6].kind, PopMenuItem::Kind::Separator);
  EXPECT_EQ(sub.items[7].caption, "Clear Objects in Layer");
  EXPECT_EQ(sub.items[7].help, "<-Clear Objects in Layer -- Vestrel Command.");
  EXPECT_EQ(pop->items.back().macro, "\x03\x03'_torv_torvabout ");
  EXPECT_EQ(pop->items[1].kind, PopMenuItem::Kind::Separator);
}

TEST_F(ToggleMenuTest, PositionOnShortBars) {
  // A bar of n menus takes the menu at max(n - 2, ...) or 1 when that is below 2.
  for (auto [n, expected] : {std::pair{2, 1}, {3, 1}, {4, 2}, {0, 0}}) {
    HostMenus h;
    h.groups.push_back(std::make_unique<MenuGroup>("ACAD"));
    // Menus are named "A", "B" and so on, and each is put on the bar in order.
    for (int k = 0; k < n; ++k) h.bar.insert(k, h.groups.front()->add(std::string(1, char('A' + k))));
    EXPECT_EQ(ToggleMenu(vestrelMenu(), h), MenuResult::Inserted);
    EXPECT_EQ(h.bar.indexOf(*h.groups.front()->find("Vestrel")), expected) << n << " menus";
  }
}

}  // namespace
}  // namespace app
