// The commands of the area-boundary factor and the seam grid.
#pragma once

namespace gridding {

// "Create Grid for Area Based Factor": grid definition, boundary tools and
// the two-valued factor grid built from the working layer's boundaries.
void torv_sFactorInArea();
// "Seam Grid Generator for Ferrok": grid definition and the seam element
// grid built from pillar and gob layers, saved as a seam grid text file.
void torv_seamGrid();

}  // namespace gridding
