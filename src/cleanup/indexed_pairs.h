// Pair partners found through the drawing's spatial index, so that a check
// compares an outline only with the selected entities whose extents meet
// its box.
#pragma once

#include <vector>

#include "cleanup/pair_checks.h"
#include "geom/point.h"
#include "host/session.h"

namespace cleanup {

// For item i: the items j > i (ascending) whose entity ids[j] has extents
// meeting the box of shapes[i]. shapes[k] must lie within the extents of
// entity ids[k] (the entity's own path, arcs as chords).
PairCandidates indexedPairs(const std::vector<host::ObjectId>& ids, const std::vector<geom::PointList>& shapes);

}  // namespace cleanup
