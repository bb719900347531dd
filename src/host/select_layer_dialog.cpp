/*
 * Fills a check-box list with layers when the dialog opens, lets a pick in the drawing tick the
 * picked entity's layer, and on OK joins the ticked rows into layers().
 */
#include "host/select_layer_dialog.h"

#include "base/text.h"
#include "host/display.h"
#include "host/layers.h"
#include "host/prompts.h"

namespace host {

CSelectLayerDlg::CSelectLayerDlg(std::string caption, bool singleChoice)
    : Dialog(caption.empty() ? "Select Layers" : std::move(caption)), single_(singleChoice) {
  list_ = &addListBox("Item", {.checkBoxes = true});
  addButton("<< Pick Layer").onClick = [this] { pickLayer(); };
}

void CSelectLayerDlg::onInitDialog() {
  FillLayerList(*list_);
  // Cleared here as well, so a dialog closed with Cancel answers an empty list.
  layers_.clear();
}

void CSelectLayerDlg::pickLayer() {
  ShowDialogForPick(*this, true);
  EntityPick p = EntSel("\nSelect any object in the layer");
  // A missed or cancelled pick changes no tick.
  if (p.picked()) {
    const std::string layer = EntityLayer(p.id);
    for (int k = 0; k < static_cast<int>(list_->items.size()); ++k) {
      // Names match ignoring case; in single mode every other row is unticked, otherwise earlier
      // ticks stay.
      if (base::iequals(list_->items[static_cast<size_t>(k)], layer)) list_->setItemChecked(k, true);
      else if (single_) list_->setItemChecked(k, false);
    }
  }
  ShowDialogForPick(*this, false);
}

void CSelectLayerDlg::onOK() {
  layers_.clear();
  for (int k = 0; k < static_cast<int>(list_->items.size()); ++k) {
    if (!list_->isItemChecked(k)) continue;
    if (!layers_.empty()) layers_ += ",";
    layers_ += list_->items[static_cast<size_t>(k)];
  }
  endDialog(io::kIdOk);
}

}  // namespace host
