// CRFRIDefectValue: the dialog that edits one RFRI record ("Assesment
// Value", its caption replaced by the command's title): the field
// "Measurement ID:" and one drop-down list per factor under the group boxes
// of RecordFactors().
#pragma once

#include <array>

#include "rfri/defect_record.h"
#include "ui/dialog.h"

namespace rfri {

class CRFRIDefectValue : public ui::Dialog {
 public:
  CRFRIDefectValue();

  // The texts the dialog opens with (before doModal): a list whose text is
  // empty starts at its default item, one whose text is set selects the item
  // of exactly that text. A stored text the list does not hold is added to
  // it, so that editing a record never loses what it held.
  void setRecord(const RfriRecord& record) { record_ = record; }
  // After OK: the texts chosen.
  const RfriRecord& record() const { return record_; }

 protected:
  void onInitDialog() override;
  void onOK() override;

 private:
  RfriRecord record_;
  ui::Control* measurement_ = nullptr;
  std::array<ui::Control*, kRecordFactorCount> lists_{};
};

}  // namespace rfri
