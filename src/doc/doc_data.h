// Per-drawing state: one CDocData for each open drawing, created the first
// time a command asks for it and dropped when the drawing closes.
#pragma once

#include <cstdint>
#include <map>

#include "doc/base_grid.h"
#include "doc/rfri_settings.h"

namespace doc {

struct CDocData {
  BaseGrid grid;      // the drawing's base grid, as typed
  RfriSettings rfri;  // the RFRI factor settings and their initialised flag
};

// Names an open drawing (the host's document identity).
using DocumentId = std::uint64_t;

// The document data manager: maps each open drawing to its record. The
// module-wide manager listens for drawings closing and drops their records.
class DocDataManager {
 public:
  // The record of `document`; a new, empty one on first access.
  CDocData& DocData(DocumentId document) { return records_[document]; }
  // Forgets the record of `document` (the drawing is about to close).
  void remove(DocumentId document) { records_.erase(document); }
  // Forgets every record (the module is unloaded).
  void clear() { records_.clear(); }
  bool has(DocumentId document) const { return records_.count(document) != 0; }
  size_t size() const { return records_.size(); }

 private:
  std::map<DocumentId, CDocData> records_;
};

// The module-wide manager. The first call registers it for the host's
// close notifications.
DocDataManager& docDataManager();
// Unregisters the manager and forgets every record (the module is unloaded).
void releaseDocData();

// The record of the current drawing. Created on first access, with the base
// grid of the drawing's base grid record when it holds one.
CDocData& DocData();

// Copies the current drawing's base grid (with the dialog defaults: counts
// and widths that read below 1 become "10") and its RFRI settings into a
// new grid dialog's fields.
void LoadBaseGrid(BaseGrid& grid, RfriSettings& rfri);
// Copies a grid dialog's fields back into the current drawing's record.
void StoreBaseGrid(const BaseGrid& grid, const RfriSettings& rfri);

}  // namespace doc
