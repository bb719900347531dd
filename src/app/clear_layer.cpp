/*
 * Erases every object on the chosen layers once the user confirms. The prompt picks the working
 * layer or, with "Select", the layers from a dialog; the objects are gathered into a selection and
 * highlighted while the message box asks, and are then erased one by one.
 */
#include "app/clear_layer.h"

#include <string>

#include "base/format.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/select_layer_dialog.h"
#include "host/selection.h"

namespace app {

void torv_clearWorkingLayer() {
  host::Input answer = host::GetKword("\n[Select Layers to clear/<TORV_Working_Layer>]:", "Select Working");
  if (answer.status == host::InputStatus::Cancel) return;
  std::string layers = host::kWorkingLayer;
  // Any other answer, an empty Enter included, keeps the working layer.
  if (answer.status == host::InputStatus::Keyword && answer.text == "Select") {
    host::CSelectLayerDlg dlg("Select Layers to Clear");
    if (dlg.doModal() != host::kIdOk) return;
    layers = dlg.layers();
  }
  if (layers.empty()) return;

  host::SelectionSet selection;
  host::SelectAllOnLayers(selection, layers);
  if (selection.empty()) {
    host::printf("\n no objects in layer: %s", layers.c_str());
    return;
  }
  host::HighlightSelection(selection, true);
  const int answerBox = host::messageBox(
      base::cformat("Remove all %d objects in layer:<%s>!", static_cast<int>(selection.size()), layers.c_str()),
      host::Buttons::OkCancel);
  // The highlight is taken off before the answer is checked, so Cancel also leaves nothing
  // highlighted.
  host::HighlightSelection(selection, false);
  if (answerBox != host::kIdOk) return;
  // Objects on locked layers stay: only those erased are counted.
  int erased = 0;
  for (host::ObjectId id : selection) erased += host::EraseEntity(id) ? 1 : 0;
  host::printf("\n %d objects in layer:<%s> are removed!", erased, layers.c_str());
}

}  // namespace app
