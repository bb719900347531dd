/*
 * Tests the tabbed frame that holds the grid definition pages. Its definition starts from the
 * stored base grid, and Next and Back walk the pages in a ring, subject to each page's leave
 * check. OK writes the definition back to the document data, while Cancel, or a restore without
 * OK, leaves it untouched. The definition texts can also be turned into a grid. LogPage appends
 * activations and OK notices to a string owned by the test so their order can be checked.
 */
#include "gridding/pro_main_tab.h"

#include <gtest/gtest.h>

#include "doc/doc_data.h"
#include "grid/my_grid.h"
#include "io/script_channel.h"

namespace gridding {
namespace {

// A page that logs what the frame tells it and refuses to be left while its
// field holds "bad".
class LogPage : public CAcUiTabChildDialogExt {
 public:
  // The log string belongs to the test and must outlive the page. The page adds one edit field,
  // named after itself, which scripts set by that name.
  LogPage(std::string name, std::string* log) : name_(std::move(name)), log_(log) { field = &addEdit(name_); }
  void onTabActivation(bool on) override {
    if (on) *log_ += name_ + ";";
  }
  // Returning false refuses the page change or OK, and the current page stays shown.
  bool onTabChanging() override { return field->text != "bad"; }
  void onMainDialogOK() override { *log_ += name_ + ":ok;"; }
  ui::Control* field;

 private:
  std::string name_;
  std::string* log_;
};

class ProMainTabTest : public ::testing::Test {
 protected:
  // Releasing the document data before and after each test keeps one test's stored grid out of the
  // next.
  void SetUp() override { doc::releaseDocData(); }
  void TearDown() override { doc::releaseDocData(); }

  // The script's channel is current only during the modal run. Afterwards the test checks that the
  // channel did not fail and keeps the transcript for searching.
  int run(CProMainTab& dlg, std::string_view script) {
    io::ScriptChannel channel(script, "t.scr");
    io::ScopedChannel use(channel);
    int result = dlg.doModal();
    EXPECT_FALSE(channel.failed()) << channel.failure();
    transcript = channel.transcript();
    return result;
  }
  std::string transcript;
};

TEST_F(ProMainTabTest, StartsFromTheBaseGridWithCountsAndWidthsDefaulted) {
  // The empty count, the "abc" count and the "0.5" width come back as 10. The other width and the
  // rotation and origin texts are kept as given, the empty one included.
  doc::DocData().grid = {"", "abc", "0.5", "7", "30", "", "12.5"};
  CProMainTab dlg("Define a Grid");
  EXPECT_EQ(dlg.GridDefinition(), (doc::BaseGrid{"10", "10", "10", "7", "30", "", "12.5"}));
  EXPECT_EQ(dlg.title(), "Define a Grid");
  dlg.SetTitle("");  // an empty title keeps the caption
  EXPECT_EQ(dlg.title(), "Define a Grid");
}

TEST_F(ProMainTabTest, NextAndBackWalkThePagesThroughTheLeaveCheck) {
  std::string log;
  LogPage a("a", &log), b("b", &log), c("c", &log);
  CProMainTab dlg("Walk");
  EXPECT_EQ(dlg.AddPage(11, "A", a), 1);
  EXPECT_EQ(dlg.AddPage(12, "B", b), 2);
  EXPECT_EQ(dlg.AddPage(13, "C", c), 3);
  // PageAt is zero-based and gives null out of range, while AddPage returns the one-based page
  // count.
  EXPECT_EQ(dlg.PageAt(1), &b);
  EXPECT_EQ(dlg.PageAt(3), nullptr);
  EXPECT_EQ(dlg.PageAt(-1), nullptr);
  EXPECT_EQ(dlg.PageTemplateId(2), 13u);
  EXPECT_EQ(a.mainTab(), &dlg);
  dlg.SetOkCaption("Next>>");
  dlg.SetShowBackButton(true);
  // Back from A wraps to C and Next from C wraps to A. An OK with a good field moves on to B,
  // which gives the log "a;c;a;b;". The refused OK and Back log nothing.
  int result = run(dlg,
                   "press \"<< Back\"\n"  // before the first: the last
                   "press \"Next>>\"\n"   // after the last: the first
                   "set \"a\" bad\n"
                   "ok\n"                 // refused by the leave check: stays on A
                   "press \"<< Back\"\n"  // refused too
                   "set \"a\" good\n"
                   "ok\n"
                   "cancel\n");
  EXPECT_EQ(result, io::kIdCancel);
  EXPECT_EQ(log, "a;c;a;b;");
}

TEST_F(ProMainTabTest, OkStoresTheDefinitionAndCancelLeavesTheBaseGrid) {
  std::string log;
  LogPage a("a", &log);
  {
    CProMainTab dlg("Define a Grid");
    dlg.AddPage(0, "Grid Dimension", a);
    dlg.GridDefinition().countX = "25";
    EXPECT_EQ(run(dlg, "cancel\n"), io::kIdCancel);
  }
  // Cancel leaves the stored grid at its empty default, even though countX was edited.
  EXPECT_EQ(doc::DocData().grid, doc::BaseGrid{});
  {
    CProMainTab dlg("Define a Grid");
    dlg.AddPage(0, "Grid Dimension", a);
    dlg.GridDefinition().countX = "25";
    // OK first checks the page shown; the back button stays hidden unless
    // asked for.
    EXPECT_EQ(run(dlg, "set \"a\" bad\nok\nset \"a\" fine\nok\n"), io::kIdOk);
    EXPECT_EQ(transcript.find("<< Back"), std::string::npos);
  }
  // The stored grid holds the edited count 25, with the other count and both widths defaulted to
  // 10 and the empty texts kept empty.
  EXPECT_EQ(doc::DocData().grid, (doc::BaseGrid{"25", "10", "10", "10", "", "", ""}));
  // Each of the two runs logs "a;" when the page shows, and "a:ok;" appears only once, for the
  // accepted OK of the second run.
  EXPECT_EQ(log, "a;a;a:ok;");
}

TEST_F(ProMainTabTest, BuildGridFromMainDialogReadsTheTexts) {
  CProMainTab dlg;
  // The text "-20abc" reads as -20, and a rotation of 90 is taken in degrees and becomes pi/2.
  dlg.GridDefinition() = {"4", "3", "2.5", "1.5", "90", "100", "-20abc"};
  grid::myGrid g;
  ASSERT_TRUE(dlg.BuildGridFromMainDialog(g));
  EXPECT_EQ(g.CountX(), 4);
  EXPECT_EQ(g.CountY(), 3);
  EXPECT_DOUBLE_EQ(g.CellWidthX(), 2.5);
  EXPECT_DOUBLE_EQ(g.CellWidthY(), 1.5);
  EXPECT_NEAR(g.Rotation(), M_PI / 2, 1e-6);
  EXPECT_DOUBLE_EQ(g.Origin().x, 100.0);
  EXPECT_DOUBLE_EQ(g.Origin().y, -20.0);
  // A definition the grid refuses does not leave the former one standing in.
  dlg.GridDefinition().countX = "0";
  EXPECT_FALSE(dlg.BuildGridFromMainDialog(g));
  dlg.GridDefinition().countX = "1";  // accepted, but one column is no grid
  EXPECT_FALSE(dlg.BuildGridFromMainDialog(g));
}

TEST_F(ProMainTabTest, RestoreWithoutOkEndsTheDialogAsCancelled) {
  std::string log;
  LogPage a("a", &log);
  CProMainTab dlg("Build");
  dlg.AddPage(0, "A", a);
  // Hiding and then restoring with false ends the modal run as Cancel, so the edited countX of 77
  // never reaches the document.
  a.addButton("Fail").onClick = [&] {
    dlg.HideMainDialog();
    EXPECT_TRUE(dlg.hidden());
    dlg.RestoreMainDialog(false);
  };
  dlg.GridDefinition().countX = "77";
  EXPECT_EQ(run(dlg, "press \"Fail\"\n"), io::kIdCancel);
  EXPECT_EQ(doc::DocData().grid.countX, "");
}

}  // namespace
}  // namespace gridding
