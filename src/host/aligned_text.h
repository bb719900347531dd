// Single-line text placed by its alignment point (the host's AcDbText with
// a horizontal and a vertical mode), as labels centred on an entity are.
#pragma once

#include <string>
#include <string_view>

#include "geom/point.h"
#include "host/session.h"

namespace host {

// Horizontal modes: 0 left, 1 centre, 2 right; vertical modes: 0 baseline,
// 1 bottom, 2 middle, 3 top.
inline constexpr int kTextCentre = 1;
inline constexpr int kTextMiddle = 2;

// A text of `height` aligned on `alignment` by the two modes, in `colour`
// on `layer` (empty: the current layer); answers its id.
ObjectId CreateAlignedText(geom::Point3d alignment, double height, std::string text, int horizontal, int vertical,
                           int colour, std::string_view layer = {});

}  // namespace host
