/*
 * Runs a modal dialog model over the current io channel. doModal loops, sending a view() snapshot
 * and receiving one event at a time. handle() routes each event: OK, Cancel, Abandon and Tab go to
 * the dialog's virtual hooks, and the rest go to the addressed control through applyControlEvent.
 * Controls are looked up in the dialog's own set, then in the footer row, then on the active tab
 * page. endDialog only raises a flag, which the loop checks after each event.
 */
#include "ui/dialog.h"

#include "io/channel.h"

namespace ui {

namespace {

void fire(const std::function<void()>& f) {
  if (f) f();
}

// Any out-of-range index makes the whole event be dropped below, so no branch has to check indexes
// again.
bool validItems(const Control& c, const std::vector<int>& items) {
  for (int k : items)
    if (k < 0 || k >= static_cast<int>(c.items.size())) return false;
  return true;
}

}  // namespace

void applyControlEvent(Control& c, const io::DialogEvent& e) {
  using K = io::DialogEvent::Kind;
  if (!c.enabled || !c.visible) return;
  if (!validItems(c, e.items)) return;
  switch (e.kind) {
    case K::SetText:
      // Read-only fields ignore typed text without firing anything.
      if (c.readOnly) return;
      if (c.text != e.text) {
        c.text = e.text;
        // Keeps a drop-down's selection in step with the item whose text was typed, as findItem
        // locates it.
        if (c.kind == ControlKind::DropDown) c.setCurSel(c.findItem(c.text));
        // Fires only on an actual change, so resending the same text is silent.
        fire(c.onFieldLeft);
      }
      return;
    case K::Press:
      // Toggled before onClick, so the handler sees the new state.
      if (c.kind == ControlKind::CheckBox) c.checked = !c.checked;
      fire(c.onClick);
      return;
    case K::Check:
    case K::Uncheck: {
      bool on = e.kind == K::Check;
      if (c.kind == ControlKind::CheckBox) {
        // A check-box fires only when its state really changes.
        if (c.checked != on) {
          c.checked = on;
          fire(c.onClick);
        }
        return;
      }
      for (int k : e.items) {
        if (c.isItemChecked(k) == on) continue;
        c.setItemChecked(k, on);
        // Fires once per item whose state flipped, with that item's index.
        if (c.onItemChecked) c.onItemChecked(k);
      }
      return;
    }
    case K::Choose:
      // Choose needs exactly one item; otherwise it is ignored.
      if (e.items.size() != 1) return;
      c.setCurSel(e.items.front());
      fire(c.onClick);
      return;
    case K::Select: {
      std::vector<int> before = c.selected;
      c.selected = e.items;
      // A drop-down's text follows the item curSel() names, or becomes empty when nothing is
      // selected.
      if (c.kind == ControlKind::DropDown) c.text = c.selected.empty() ? "" : c.items[static_cast<size_t>(c.curSel())];
      if (c.selected != before) fire(c.onSelChange);
      return;
    }
    case K::DoubleClick: {
      int item = e.items.empty() ? -1 : e.items.front();
      // Double-clicking an item selects it first, firing onSelChange, unless it is already the
      // only selected item.
      if (item >= 0 && !(c.selected.size() == 1 && c.selected.front() == item)) {
        c.setCurSel(item);
        fire(c.onSelChange);
      }
      // Runs even with no item; it then receives -1.
      if (c.onDoubleClick) c.onDoubleClick(item);
      return;
    }
    default: return;
  }
}

Dialog::Dialog(std::string title, bool okCancel) : id_(nextId()), title_(std::move(title)) {
  if (okCancel) {
    // OK and Cancel live in footer_, so they are outside controls(): find(), updateData and the
    // body of the view never see them.
    ok_ = &footer_.addButton("OK");
    ok_->role = ControlRole::Ok;
    cancel_ = &footer_.addButton("Cancel");
    cancel_->role = ControlRole::Cancel;
  }
}

Control& Dialog::addFooterButton(std::string label) { return footer_.addButton(std::move(label)); }

int Dialog::doModal() {
  io::Channel& channel = io::current();
  // Reset on each call, so a dialog can be run again; a run that ends without a result reports
  // kIdCancel.
  running_ = true;
  ended_ = false;
  result_ = io::kIdCancel;
  hidden_ = false;
  onInitDialog();
  while (!ended_) {
    io::DialogEvent e = channel.dialogEvent(view());
    handle(e);
    // A front-end that has gone cannot answer again.
    if (e.kind == io::DialogEvent::Kind::Abandon && !ended_) endDialog(io::kIdCancel);
  }
  running_ = false;
  // Tells the channel whether the dialog ended with OK.
  channel.dialogClosed(id_, result_ == io::kIdOk);
  return result_;
}

void Dialog::endDialog(int result) {
  ended_ = true;
  result_ = result;
}

void Dialog::onOK() {
  // A refused value leaves the dialog open, with the focus already moved to the field.
  if (updateData(true)) endDialog(io::kIdOk);
}

void Dialog::onCancel() { endDialog(io::kIdCancel); }

io::DialogView Dialog::view() {
  io::DialogView v;
  v.id = id_;
  v.title = title_;
  describeTabs(v);
  // Order in the snapshot: tabs, the dialog's controls, the active page's controls, extra footer
  // buttons, OK, Cancel.
  for (const auto& c : controls()) v.controls.push_back(c->view());
  addPageControls(v);
  // The footer row: extra buttons first, then OK and Cancel.
  for (const auto& c : footer_.controls())
    if (c->role == ControlRole::None) v.controls.push_back(c->view());
  if (ok_) v.controls.push_back(ok_->view());
  if (cancel_) v.controls.push_back(cancel_->view());
  // Keeps a focus already marked by the page and adds the dialog's own focused control.
  for (io::ControlView& c : v.controls) c.focused = c.focused || c.id == focusedId();
  return v;
}

Control* Dialog::controlFor(int id) {
  if (Control* c = findId(id)) return c;
  if (Control* c = footer_.findId(id)) return c;
  return findPageControl(id);
}

void Dialog::handle(const io::DialogEvent& e) {
  using K = io::DialogEvent::Kind;
  switch (e.kind) {
    case K::Ok:
      // An Ok event is ignored when the OK button is absent, disabled or hidden.
      if (ok_ && ok_->enabled && ok_->visible) onOK();
      return;
    case K::Cancel:
    case K::Abandon: onCancel(); return;
    case K::Tab: onTabSelected(e.tab); return;
    default: break;
  }
  Control* c = controlFor(e.control);
  if (!c) return;
  // Pressing the OK or Cancel button goes through the same path as the Ok or Cancel event,
  // including its checks.
  if (e.kind == K::Press && c->role == ControlRole::Ok) return handle(io::DialogEvent(K::Ok));
  if (e.kind == K::Press && c->role == ControlRole::Cancel) return handle(io::DialogEvent(K::Cancel));
  applyControlEvent(*c, e);
}

}  // namespace ui
