/*
 * Tests TabDialog with two LoggingPage objects that append every page hook to one shared string,
 * so the expected log fixes the order of init, activation, leave check and main dialog notices.
 * Scripts switch tabs and fill fields to show that only the active page's controls can be reached.
 */
#include "ui/tab_dialog.h"

#include <gtest/gtest.h>

#include "io/script_channel.h"

namespace ui {
namespace {

class LoggingPage : public Page {
 public:
  LoggingPage(std::string name, std::string* log) : name_(std::move(name)), log_(log) {
    field = &addEdit(name_ + " field");
  }
  void onInitPage() override { *log_ += name_ + ":init;"; }
  void onTabActivation(bool on) override { *log_ += name_ + (on ? ":on;" : ":off;"); }
  // Logs each attempt to leave, and refuses while the field holds "bad".
  bool onTabChanging() override {
    *log_ += name_ + ":leave?;";
    return field->text != "bad";
  }
  void onMainDialogOK() override { *log_ += name_ + ":ok;"; }
  void onMainDialogCancel() override { *log_ += name_ + ":cancel;"; }
  Control* field;

 private:
  std::string name_;
  std::string* log_;
};

TEST(TabDialog, TabsRunTheLeaveCheckAndPagesHearTheMainDialog) {
  std::string log;
  LoggingPage grid("grid", &log), build("build", &log);
  TabDialog dlg("Create Grid from Survey Points");
  EXPECT_EQ(dlg.addPage("Grid Dimension", grid), 1);
  EXPECT_EQ(dlg.addPage("Build Grid", build), 2);
  EXPECT_EQ(dlg.pageAt(2), nullptr);
  io::ScriptChannel script(
      "set \"grid field\" bad\n"
      "tab \"Build Grid\"\n"      // refused by the leave check
      "set \"grid field\" good\n"
      "tab \"Build Grid\"\n"
      "set \"build field\" x\n"   // only the active page's controls are there
      "ok\n");
  io::ScopedChannel use(script);
  EXPECT_EQ(dlg.doModal(), io::kIdOk);
  EXPECT_FALSE(script.failed()) << script.failure();
  // The build page is initialised only when first activated, and OK notifies both pages in the
  // order they were added.
  EXPECT_EQ(log, "grid:init;grid:on;grid:leave?;grid:leave?;grid:off;build:init;build:on;grid:ok;build:ok;");
  EXPECT_EQ(build.field->text, "x");
  EXPECT_NE(script.transcript().find("[Create Grid from Survey Points / Build Grid] set \"build field\" x"),
            std::string::npos);
}

TEST(TabDialog, ADirectiveForAnotherPagesControlStopsTheScript) {
  std::string log;
  LoggingPage grid("grid", &log), build("build", &log);
  TabDialog dlg("Define a Grid");
  dlg.addPage("Grid Dimension", grid);
  dlg.addPage("Build Grid", build);
  io::ScriptChannel script("set \"build field\" x\n", "t.scr");
  io::ScopedChannel use(script);
  EXPECT_EQ(dlg.doModal(), io::kIdCancel);
  // The list names only the active page's field, then the buttons and both tabs.
  EXPECT_EQ(script.failure(),
            "t.scr:1: No control \"build field\" in dialog \"Define a Grid\". Its controls:\n"
            "  \"grid field\" (edit)\n  \"OK\" (button)\n  \"Cancel\" (button)\n"
            "  \"Grid Dimension\" (tab)\n  \"Build Grid\" (tab); the script stops.");
  // Cancel reaches the build page too, although it was never shown or initialised.
  EXPECT_EQ(log, "grid:init;grid:on;grid:cancel;build:cancel;");
}

}  // namespace
}  // namespace ui
