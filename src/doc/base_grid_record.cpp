/*
 * Stores a base grid as an xrecord of texts in the drawing's dictionary and reads it back. Writing
 * replaces the whole entry under the key. Reading takes a record only when it holds exactly seven
 * text items with group code 1, and maps them back in record order. WriteBaseGridCopies sends the
 * current drawing's grid to both the record and the user profile.
 */
#include "doc/base_grid_record.h"

#include "doc/doc_data.h"
#include "doc/profile.h"
#include "host/feedback.h"
#include "host/xdata.h"

namespace doc {

bool WriteBaseGridRecord(std::string_view key, const std::vector<std::string>& texts) {
  if (texts.empty()) return false;
  // An entry under the dictionary's name that is not a dictionary stops the write before anything
  // is erased.
  if (host::NamedObjectEntry(kStabilityDictionary) == host::NamedEntry::Other) {
    host::print("\nEntry found in the NOD, but it is not a dictionary.");
    return false;
  }
  // The record is replaced as a whole, whatever the entry under the key was.
  host::EraseDictionaryEntry(kStabilityDictionary, key);
  host::DataList data;
  for (const std::string& t : texts) data.push_back(host::DataItem::text(1, t));
  // When this step fails, the old entry has already been erased, so nothing is left under the key.
  if (!host::SetXrecord(kStabilityDictionary, key, std::move(data))) {
    host::print("\nFailed to add the new record in the dictionary.");
    return false;
  }
  return true;
}

std::optional<BaseGrid> ReadBaseGridRecord() {
  const std::optional<host::DataList> data = host::GetXrecord(kStabilityDictionary, kBaseGridKey);
  // A record of any other length is refused whole, so no partial grid reaches the dialog.
  if (!data || data->size() != 7) return std::nullopt;
  std::vector<std::string> t;
  for (const host::DataItem& item : *data) {
    // Any item with another group code, or holding no text, also refuses the whole record.
    if (item.code != 1 || !item.asText()) return std::nullopt;
    t.push_back(*item.asText());
  }
  // Record order: counts, widths, origin X, origin Y, rotation.
  BaseGrid g;
  g.countX = t[0];
  g.countY = t[1];
  g.widthX = t[2];
  g.widthY = t[3];
  g.originX = t[4];
  g.originY = t[5];
  g.rotation = t[6];
  return g;
}

bool WriteBaseGridCopies() {
  // On the first access, DocData() may itself read the record that the next line then overwrites.
  const BaseGrid& grid = DocData().grid;
  const bool written = WriteBaseGridRecord(kBaseGridKey, recordTexts(grid));
  // The profile copy is written whatever the record step answered, and its own result is dropped.
  WriteBaseGridProfile(grid);
  return written;
}

}  // namespace doc
