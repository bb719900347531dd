/*
 * Builds the RFRI record dialog's controls from RecordFactors(), fills them from the held record
 * when the dialog opens, and copies the chosen texts back into that record on OK. The constructor
 * sets the dialog's shape. onInitDialog reads record_, so setRecord has to be called before the
 * dialog opens. onOK is the only place record_ takes the user's choices.
 */
#include "rfri/record_dialog.h"

#include <string>

#include "host/feedback.h"

namespace rfri {

CRFRIDefectValue::CRFRIDefectValue() : Dialog("Assesment Value"), record_(RfriRecord::defaults()) {
  measurement_ = &addEdit("Measurement ID:", "MEASUREMENT1");
  const auto& factors = RecordFactors();
  for (size_t k = 0; k < factors.size(); ++k) {
    // A new group box opens whenever a factor's group differs from the one before it, so the
    // factors of one group must sit next to each other in RecordFactors(), or that group gets a
    // second box.
    if (k == 0 || std::string(factors[k].group) != factors[k - 1].group) {
      if (k > 0) endGroup();
      beginGroup(factors[k].group);
    }
    lists_[k] = &addDropDown(factors[k].label, factors[k].items);
  }
  endGroup();
}

void CRFRIDefectValue::onInitDialog() {
  const auto& factors = RecordFactors();
  for (size_t k = 0; k < factors.size(); ++k) {
    ui::Control& list = *lists_[k];
    const std::string& text = record_.assessments[k];
    // A text the list does not hold gives a negative index, so the stored text is added as a new
    // item and selected.
    int item = text.empty() ? factors[k].defaultItem : list.findItem(text);
    if (item < 0) item = list.addItem(text);
    list.setCurSel(item);
  }
  measurement_->text = record_.measurement;
}

void CRFRIDefectValue::onOK() {
  for (size_t k = 0; k < lists_.size(); ++k) {
    const int item = lists_[k]->curSel();
    // With nothing selected the factor stores an empty text, which reopens at its default item
    // next time.
    record_.assessments[k] = item >= 0 ? lists_[k]->items[static_cast<size_t>(item)] : std::string();
  }
  record_.measurement = measurement_->text;
  endDialog(host::kIdOk);
}

}  // namespace rfri
