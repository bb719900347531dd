// The two commands that grid contour lines, each the grid-building dialog
// with the pages "Grid Dimension" and "Build Grid" (the contour page), run
// modally while the drawing is locked:
//   torv_gridFromContour  "Create Grid from Contours": a factor grid (.grd);
//   torv_topoGrid         "Topography Grid Generator for Ferrok": the
//                         topography grid (.top) of the stress models.
#pragma once

namespace gridding {

void torv_gridFromContour();
void torv_topoGrid();

}  // namespace gridding
