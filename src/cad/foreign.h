// Parts of a DXF file the drawing does not model, kept as they were read so
// that a save writes them back: entities of types the host does not hold
// (and paper-space entities), the objects they refer to, and sections the
// reader does not know (a thumbnail image, application data).
#pragma once

#include <string>
#include <vector>

#include "cad/handle.h"

namespace cad {

struct DxfGroup {
  int code = 0;
  std::string value;  // as read, without the line end
};

// One record: its type (the value of its 0 group; a section's name for a
// section) and the groups that follow, as read. An entity's sub-entities
// (VERTEX, ATTRIB, SEQEND) follow inside it as 0 groups of their own.
struct ForeignRecord {
  std::string type;
  std::vector<DxfGroup> groups;

  // The record's own handle (group 5, or 105 for a DIMSTYLE), or kNoHandle.
  Handle handle() const;
};

struct ForeignData {
  std::vector<ForeignRecord> entities;  // model and paper space, in file order
  std::vector<ForeignRecord> objects;
  std::vector<ForeignRecord> sections;

  bool empty() const { return entities.empty() && objects.empty() && sections.empty(); }
};

}  // namespace cad
