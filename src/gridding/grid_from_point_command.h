// The command that grids survey points: the grid-building dialog titled
// "Create Grid from Survey Points" with the pages "Grid Dimension" and
// "Build Grid", run modally while the drawing is locked.
#pragma once

namespace gridding {

void torv_gridFromPoint();

}  // namespace gridding
