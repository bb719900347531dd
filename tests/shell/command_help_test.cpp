// HELP NAME on the system's own commands: each has its long help, found in any
// case, and a command without long help still shows its one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/command_table.h"
#include "app/host_menus.h"
#include "app/vestrel_app.h"
#include "base/text.h"
#include "host/commands.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "shell/command_help.h"
#include "shell/command_line.h"
#include "shell_fixture.h"

namespace shell {
namespace {

TEST(CommandHelp, EveryCommandOfTheSystemsTableHasLongHelpInAnyCase) {
  for (const app::CommandEntry& e : app::commandTable()) {
    const std::string_view text = commandHelp(e.localName);
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    EXPECT_GE(lines, 3) << e.localName << ":\n" << text;
    EXPECT_EQ(commandHelp(base::toUpper(e.localName)), text) << e.localName;
    EXPECT_EQ(commandHelp(base::toLower(e.localName)), text) << e.localName;
  }
}

class SystemHelp : public ShellFixture {
 protected:
  void SetUp() override {
    app::resetHostMenus();
    ASSERT_EQ(app::acrxEntryPoint(app::kInitAppMsg, nullptr), 0);
  }
  void TearDown() override {
    app::acrxEntryPoint(app::kUnloadAppMsg, nullptr);
    app::resetHostMenus();
  }
};

TEST_F(SystemHelp, HelpNamesTheDialogsControlsAndFallsBackToTheOneLine) {
  // A loaded command, typed in three cases: its menu line and its long help.
  for (const char* typed : {"torv_gridFromPoint", "TORV_GRIDFROMPOINT", "torv_gridfrompoint"}) {
    const std::string t = run("HELP " + std::string(typed) + "\n");
    EXPECT_NE(t.find("TORV_GRIDFROMPOINT: generates grid file from point geological features"), std::string::npos)
        << t;
    EXPECT_NE(t.find("\"Create Grid from Survey Points\""), std::string::npos) << t;
    EXPECT_NE(t.find("\"Inverse Distance\""), std::string::npos) << t;
    EXPECT_EQ(t.find("No command is named"), std::string::npos) << t;
  }

  // The RFRI calculation names its dialog and every control the user works,
  // whether or not this session has the command loaded.
  const std::string calc = run("help torv_RFRI_Calc\n");
  for (const char* control : {"\"RFRI Calculation\"", "\"Found\"", "\"Valid\"", "\"Select File...\"",
                              "\"Calculate RFRI\"", "\"View Grid\"", "\"Save Grid\"", "\"OK\"", "\"Cancel\"",
                              "RFRI_FinalValue.grd"})
    EXPECT_NE(calc.find(control), std::string::npos) << control << " in\n" << calc;
  EXPECT_EQ(calc.find("No command is named"), std::string::npos) << calc;

  // A command of the system's group without long help shows its one line only.
  ASSERT_TRUE(host::addCommand({app::kCommandGroup, "_torv_helpless", "torv_helpless", host::kCmdModal, [] {},
                                "a line of its own"}));
  const std::string plain = run("HELP TORV_HELPLESS\n");
  EXPECT_NE(plain.find("\nTORV_HELPLESS: a line of its own\nCommand:"), std::string::npos) << plain;
  host::removeCommand(app::kCommandGroup, "_torv_helpless");
}

}  // namespace
}  // namespace shell
