// The base grid record in the drawing: the xrecord "TorvBaseGrid" in the
// dictionary "TORV_STABILITY_DICTIONARY" of the named-object dictionary,
// holding seven texts (group code 1): counts, widths, origin X, origin Y,
// rotation. Written by the base-grid commands; read back the first time a
// drawing's state is asked for, so a reopened drawing keeps its base grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/base_grid.h"

namespace doc {

inline constexpr const char* kStabilityDictionary = "TORV_STABILITY_DICTIONARY";
inline constexpr const char* kBaseGridKey = "TorvBaseGrid";

// Replaces the xrecord under `key` in our dictionary of the current drawing
// (made when missing) by one holding one text item per text, in order.
// REQUIRES: at least one text. On failure prints the step's message ("\n..."),
// answers false and changes nothing from that step on.
bool WriteBaseGridRecord(std::string_view key, const std::vector<std::string>& texts);

// The base grid held in the current drawing's record; nothing when there
// is no record or it is not seven texts (a damaged record is not taken).
std::optional<BaseGrid> ReadBaseGridRecord();

// Writes the current drawing's base grid into the drawing (the record under
// "TorvBaseGrid") and into the user profile; answers whether the record was
// written (profile failures are ignored).
bool WriteBaseGridCopies();

}  // namespace doc
