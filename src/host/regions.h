// Regions of the current drawing read and changed as polygon sets: the
// rings of a region (read by the even-odd rule) and replacing them, as the
// host's region boolean operations leave a region.
#pragma once

#include <optional>
#include <vector>

#include "geom/point.h"
#include "host/session.h"

namespace host {

// Whether the entity is a region.
bool IsRegion(ObjectId id);
// The rings of a region; nothing when the entity is missing or not a region.
std::optional<std::vector<geom::PointList>> RegionRings(ObjectId id);
// Replaces a region's rings (after a union, say); false when the entity is
// missing, not a region, or on a locked layer.
bool SetRegionRings(ObjectId id, std::vector<geom::PointList> rings);

}  // namespace host
