// The records of the drawing's undo journal. Private to Drawing.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cad/drawing.h"

namespace cad {

// One step. Swapping it with the drawing turns "after" into "before" and the
// step into the record of "after", so undo and redo are the same operation.
struct Drawing::UndoStep {
  std::string name;
  // Slots that existed when the step opened: their content before the
  // first change (null for an erased slot), once per slot.
  std::vector<std::pair<size_t, std::unique_ptr<Entity>>> slots;
  std::unordered_set<size_t> slotSeen;
  // Slots added by the step start here; `tail` holds them while undone.
  size_t base = 0;
  std::vector<std::unique_ptr<Entity>> tail;
  Handle nextHandle = 0;
  std::string currentLayer;
  // The parts handed out for change, as they were.
  bool touched[static_cast<int>(Part::Count)] = {};
  DrawingHeader header;
  LayerTable layers;
  LinetypeTable linetypes;
  TextStyleTable textStyles;
  MlineStyleTable mlineStyles;
  RegAppTable regApps;
  BlockTable blocks;
  GroupTable groups;
  Dictionary namedObjects;
  ForeignData foreign;
  SysVars vars;
  // Changes outside the drawing, as swap functions, once per key.
  std::vector<std::pair<const void*, std::function<void()>>> externals;
};

struct Drawing::UndoJournal {
  std::vector<std::unique_ptr<UndoStep>> done;
  std::vector<std::unique_ptr<UndoStep>> undone;
  std::unique_ptr<UndoStep> open;
};

}  // namespace cad
