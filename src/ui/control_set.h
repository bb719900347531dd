// ui::ControlSet: the controls of a dialog or of one page of a tabbed dialog,
// in the order they are shown, with the builders a dialog uses to make them
// and the dialog-data exchange that moves values between them and the
// dialog's own fields.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/data_exchange.h"

namespace ui {

struct ListStyle {
  bool multiSelect = false;
  bool checkBoxes = false;
  bool sorted = false;
};

class ControlSet {
 public:
  ControlSet() = default;
  virtual ~ControlSet() = default;
  ControlSet(const ControlSet&) = delete;
  ControlSet& operator=(const ControlSet&) = delete;

  // Builders. Each appends a control and answers it; the reference stays
  // valid for the set's lifetime. `label` is the name a person reads for the
  // control (its caption, or the text beside or above a field or list).
  Control& addStatic(std::string text);
  Control& addLink(std::string text);  // a static that reacts to clicks
  Control& addEdit(std::string label, std::string text = {});
  Control& addNumberEdit(std::string label, std::string text = {});
  Control& addAngleEdit(std::string label, std::string text = {});
  // An integer field whose spinner runs from `min` to `max`.
  Control& addIntegerEdit(std::string label, int min, int max, std::string text = {});
  Control& addMultiLineText(std::string label, std::string text = {}, bool readOnly = true);
  Control& addCheckBox(std::string label, bool checked = false);
  Control& addRadioGroup(std::string label, std::vector<std::string> items, int chosen = 0);
  Control& addListBox(std::string label, ListStyle style = {});
  Control& addDropDown(std::string label, std::vector<std::string> items = {}, bool editable = false);
  Control& addListView(std::string label, std::vector<std::string> columns);
  Control& addSwatchList(std::string label);
  Control& addButton(std::string label, std::string tooltip = {});
  // A group box; the controls added until endGroup() sit in it.
  Control& beginGroup(std::string caption);
  void endGroup();

  // The control whose label matches (compared as directives compare), or null.
  Control* find(std::string_view label);
  // The control with this id, or null.
  Control* findId(int id);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // Moves values between the controls and the set's fields through
  // doDataExchange: save = true reads the controls (and checks them), false
  // fills them. On a refused value shows the check's message, gives its
  // control the focus and answers false.
  bool updateData(bool save = true);
  // Gives `control` the input focus.
  void gotoControl(const Control& control) { focused_ = control.id; }
  int focusedId() const { return focused_; }

 protected:
  // Override to exchange the set's fields with its controls (see DataExchange).
  virtual void doDataExchange(DataExchange& dx) {}
  Control& add(ControlKind kind, std::string label);

 private:
  std::vector<std::unique_ptr<Control>> controls_;
  std::string group_;
  int focused_ = 0;
};

// A process-wide fresh id for a control or a dialog.
int nextId();

}  // namespace ui
