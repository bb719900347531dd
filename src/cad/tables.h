// The records of a drawing's symbol tables and of its named objects that
// are plain records: layers, linetypes, text styles, multiline styles,
// registered applications, blocks and groups.
#pragma once

#include <string>
#include <vector>

#include "cad/entity.h"
#include "cad/foreign.h"
#include "cad/handle.h"
#include "cad/named_table.h"

namespace cad {

struct Layer {
  std::string name;
  int colour = 7;  // 1..255
  bool on = true;
  bool frozen = false;
  bool locked = false;
  std::string linetype = "Continuous";
  bool plot = true;
  Handle handle = kNoHandle;
};

struct Linetype {
  std::string name;
  std::string description;
  std::vector<double> pattern;  // dash lengths: positive dash, negative gap, 0 dot
  Handle handle = kNoHandle;
};

struct TextStyle {
  std::string name;
  std::string font = "txt";
  std::string bigFont;
  double height = 0.0;  // 0: height given per text
  double widthFactor = 1.0;
  double oblique = 0.0;
  int flags = 0;
  Handle handle = kNoHandle;
};

struct MlineElement {
  double offset = 0.0;
  int colour = kByLayer;
  std::string linetype = "ByLayer";
};

// Multiline style flags (DXF group 70).
inline constexpr int kMlineFillOn = 1;
inline constexpr int kMlineShowMiters = 2;
inline constexpr int kMlineStartSquare = 16;
inline constexpr int kMlineStartInnerArcs = 32;
inline constexpr int kMlineStartRound = 64;
inline constexpr int kMlineEndSquare = 256;
inline constexpr int kMlineEndInnerArcs = 512;
inline constexpr int kMlineEndRound = 1024;

struct MlineStyle {
  std::string name;
  std::string description;
  int flags = 0;
  int fillColour = kByLayer;
  double startAngle = 90.0, endAngle = 90.0;  // degrees, as the host keeps them
  std::vector<MlineElement> elements;
  Handle handle = kNoHandle;
};

struct RegApp {
  std::string name;
  Handle handle = kNoHandle;
};

// A block definition: entities in block coordinates about `base`.
struct Block {
  std::string name;
  Point3d base;
  int flags = 0;
  std::string description;
  std::vector<Entity> entities;
  std::vector<ForeignRecord> foreign;  // entities the host does not model, as read
  Handle handle = kNoHandle;        // the block record
  Handle beginHandle = kNoHandle;   // the BLOCK and ENDBLK entities
  Handle endHandle = kNoHandle;
};

// A named group of entities, in the order added.
struct Group {
  std::string name;
  std::string description;
  bool selectable = true;
  std::vector<Handle> entities;
  Handle handle = kNoHandle;
};

using LayerTable = NamedTable<Layer>;
using LinetypeTable = NamedTable<Linetype>;
using TextStyleTable = NamedTable<TextStyle>;
using MlineStyleTable = NamedTable<MlineStyle>;
using RegAppTable = NamedTable<RegApp>;
using BlockTable = NamedTable<Block>;
using GroupTable = NamedTable<Group>;

}  // namespace cad
