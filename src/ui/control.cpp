/*
 * Keeps a control's item list and its index lists in step. Selection and checks are ascending
 * indexes into items, so lookups use binary search, and addItem shifts them when it inserts an
 * item. view copies every shown field into the snapshot that channels receive.
 */
#include "ui/control.h"

#include <algorithm>

namespace ui {

namespace {

// Inserts `k` into an ascending list of indexes, shifting those at or after it.
void shiftFrom(std::vector<int>& list, int k) {
  // Every index at or after k moves up by one, so indexes keep naming the same items after an
  // insertion at k.
  for (int& i : list)
    if (i >= k) ++i;
}

void setMember(std::vector<int>& list, int k, bool on) {
  // lower_bound keeps the list ascending, and an index already present is not added twice.
  auto it = std::lower_bound(list.begin(), list.end(), k);
  bool present = it != list.end() && *it == k;
  if (on && !present) list.insert(it, k);
  if (!on && present) list.erase(it);
}

}  // namespace

void Control::setCurSel(int item) {
  selected.clear();
  // An out-of-range item leaves nothing selected.
  if (item >= 0 && item < static_cast<int>(items.size())) selected.push_back(item);
}

int Control::addItem(std::string textIn) {
  auto pos = items.end();
  // upper_bound places a text after any equal ones. For example, adding "b" to {"a","c"} gives
  // index 1, and a selection of 1 becomes 2.
  if (sorted) pos = std::upper_bound(items.begin(), items.end(), textIn);
  int k = static_cast<int>(pos - items.begin());
  shiftFrom(selected, k);
  shiftFrom(checkedItems, k);
  items.insert(pos, std::move(textIn));
  // A colour entry is inserted only when the list already has colours reaching index k.
  if (!colours.empty() && static_cast<int>(colours.size()) >= k) colours.insert(colours.begin() + k, 7);
  return k;
}

int Control::addRow(std::vector<std::string> cells) {
  // items mirrors the first cell; an empty row gives "".
  items.push_back(cells.empty() ? std::string() : cells.front());
  rows.push_back(std::move(cells));
  return static_cast<int>(rows.size()) - 1;
}

void Control::clearItems() {
  items.clear();
  rows.clear();
  colours.clear();
  selected.clear();
  checkedItems.clear();
}

int Control::findItem(std::string_view t) const {
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k] == t) return static_cast<int>(k);
  return -1;
}

bool Control::isItemChecked(int item) const {
  return std::binary_search(checkedItems.begin(), checkedItems.end(), item);
}

void Control::setItemChecked(int item, bool on) {
  if (item >= 0 && item < static_cast<int>(items.size())) setMember(checkedItems, item, on);
}

bool Control::isSelected(int item) const { return std::binary_search(selected.begin(), selected.end(), item); }

std::vector<std::string> Control::selectedTexts() const {
  std::vector<std::string> out;
  // Indexes outside items are skipped.
  for (int k : selected)
    if (k >= 0 && k < static_cast<int>(items.size())) out.push_back(items[static_cast<size_t>(k)]);
  return out;
}

io::ControlView Control::view() const {
  io::ControlView v;
  v.id = id;
  v.kind = kind;
  v.role = role;
  v.label = label;
  v.text = text;
  v.group = group;
  v.tooltip = tooltip;
  v.enabled = enabled;
  v.visible = visible;
  v.readOnly = readOnly;
  v.checked = checked;
  v.clickable = clickable;
  v.multiSelect = multiSelect;
  v.checkBoxes = checkBoxes;
  v.editable = editable;
  v.items = items;
  v.selected = selected;
  v.checkedItems = checkedItems;
  v.columns = columns;
  v.rows = rows;
  v.colours = colours;
  v.min = min;
  v.max = max;
  return v;
}

}  // namespace ui
