// The drawing as the browser page draws it: layers with their colours and
// states, and the entities flattened to plan polylines batched per layer and
// colour (so the page strokes each batch in one go), plus texts.
#pragma once

#include <string>

#include "cad/drawing.h"

namespace shell {

// JSON text:
//   {"name", "count", "extents": [x0,y0,x1,y1] | null,
//    "view": [centre x, centre y, height] | null   (the host's view, as ZOOM sets it),
//    "layers": [{"name","colour":"#rrggbb","index" (its colour index),"on","frozen"}],
//    "batches": [{"layer","colour","paths":[[x,y,x,y,...]],"closed":[bool],"filled":[bool],
//                  "handles":["1F", ...]}],   (the entity of each path)
//    "texts": [{"layer","colour","x","y","height","rotation","text","handle"}]}
// Arcs and curves become chords; entities of frozen layers are left out.
std::string drawingJson(const cad::Drawing& drawing);

// Colour index `index` as "#rrggbb" (an index outside 1 .. 255 as 7's).
std::string hexColour(int index);

}  // namespace shell
