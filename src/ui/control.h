// ui::Control: one control of a dialog or page, as a model. It holds what a
// person sees (label, text, items, selection, state) and what the dialog does
// when the person acts on it (callbacks). Channels see it only as a snapshot
// (io::ControlView).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/dialog_view.h"

namespace ui {

using io::ControlKind;
using io::ControlRole;

struct Control {
  int id = 0;  // unique in the process
  ControlKind kind = ControlKind::Static;
  ControlRole role = ControlRole::None;
  std::string label;  // what names it: a caption, or the text beside or above it
  std::string text;   // a field's text, a static's text
  std::string group;  // the caption of the group box it sits in
  std::string tooltip;
  bool enabled = true;
  bool visible = true;
  bool readOnly = false;
  bool clickable = false;    // a static that reacts to clicks (a hyperlink)
  bool multiSelect = false;  // list box
  bool checkBoxes = false;   // list box rows with check boxes
  bool editable = false;     // drop-down whose text may be typed
  bool sorted = false;       // list box keeps its items sorted (addItem)
  bool checked = false;      // check box
  std::vector<std::string> items;  // list, drop-down, radio group, swatch list rows
  std::vector<int> selected;       // ascending indexes into items
  std::vector<int> checkedItems;   // ascending indexes into items
  std::vector<std::string> columns;             // list view
  std::vector<std::vector<std::string>> rows;   // list view cells; items mirror the first cells
  std::vector<int> colours;                     // swatch list: colour index per row
  int min = 0, max = 0;                         // integer field spinner range (min < max)

  // What the dialog does when a person acts. Unset callbacks do nothing.
  std::function<void()> onClick;       // button, check box, radio group, clickable static
  std::function<void()> onFieldLeft;   // a field left after its text changed
  std::function<void()> onSelChange;   // list / drop-down selection changed
  std::function<void(int item)> onDoubleClick;  // item -1: the control itself
  std::function<void(int item)> onItemChecked;  // a row's check box changed

  // The first selected item, or -1.
  int curSel() const { return selected.empty() ? -1 : selected.front(); }
  // Selects only `item` (-1: nothing).
  void setCurSel(int item);
  // Appends an item (in sorted place when `sorted`); answers its index.
  int addItem(std::string text);
  // Appends a list-view row; answers its index.
  int addRow(std::vector<std::string> cells);
  // Removes every item, row, selection and check.
  void clearItems();
  // The index of the item with exactly this text, or -1.
  int findItem(std::string_view text) const;
  bool isItemChecked(int item) const;
  void setItemChecked(int item, bool on);
  bool isSelected(int item) const;
  // The texts of the selected items, in list order.
  std::vector<std::string> selectedTexts() const;

  io::ControlView view() const;
};

}  // namespace ui
