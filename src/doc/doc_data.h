// Per-drawing state: one CDocData for each open drawing of the session,
// created the first time a command asks for it and dropped when the drawing
// closes.
#pragma once

#include <cstdint>

#include "doc/base_grid.h"
#include "doc/rfri_settings.h"

namespace doc {

struct CDocData {
  BaseGrid grid;      // the drawing's base grid, as typed
  RfriSettings rfri;  // the RFRI factor settings and their initialised flag
};

// Names an open drawing (the host's document identity).
using DocumentId = std::uint64_t;

// The records live in the current session's per-drawing data: each drawing's
// is made the first time a command asks for it and dropped when the drawing
// closes.

// Whether drawing `document` has a record.
bool hasDocData(DocumentId document);
// Forgets every drawing's record (the module is unloaded).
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
