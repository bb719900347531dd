// The entities a plot adds over united rings: a region of the rings, a solid
// hatch over the same rings (one loop per ring, read by the even-odd rule, so
// holes stay open), and text; made through the host's drawing services.
#pragma once

#include <string>
#include <string_view>

#include "geom/point.h"
#include "host/session.h"
#include "plot/region_union.h"

namespace plot {

// kNullId when there are no rings of three or more points.
host::ObjectId AddRegion(const RingSet& rings, int colour, std::string_view layer);
host::ObjectId AddSolidHatch(const RingSet& rings, int colour, std::string_view layer);
// Left-aligned text starting at `position`, colour by layer.
host::ObjectId AddText(geom::Point2d position, double height, std::string text, std::string_view layer);

}  // namespace plot
