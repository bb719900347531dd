/*
 * Drives the colour schema dialog with scripted input and checks the breaks, the listed rows, the
 * colours and what the settings remember. Each script line sets a field, presses a button, selects
 * or double-clicks a list row, answers a prompt, or closes the dialog with ok or cancel. The
 * fixture points XDG_CONFIG_HOME at a temporary folder, so every test starts with no remembered
 * colours, and TearDown puts the old value back. run() copies the class list out of the dialog
 * before the dialog goes out of scope. stored() reads the remembered colour string.
 */
#include "plot/colour_schema_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "io/script_channel.h"
#include "support/temp_dir.h"
#include "ui/settings.h"

namespace {

using grid::CColorRainbow;

// Points the user's settings at a fresh folder for one test.
class ColourSchemaDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves old_ empty, and TearDown reads an empty old_ as a sign to unset the
    // variable again.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
  }
  // Runs the dialog from `script`; answers the dialog's result.
  int run(CColorRainbow& rainbow, std::vector<grid::ColourBreak> schema, const std::string& script) {
    io::ScriptChannel channel(script);
    io::ScopedChannel use(channel);
    plot::CColorRainbowDialog dlg(rainbow, std::move(schema));
    const int result = dlg.doModal();
    // Every scripted step must match a prompt and the whole script must be used up, or the test
    // fails here.
    EXPECT_FALSE(channel.failed()) << channel.failure();
    EXPECT_TRUE(channel.finished());
    // Copied now, because the dialog is destroyed when run() returns.
    transcript = channel.transcript();
    rows = dlg.classList().items;
    colours = dlg.classList().colours;
    return result;
  }
  // An empty optional means the dialog has stored no colours in this test's settings folder.
  std::optional<std::string> stored() { return ui::settings().dialogData("TORVVestrel::CRainBow", "RainBowColor"); }

  test::TempDir dir_;
  std::string old_;
  std::string transcript;
  std::vector<std::string> rows;
  std::vector<int> colours;
};

TEST_F(ColourSchemaDialog, ResetAddAndDeleteEditTheBreaks) {
  CColorRainbow r;
  // Reset with 0, 95 and 10 gives breaks 0 to 100. The second add of 45.00000000001 must not stay
  // as a break of its own: after one delete of 45 (the first answer, No, keeps it and the second,
  // Yes, removes it), only the steps of 10 remain.
  ASSERT_EQ(run(r, {},
                "set \"Minimum:\" 0\nset \"Maximum:\" 95\nset \"Interval:\" 10\npress \"Reset >>\"\n"
                "set \"Value to Add:\" 45\npress \"Add >>\"\n"
                "set \"Value to Add:\" 45.00000000001\npress \"Add >>\"\n"
                "select \"Preview Color\" \"45 - 50\"\npress \"Delete Selection\"\nNo\npress \"Delete Selection\"\nYes\n"
                "set \"Interval:\" 0\npress \"Reset >>\"\n"  // refused: nothing changes
                "ok\n"),
            io::kIdOk);
  EXPECT_NE(transcript.find("Delete value break point: 45"), std::string::npos) << transcript;
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front(), "90 - 100");  // the highest class at the top
  EXPECT_EQ(rows.back(), "0 - 10");
  const std::vector<double> want = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  EXPECT_EQ(r.Breaks(), want);
  // Rows run highest first, so the last colour belongs to class 0 - 10. The stored list starts
  // from the lowest class.
  EXPECT_EQ(colours.back(), 174);
  EXPECT_EQ(stored(), "174,170,190,200,210,230,10,30,40,50");
}

TEST_F(ColourSchemaDialog, ColoursDefaultGreysAndPickedColourAreRemembered) {
  CColorRainbow r;
  // Seven classes of 1 from 0 to 7. Double-clicking row 0 - 1 and answering 1 gives class 0 colour
  // 1.
  ASSERT_EQ(run(r, {},
                "set \"Minimum:\" 0\nset \"Maximum:\" 7\nset \"Interval:\" 1\npress \"Reset >>\"\npress \"B/W\"\n"
                "double \"Preview Color\" \"0 - 1\"\n1\n"
                "ok\n"),
            io::kIdOk);
  // Classes 0 and 5 share the first of the five greys: both change.
  EXPECT_EQ(colours, (std::vector<int>{251, 1, 254, 253, 252, 251, 1}));
  // Only the first of the five greys changed, so the remembered list still holds five entries.
  EXPECT_EQ(stored(), "1,251,252,253,254");

  // The next dialog without a schema starts from the remembered colours.
  CColorRainbow again;
  // Default brings back 11 breaks and colour 174 for the lowest class, and cancel returns
  // kIdCancel.
  ASSERT_EQ(run(again, {}, "press \"Default\"\ncancel\n"), io::kIdCancel);
  EXPECT_EQ(again.Breaks().size(), 11u);
  EXPECT_EQ(colours.back(), 174);
  CColorRainbow fresh;
  ASSERT_EQ(run(fresh, {}, "cancel\n"), io::kIdCancel);
  // A new dialog with no schema takes its colours from the settings, even though it is cancelled.
  EXPECT_EQ(fresh.Colours(), (std::vector<int>{1, 251, 252, 253, 254}));
  EXPECT_EQ(stored(), "1,251,252,253,254");  // Cancel stores nothing
}

TEST_F(ColourSchemaDialog, EditColourSchemaReplacesTheGridsSchemaOnlyOnOk) {
  grid::myGrid g;
  ASSERT_TRUE(g.SetUp(2, 2, 1, 1, 0));
  g.ColourSchema() = {{0, 3}, {5, 4}, {10, 5}};
  {
    io::ScriptChannel channel("set \"Value to Add:\" 7\npress \"Add >>\"\ncancel\n");
    io::ScopedChannel use(channel);
    EXPECT_FALSE(plot::EditColourSchema(g));
  }
  EXPECT_EQ(g.ColourSchema().size(), 3u);
  io::ScriptChannel channel("set \"Value to Add:\" 7\npress \"Add >>\"\nok\n");
  io::ScopedChannel use(channel);
  // On ok, break 7 goes between 5 and 10 and becomes BreakValue(2).
  ASSERT_TRUE(plot::EditColourSchema(g));
  ASSERT_EQ(g.ColourSchema().size(), 4u);
  EXPECT_EQ(g.BreakValue(2), 7);
  // The schema's colours come back with it; the new class reuses the list.
  EXPECT_EQ(g.ColourOfClass(0), 3);
  EXPECT_EQ(g.ColourOfClass(1), 4);
  // Class 2, from 7 to 10, gets colour 3 again, the first of the colours the classes used.
  EXPECT_EQ(g.ColourOfClass(2), 3);
  EXPECT_TRUE(channel.transcript().find("Color Schema Setting") != std::string::npos);
}

}  // namespace
