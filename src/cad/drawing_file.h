// Opening and saving drawing files (DXF).
#pragma once

#include <memory>
#include <string>

#include "cad/drawing.h"
#include "cad/dxf_reader.h"

namespace cad {

// Reads the DXF file at `path` into a new drawing whose path is set to it.
// On failure answers nullptr and sets `error`: "DXF error at line N: ..."
// for bad content, or a message naming the file when it cannot be read.
std::unique_ptr<Drawing> readDrawingFile(const std::string& path, std::string& error,
                                         DxfReadReport* report = nullptr);

// Writes the drawing as DXF R2000 to `path` through a temporary file that
// replaces the target only when complete: a failed save leaves the file on
// disk as it was. On failure answers false and sets `error`.
bool writeDrawingFile(const Drawing& drawing, const std::string& path, std::string& error);

}  // namespace cad
