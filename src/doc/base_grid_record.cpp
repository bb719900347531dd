#include "doc/base_grid_record.h"

#include "doc/doc_data.h"
#include "doc/profile.h"
#include "host/feedback.h"
#include "host/session.h"
#include "host/xdata.h"

namespace doc {

bool WriteBaseGridRecord(std::string_view key, const std::vector<std::string>& texts) {
  if (texts.empty()) return false;
  cad::Drawing& drawing = host::currentDrawing();
  cad::Dictionary& nod = drawing.namedObjects();

  cad::Dictionary* ours = nod.dictionary(kStabilityDictionary);
  if (!ours) {
    if (nod.contains(kStabilityDictionary)) {
      host::print("\nEntry found in the NOD, but it is not a dictionary.");
      return false;
    }
    ours = nod.addDictionary(kStabilityDictionary);
    if (!ours) {
      host::print("\nCannot add our dictionary in the AutoCAD NOD!");
      return false;
    }
    ours->handle = drawing.newHandle();
  }

  // The record is replaced as a whole, whatever the entry under the key was.
  ours->erase(key);
  host::DataList data;
  for (const std::string& t : texts) data.push_back(host::DataItem::text(1, t));
  cad::Xrecord* record = ours->setXrecord(key, std::move(data));
  if (!record) {
    host::print("\nFailed to add the new record in the dictionary.");
    return false;
  }
  record->handle = drawing.newHandle();
  return true;
}

bool WriteBaseGridCopies() {
  const BaseGrid& grid = DocData().grid;
  const bool written = WriteBaseGridRecord(kBaseGridKey, recordTexts(grid));
  WriteBaseGridProfile(grid);
  return written;
}

}  // namespace doc
