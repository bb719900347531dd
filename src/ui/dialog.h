// ui::Dialog: a modal dialog as a model. A Part derives from it, builds its
// controls in the constructor (or onInitDialog), attaches what each control
// does, and calls doModal(). The dialog runs through the current channel
// (io::current()): the channel shows a snapshot and answers one event at a
// time until the dialog ends. Event handlers may ask the person anything
// else meanwhile (prompts, message boxes, other dialogs).
//
//   class CSelectLayerDlg : public ui::Dialog {
//     CSelectLayerDlg() : Dialog("Select Layers") {
//       list_ = &addListBox("Item", {.checkBoxes = true});
//       addButton("<< Pick Layer").onClick = [this] { pick(); };
//     }
//   };
//   if (dlg.doModal() == io::kIdOk) ...
#pragma once

#include <string>

#include "io/dialog_view.h"
#include "io/requests.h"
#include "ui/control_set.h"

namespace ui {

class Dialog : public ControlSet {
 public:
  // A dialog with OK and Cancel buttons at its foot, unless `okCancel` is
  // false (such a dialog is closed with Esc or its close box: `cancel`).
  explicit Dialog(std::string title, bool okCancel = true);

  // Shows the dialog and runs it until it ends; answers io::kIdOk or
  // io::kIdCancel (or the code given to endDialog).
  int doModal();
  // Ends the dialog with `result` once the current event has been handled.
  void endDialog(int result);
  bool running() const { return running_; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  // The OK and Cancel buttons (null when the dialog has none).
  Control* okButton() { return ok_; }
  Control* cancelButton() { return cancel_; }
  // A button in the row of OK and Cancel (placed before them).
  Control& addFooterButton(std::string label);

  // Hides the dialog while a person works in the drawing, and shows it again.
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool hidden() const { return hidden_; }

  // The snapshot a channel is shown.
  io::DialogView view();
  // Carries out one event, as the run loop does (tests may call it directly).
  void handle(const io::DialogEvent& event);
  int id() const { return id_; }

 protected:
  // Called when the dialog opens, before it is first shown.
  virtual void onInitDialog() {}
  // OK: by default exchanges data (saving) and ends with kIdOk when it passes.
  virtual void onOK();
  // Cancel (also Esc and the close box): by default ends with kIdCancel.
  virtual void onCancel();

  // Tabbed dialogs show a page's controls beside the frame's.
  virtual void describeTabs(io::DialogView& view) {}
  virtual void addPageControls(io::DialogView& view) {}
  virtual Control* findPageControl(int id) { return nullptr; }
  virtual void onTabSelected(int index) {}

 private:
  Control* controlFor(int id);

  int id_;
  std::string title_;
  ControlSet footer_;
  Control* ok_ = nullptr;
  Control* cancel_ = nullptr;
  bool running_ = false;
  bool ended_ = false;
  int result_ = io::kIdCancel;
  bool hidden_ = false;
};

// Carries out a control-level event on `c` (typing, clicks, checks, choices,
// selections, double clicks) and fires its callbacks as a person's action
// would. Events on disabled or hidden controls are ignored.
void applyControlEvent(Control& c, const io::DialogEvent& event);

}  // namespace ui
