/*
 * Builds and holds the controls of one dialog or tab page, in the order they were added. Each
 * builder funnels through add(), which gives the control a fresh process-wide id and tags it with
 * the caption of the group box currently open. The controls are owned through unique_ptr, so
 * references handed out stay put as the vector grows. find() and findId() look controls up for
 * event routing. updateData() runs the subclass's doDataExchange and, when a value is refused,
 * reports it and moves the focus to it.
 */
#include "ui/control_set.h"

#include <atomic>

#include "io/channel.h"
#include "io/directive.h"

namespace ui {

// Ids are never reused in the process, so an event meant for a control or a
// dialog that has gone can never reach another, whichever session or thread
// made it: one atomic counter for all.
int nextId() {
  // Pre-increment starts ids at 1, so 0 can stand for "no control", as focused_ does.
  static std::atomic<int> counter{0};
  return ++counter;
}

Control& ControlSet::add(ControlKind kind, std::string label) {
  // Heap-allocated so the returned reference survives later push_backs that reallocate controls_.
  auto c = std::make_unique<Control>();
  c->id = nextId();
  c->kind = kind;
  c->label = std::move(label);
  // Stamps the current group caption; it is empty outside beginGroup/endGroup.
  c->group = group_;
  controls_.push_back(std::move(c));
  return *controls_.back();
}

Control& ControlSet::addStatic(std::string text) {
  // The text serves both as label (so find() can reach a static by its words) and as shown text;
  // it is copied here and moved below.
  Control& c = add(ControlKind::Static, text);
  c.text = std::move(text);
  return c;
}

Control& ControlSet::addLink(std::string text) {
  // A link is a Static kind with clickable set, so it is built through addStatic.
  Control& c = addStatic(std::move(text));
  c.clickable = true;
  return c;
}

Control& ControlSet::addEdit(std::string label, std::string text) {
  Control& c = add(ControlKind::Edit, std::move(label));
  c.text = std::move(text);
  return c;
}

Control& ControlSet::addNumberEdit(std::string label, std::string text) {
  // Reuses addEdit for label and text, then narrows the kind; the angle, integer and multi-line
  // builders do the same.
  Control& c = addEdit(std::move(label), std::move(text));
  c.kind = ControlKind::NumberEdit;
  return c;
}

Control& ControlSet::addAngleEdit(std::string label, std::string text) {
  Control& c = addEdit(std::move(label), std::move(text));
  c.kind = ControlKind::AngleEdit;
  return c;
}

Control& ControlSet::addIntegerEdit(std::string label, int min, int max, std::string text) {
  Control& c = addEdit(std::move(label), std::move(text));
  c.kind = ControlKind::IntegerEdit;
  c.min = min;
  c.max = max;
  return c;
}

Control& ControlSet::addMultiLineText(std::string label, std::string text, bool readOnly) {
  Control& c = addEdit(std::move(label), std::move(text));
  c.kind = ControlKind::MultiLineText;
  c.readOnly = readOnly;
  return c;
}

Control& ControlSet::addCheckBox(std::string label, bool checked) {
  Control& c = add(ControlKind::CheckBox, std::move(label));
  c.checked = checked;
  return c;
}

Control& ControlSet::addRadioGroup(std::string label, std::vector<std::string> items, int chosen) {
  Control& c = add(ControlKind::RadioGroup, std::move(label));
  c.items = std::move(items);
  // Applied after items are set, so the chosen index refers to this list.
  c.setCurSel(chosen);
  return c;
}

Control& ControlSet::addListBox(std::string label, ListStyle style) {
  Control& c = add(ControlKind::ListBox, std::move(label));
  c.multiSelect = style.multiSelect;
  c.checkBoxes = style.checkBoxes;
  c.sorted = style.sorted;
  return c;
}

Control& ControlSet::addDropDown(std::string label, std::vector<std::string> items, bool editable) {
  Control& c = add(ControlKind::DropDown, std::move(label));
  c.items = std::move(items);
  c.editable = editable;
  return c;
}

Control& ControlSet::addListView(std::string label, std::vector<std::string> columns) {
  Control& c = add(ControlKind::ListView, std::move(label));
  c.columns = std::move(columns);
  return c;
}

Control& ControlSet::addSwatchList(std::string label) { return add(ControlKind::SwatchList, std::move(label)); }

Control& ControlSet::addButton(std::string label, std::string tooltip) {
  Control& c = add(ControlKind::Button, std::move(label));
  c.tooltip = std::move(tooltip);
  return c;
}

Control& ControlSet::beginGroup(std::string caption) {
  // Cleared first so the group box itself is not tagged as a member of its own group.
  group_.clear();
  Control& c = add(ControlKind::GroupBox, caption);
  group_ = std::move(caption);
  return c;
}

void ControlSet::endGroup() { group_.clear(); }

Control* ControlSet::find(std::string_view label) {
  // Both sides go through io::normalizeLabel. With duplicate labels, the first control added wins.
  std::string key = io::normalizeLabel(label);
  for (auto& c : controls_)
    if (io::normalizeLabel(c->label) == key) return c.get();
  return nullptr;
}

Control* ControlSet::findId(int id) {
  for (auto& c : controls_)
    if (c->id == id) return c.get();
  return nullptr;
}

bool ControlSet::updateData(bool save) {
  DataExchange dx(save);
  // Subclasses override doDataExchange; the base version does nothing, so this then always
  // succeeds.
  doDataExchange(dx);
  if (!dx.failed()) return true;
  io::MessageBoxRequest box;
  box.text = dx.message();
  box.icon = io::Icon::Warning;
  // failedControl() is non-null here because failed() tests exactly that pointer.
  box.control = dx.failedControl()->id;
  io::current().messageBox(box);
  // Focus moves only after the message box call returns.
  gotoControl(*dx.failedControl());
  return false;
}

}  // namespace ui
