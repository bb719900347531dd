// The two commands that grid line-like drawing entities, each the
// grid-building dialog with the pages "Grid Dimension" and "Build Grid",
// run modally while the drawing is locked:
//   torv_geoFeatures  "Create Grid from Linear Geological Features": the
//                     influence of faults and other linear features;
//   torv_horizStress  "Create Grid for Horizontal Stress Effect on Entries":
//                     the effect of the maximum horizontal stress on entries.
#pragma once

namespace gridding {

void torv_geoFeatures();
void torv_horizStress();

}  // namespace gridding
