#include "cad/foreign.h"

namespace cad {

Handle ForeignRecord::handle() const {
  for (const DxfGroup& g : groups) {
    if (g.code == 0) break;  // a sub-entity's own groups
    if (g.code == 5 || (g.code == 105 && type == "DIMSTYLE")) return parseHandle(g.value);
  }
  return kNoHandle;
}

}  // namespace cad
