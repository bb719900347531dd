// Reading ASCII DXF (R12 to current) into a drawing.
//
// The reader keeps what the drawing database holds: the header values it
// uses, the layer, linetype, text style and application tables, blocks,
// model-space entities, groups, multiline styles and the named-object
// dictionary with its xrecords. Entities of types the database does not
// hold (and paper-space entities) are counted as skipped and kept as read
// in Drawing::foreign(), with the objects and sections the reader does not
// know, so that a save writes them back. Closed polylines marked as region
// rings (kRegionApp) become regions again.
//
// Damage a CAD program's recover mode mends is mended the same way and
// listed in the report: stray groups between sections are passed over.
// Counts a file promises (vertices, loops, edges) are bounded by what the
// file can still hold; a non-finite number (nan, inf, 1e309) in a numeric
// group is refused with the line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/drawing.h"

namespace cad {

// The application whose xdata marks the closed polylines that stand for a
// region's rings in a DXF file (items: 1070 ring number, 1070 ring count).
inline constexpr std::string_view kRegionApp = "VESTREL_REGION";

struct DxfReadReport {
  // Entity type name -> how many were skipped.
  std::map<std::string, size_t> skipped;
  // Entities read into model space.
  size_t entities = 0;
  // What was mended while reading, one line each, for the user.
  std::vector<std::string> repaired;
};

// Reads DXF text into a new drawing. On failure answers nullptr and sets
// `error` to "DXF error at line N: <what>" (N counts from 1).
std::unique_ptr<Drawing> readDxf(std::string_view text, std::string& error, DxfReadReport* report = nullptr);

// As above; `release(n)` is called now and then with the count of leading
// bytes of `text` the reader has gone past. A caller that mapped the file
// into memory may drop those pages (the reader may still look back at
// them, so they must stay readable).
std::unique_ptr<Drawing> readDxf(std::string_view text, std::string& error, DxfReadReport* report,
                                 const std::function<void(size_t)>& release);

}  // namespace cad
