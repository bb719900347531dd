/*
 * Tests the dialog framework by letting a script play the user. CountsDialog builds its controls
 * in the constructor, binds them to plain members in doDataExchange and loads them in
 * onInitDialog. Each scripted test installs a ScriptChannel through ScopedChannel before doModal,
 * so every scripted line becomes a user action, and the channel's transcript and failure text
 * record what happened. DataExchange is also exercised on its own, and disabled controls are
 * checked once without a script.
 */
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include "io/script_channel.h"
#include "ui/data_exchange.h"

namespace ui {
namespace {

// A small dialog with the usual kinds of controls and a range-checked field.
class CountsDialog : public Dialog {
 public:
  CountsDialog() : Dialog("Counts") {
    beginGroup("Grid Geometry");
    countX_ = &addIntegerEdit("Number of Cells in X Direction:", 0, 2000);
    endGroup();
    title_ = &addEdit("Grid Title");
    title_->onFieldLeft = [this] { ++fieldsLeft; };
    external_ = &addCheckBox("From External File");
    external_->onClick = [this] { log += "external;"; };
    method_ = &addRadioGroup("Interpolations", {"Simple Average", "Inverse Distance"}, 1);
    // Sorted, so the three items added below are stored as "0", "Roads", "Walls"; with an empty
    // label, the script reaches this list by its group name.
    layers_ = &addListBox("", {.multiSelect = true, .sorted = true});
    layers_->group = "Define Point Layers";
    for (const char* l : {"Walls", "0", "Roads"}) layers_->addItem(l);
    layers_->onSelChange = [this] { log += "layers;"; };
    addButton("Pick a Layer").onClick = [this] { log += "pick;"; };
  }
  int countX = 100;
  std::string title;
  bool external = false;
  int method = 0;
  int fieldsLeft = 0;
  std::string log;
  Control* layers_;

 protected:
  // integer runs before rangeInt: 1.5 is refused by the first with "Please enter an integer.",
  // while 2001 parses and is then refused by the second with the 1 to 2000 message.
  void doDataExchange(DataExchange& dx) override {
    dx.integer(*countX_, countX);
    dx.rangeInt(*countX_, countX, 1, 2000);
    dx.text(*title_, title);
    dx.check(*external_, external);
    dx.index(*method_, method);
  }
  void onInitDialog() override { updateData(false); }

 private:
  Control* countX_;
  Control* title_;
  Control* external_;
  Control* method_;
};

TEST(Dialog, ScriptDrivesControlsAndDataExchangeChecksRanges) {
  // Setting a value the field already holds, or ticking a box already ticked, must fire no event,
  // so fieldsLeft ends at 1 and log holds a single "external;"; "walls" and "pick a layer" show
  // that names match regardless of case.
  io::ScriptChannel script(
      "set \"Number of Cells in X Direction:\" 2001\n"
      "ok\n"
      "OK\n"  // answers the range message
      "set \"Number of Cells in X Direction:\" 20\n"
      "set \"Grid Title\" Coal\n"
      "set \"Grid Title\" Coal\n"  // unchanged: no field-left
      "check \"From External File\"\n"
      "check \"From External File\"\n"  // already ticked: no click
      "choose \"Simple Average\"\n"
      "select \"Define Point Layers\" \"walls\" \"0\"\n"
      "press \"pick a layer\"\n"
      "ok\n");
  io::ScopedChannel use(script);
  CountsDialog dlg;
  EXPECT_EQ(dlg.layers_->items, (std::vector<std::string>{"0", "Roads", "Walls"}));
  EXPECT_EQ(dlg.doModal(), io::kIdOk);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(dlg.countX, 20);
  EXPECT_EQ(dlg.title, "Coal");
  EXPECT_EQ(dlg.fieldsLeft, 1);
  EXPECT_TRUE(dlg.external);
  EXPECT_EQ(dlg.method, 0);
  EXPECT_EQ(dlg.layers_->selectedTexts(), (std::vector<std::string>{"0", "Walls"}));
  EXPECT_EQ(dlg.log, "external;layers;pick;");
  // The transcript keeps the message text together with the scripted answer to its button.
  EXPECT_NE(script.transcript().find("\nPlease enter an integer between 1 and 2000.\n[OK]: OK\n"), std::string::npos)
      << script.transcript();
}

// Records the field each message box is about.
class BoxRecorder : public io::ScriptChannel {
 public:
  using io::ScriptChannel::ScriptChannel;
  // Records the control before the base class answers, so the box still gets its scripted reply.
  int messageBox(const io::MessageBoxRequest& r) override {
    fields.push_back(r.control);
    return io::ScriptChannel::messageBox(r);
  }
  std::vector<int> fields;
};

TEST(Dialog, RefusedValueFocusesItsFieldAndTheBoxNamesIt) {
  BoxRecorder script("set \"Number of Cells in X Direction:\" 1.5\nok\n\n");
  io::ScopedChannel use(script);
  CountsDialog dlg;
  EXPECT_EQ(dlg.doModal(), io::kIdCancel);  // the script ends in the dialog
  EXPECT_EQ(script.failure(), "script: the script ended while the dialog \"Counts\" was open.");
  // The refused field keeps the focus after the box closes, and the box request carries that same
  // field's id.
  io::DialogView v = dlg.view();
  auto focused = std::find_if(v.controls.begin(), v.controls.end(), [](const io::ControlView& c) { return c.focused; });
  ASSERT_NE(focused, v.controls.end());
  EXPECT_EQ(focused->label, "Number of Cells in X Direction:");
  EXPECT_NE(script.transcript().find("Please enter an integer."), std::string::npos);
  // So a front-end can show the refusal beside the field.
  EXPECT_EQ(script.fields, std::vector<int>{focused->id});
}

// Numbers that are not finite never reach a dialog's values.
TEST(DataExchange, NumbersThatAreNotFiniteAreRefused) {
  // Spellings of NaN and infinity, plus 1e309 and -1e400, which overflow a double, must all fail
  // and leave the bound values at 7.
  for (const char* typed : {"nan", "inf", "-inf", "1e309", "-1e400", "NaN", "infinity"}) {
    Control c;
    c.text = typed;
    double real = 7;
    int whole = 7;
    // A fresh DataExchange for each call, so a failure in one cannot mark the other as failed.
    DataExchange dr(true);
    dr.real(c, real);
    EXPECT_TRUE(dr.failed()) << typed;
    EXPECT_EQ(dr.message(), "Please enter a number.") << typed;
    EXPECT_EQ(real, 7.0) << typed;
    DataExchange di(true);
    di.integer(c, whole);
    EXPECT_TRUE(di.failed()) << typed;
    EXPECT_EQ(whole, 7) << typed;
  }
}

TEST(Dialog, DisabledControlsIgnoreEventsAndOkNeedsAnEnabledButton) {
  CountsDialog dlg;
  Control* pick = dlg.find("Pick a Layer");
  ASSERT_NE(pick, nullptr);
  pick->enabled = false;
  // With no channel installed, handle is called directly; a press on the disabled button must not
  // run its onClick.
  dlg.handle(io::DialogEvent(io::DialogEvent::Kind::Press, pick->id));
  EXPECT_EQ(dlg.log, "");
  dlg.okButton()->enabled = false;
  // The second argument names the script in failure text, giving the "s:1:" prefix.
  io::ScriptChannel script("ok\n", "s");
  io::ScopedChannel use(script);
  EXPECT_EQ(dlg.doModal(), io::kIdCancel);
  EXPECT_EQ(script.failure().rfind("s:1: \"OK\" is disabled.", 0), 0u) << script.failure();
}

}  // namespace
}  // namespace ui
