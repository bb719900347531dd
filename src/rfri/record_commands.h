// The commands on RFRI records (defect_record.h):
//   torv_RFRI_Input    attaches a record to a picked entity or a polygon
//                      drawn for it, or edits the one it holds;
//   torv_RFRI_List     prints the selected records one by one;
//   torv_RFRI_Label    writes each record's measurement identifier on its
//                      entity;
//   torv_RFRI_Mapping  computes each record's RFRI, colours the entities by
//                      it in five classes, labels them and offers a legend.
// List, Label and Mapping pass over entities without a record silently.
#pragma once

namespace rfri {

void torv_RFRI_Input();
void torv_RFRI_List();
void torv_RFRI_Label();
void torv_RFRI_Mapping();

// The label size the last torv_RFRI_Label used (0 at start), per session.
double& LastLabelSize();

}  // namespace rfri
