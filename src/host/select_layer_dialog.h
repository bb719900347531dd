// CSelectLayerDlg: the layer selection dialog. A list of the drawing's
// visible layers with check boxes (column "Item"), a "<< Pick Layer" button
// that ticks the layer of an object picked in the drawing, OK and Cancel.
//
//   CSelectLayerDlg dlg("Select Layer for Labels", true);
//   if (dlg.doModal() == io::kIdOk) use(dlg.layers());  // "Pillars,Gob"
#pragma once

#include <string>

#include "ui/dialog.h"

namespace host {

class CSelectLayerDlg : public ui::Dialog {
 public:
  // `caption` titles the dialog; with `singleChoice` only one row stays
  // ticked after a pick.
  explicit CSelectLayerDlg(std::string caption = "Select Layers", bool singleChoice = false);

  // After OK: the ticked layer names in list order, joined with ",".
  const std::string& layers() const { return layers_; }

 protected:
  void onInitDialog() override;
  void onOK() override;

 private:
  void pickLayer();

  bool single_;
  ui::Control* list_;
  std::string layers_;
};

}  // namespace host
