/*
 * Tests parseDirective, which reads one script line such as `press "OK"` against a DialogView
 * snapshot. It yields either a DialogEvent that names the control by id, with item indices or
 * text, or an error explaining the refusal. The sample dialog includes duplicate labels, a
 * disabled button, a read-only edit, an unlabelled list found by its group caption, a radio group
 * and a check-box list. These exercise each way a label is matched or refused.
 */
#include "io/directive.h"

#include <gtest/gtest.h>

namespace io {
namespace {

// Fields not set here keep their defaults, so a control is enabled and writable unless changed
// afterwards.
ControlView control(int id, ControlKind kind, std::string label) {
  ControlView c;
  c.id = id;
  c.kind = kind;
  c.label = std::move(label);
  return c;
}

DialogView sampleDialog() {
  DialogView v;
  v.id = 1;
  v.title = "Create Grid";
  v.tabs = {"Grid Dimension", "Build Grid"};
  v.activeTab = 0;
  v.controls.push_back(control(1, ControlKind::NumberEdit, "X Coordinate of Grid &Origin:"));
  // Ids 2 and 3 share a label: a bare label is ambiguous, and "#2" picks the second.
  v.controls.push_back(control(2, ControlKind::Button, "< Cell Size"));
  v.controls.push_back(control(3, ControlKind::Button, "< Cell Size"));
  ControlView list = control(4, ControlKind::ListBox, "");
  // The list has an empty label and is found through its group caption. Its error messages
  // therefore quote "" (see the "Roads" case).
  list.group = "Define Point Layers";
  list.items = {"0", "Walls", "walls2"};
  list.multiSelect = true;
  v.controls.push_back(list);
  ControlView radio = control(5, ControlKind::RadioGroup, "Interpolations");
  radio.items = {"Simple Average", "Inverse Distance"};
  v.controls.push_back(radio);
  v.controls.push_back(control(6, ControlKind::CheckBox, "From External File"));
  ControlView total = control(7, ControlKind::Edit, "Total number of Cells:");
  total.readOnly = true;
  v.controls.push_back(total);
  ControlView save = control(8, ControlKind::Button, "< &Save Grid");
  save.enabled = false;
  v.controls.push_back(save);
  ControlView ok = control(9, ControlKind::Button, "OK");
  ok.role = ControlRole::Ok;
  v.controls.push_back(ok);
  ControlView checks = control(10, ControlKind::ListBox, "Item");
  checks.items = {"0", "Walls"};
  checks.checkBoxes = true;
  v.controls.push_back(checks);
  return v;
}

using K = DialogEvent::Kind;

TEST(Directive, ActionsNameControlsByLabel) {
  DialogView v = sampleDialog();
  struct Case {
    const char* line;
    K kind;
    int control;
    std::vector<int> items;
    std::string text;
  };
  // Labels match regardless of case and of the '&' accelerator. An unquoted value is trimmed,
  // while a quoted one is kept verbatim. "walls" selects "Walls" rather than "walls2", and the
  // items come back as ascending indices {0, 1} whatever order they were typed in. "cancel" gives
  // control 0 because this dialog has no control with a Cancel role.
  const Case cases[] = {
      {R"(set "x coordinate of grid origin:"  12.5 )", K::SetText, 1, {}, "12.5"},
      {R"(SET "X Coordinate of Grid Origin:" "  a b ")", K::SetText, 1, {}, "  a b "},
      {R"(press "< Cell Size#2")", K::Press, 3, {}, ""},
      {R"(select "Define Point Layers" "walls" "0")", K::Select, 4, {0, 1}, ""},
      {R"(select "Define Point Layers")", K::Select, 4, {}, ""},
      {R"(choose "inverse distance")", K::Choose, 5, {1}, ""},
      {R"(choose "Interpolations" "Simple Average")", K::Choose, 5, {0}, ""},
      {R"(check "From External File")", K::Check, 6, {}, ""},
      {R"(uncheck "Item" "Walls")", K::Uncheck, 10, {1}, ""},
      {R"(double "Define Point Layers" "walls2")", K::DoubleClick, 4, {2}, ""},
      {R"(press "OK")", K::Ok, 9, {}, ""},
      {"ok", K::Ok, 9, {}, ""},
      {"cancel", K::Cancel, 0, {}, ""},
  };
  for (const Case& c : cases) {
    DirectiveResult r = parseDirective(c.line, v);
    ASSERT_TRUE(r.event) << c.line << ": " << r.error;
    EXPECT_EQ(r.event->kind, c.kind) << c.line;
    EXPECT_EQ(r.event->control, c.control) << c.line;
    EXPECT_EQ(r.event->items, c.items) << c.line;
    EXPECT_EQ(r.event->text, c.text) << c.line;
  }
  // Tab names also match regardless of case, and the event carries the tab's index.
  DirectiveResult t = parseDirective(R"(tab "build grid")", v);
  ASSERT_TRUE(t.event);
  EXPECT_EQ(t.event->tab, 1);
}

TEST(Directive, RefusalsSayWhy) {
  DialogView v = sampleDialog();
  struct Case {
    const char* line;
    const char* errorStart;
  };
  // Only the start of each error is given. Messages may continue with more detail after it.
  const Case cases[] = {
      {R"(press "< Cell Size")", "2 controls are named"},
      {R"(press "< Save Grid")", "\"< Save Grid\" is disabled."},
      {R"(set "Total number of Cells:" 5)", "\"Total number of Cells:\" is read-only."},
      {R"(set "< Cell Size#1" 5)", "\"< Cell Size#1\" is a button, not a text field."},
      {R"(select "Define Point Layers" "Roads")", "\"\" has no item \"Roads\""},
      {R"(check "Interpolations")", "\"Interpolations\" is a radio group, not a check box."},
      {R"(frobnicate "OK")", "Unknown directive \"frobnicate\""},
      {R"(press "OK)", "missing closing quote"},
      {R"(tab "Nowhere")", "No tab \"Nowhere\""},
  };
  for (const Case& c : cases) {
    DirectiveResult r = parseDirective(c.line, v);
    EXPECT_FALSE(r.event) << c.line;
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_EQ(r.error.rfind(c.errorStart, 0), 0u) << c.line << " gave: " << r.error;
  }
}

TEST(Directive, UnknownLabelListsTheDialogsControls) {
  // The unknown-control flag is set apart from the error text, so a caller can tell this case from
  // other refusals.
  DirectiveResult r = parseDirective(R"(press "Pick a Layer")", sampleDialog());
  EXPECT_TRUE(r.unknownControl);
  // Each control is listed with its raw label, '&' included, a word for its kind, and a disabled
  // marker. The tabs follow after every control.
  EXPECT_EQ(r.error,
            "No control \"Pick a Layer\" in dialog \"Create Grid\". Its controls:\n"
            "  \"X Coordinate of Grid &Origin:\" (number)\n"
            "  \"< Cell Size\" (button)\n"
            "  \"< Cell Size\" (button)\n"
            "  \"Define Point Layers\" (list)\n"
            "  \"Interpolations\" (radio group)\n"
            "  \"From External File\" (check box)\n"
            "  \"Total number of Cells:\" (edit)\n"
            "  \"< &Save Grid\" (button, disabled)\n"
            "  \"OK\" (button)\n"
            "  \"Item\" (list)\n"
            "  \"Grid Dimension\" (tab)\n"
            "  \"Build Grid\" (tab)");
}

}  // namespace
}  // namespace io
