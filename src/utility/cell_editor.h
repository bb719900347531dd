// The grid cell editor: a person changes the values of chosen cells of a
// grid directly in the drawing, at the command line.
//
// Every cell is drawn as a coloured marker; the person builds a selection of
// cells (a pick, Window, Crossing, ALL, Fence, WPolygon, CPolygon; Remove
// takes cells out again), Enter shows their average and asks for the value
// to give them all; this repeats until Enter on an empty selection, which
// asks whether to accept the changes. The editor works on a copy: the
// caller's grid changes only when the person accepts. Esc at the selection
// prompt ends it without changes and without asking. The markers are
// erased at the end in every case.
//
//   if (utility::EditGrid(page.grid())) page.setModified();
#pragma once

#include <string>

#include "grid/my_grid.h"

namespace utility {

// Runs the editor on `g`. True when the person accepted changes: `g` then
// holds the edited definition and values. False (g untouched) when nothing
// was assigned, the person declined or cancelled, or g is not defined.
bool EditGrid(grid::myGrid& g);

// Loads the grid file, runs EditGrid and, when accepted, saves the grid
// back to the same file. An empty name does nothing. Prints
// "\nCan not load grid file: %s" when it cannot be loaded and
// "\nSaved grid to %s." after saving. Answers whether it was saved.
bool EditGridFile(const std::string& fileName);

// The value offered at the value prompt when the average is not: the last
// value assigned, kept between runs of the editor (0.0 at start).
double& EditorDefaultValue();

}  // namespace utility
