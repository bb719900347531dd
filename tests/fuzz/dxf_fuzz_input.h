// One fuzz input for the DXF reader: the bytes are read as a DXF file; a
// drawing that was read must save and read back again, with the same
// number of entities (those it models and those it keeps as read). Shared by the libFuzzer target and the regression
// test over the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/dxf_reader.h"
#include "cad/dxf_writer.h"

namespace fuzz {

// Answers false when a drawing that was read does not survive a save and
// a second read.
inline bool readDxfInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto drawing = cad::readDxf(text, error);
  if (!drawing) return error.rfind("DXF error at line ", 0) == 0;
  (void)drawing->extents();
  const std::string saved = cad::dxfText(*drawing);
  auto again = cad::readDxf(saved, error);
  // What the drawing does not model is written back too (the class list
  // only as far as kept records need it).
  const auto sections = [](const cad::Drawing& d) {
    size_t n = 0;
    for (const auto& s : d.foreign().sections) n += s.type != "CLASSES";
    return n;
  };
  return again && again->entityCount() == drawing->entityCount() &&
         again->foreign().entities.size() == drawing->foreign().entities.size() && sections(*again) == sections(*drawing);
}

}  // namespace fuzz
