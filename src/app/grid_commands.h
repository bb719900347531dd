// The commands that define the drawing's base grid in the grid dialog.
#pragma once

namespace app {

// "Define a Grid" with the page "Grid Dimension"; on OK the base grid is
// stored, reported, and written into the drawing and the user profile.
void torv_setGrid();
// The same dialog; on OK only the drawing's base grid is stored.
void tabTest();

}  // namespace app
