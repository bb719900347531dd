// The grid cell editor's markers: one closed polyline per cell drawn into the
// drawing, coloured by the cell colour scale, so a person sees the values
// and the cells chosen (highlighted).
#pragma once

#include <vector>

#include "grid/my_grid.h"
#include "host/session.h"

namespace utility {

// The colour of a no-data cell's marker (a grey the cell colour scale never
// takes); such markers lie at elevation 0.
inline constexpr int kNoDataMarkerColour = 8;

// The range of the cells that hold data; false when none does.
bool DataRange(const grid::myGrid& g, double& min, double& max);

// The marker colour of a value: the cell colour scale, or the no-data grey.
int MarkerColour(double value);

// Sets the cell colour scale to the data range (colours, not greys) and
// draws one marker per cell: the cell's four corners, the first again, then
// the corners drawn in to 0.8 about the centre and the first of those again
// (10 vertices), at elevation = the value, on the current layer. Shows the
// progress meter "Initializing Grid Editor ..." once per X index. Answers
// the ids, cell (i, j) at i * nY + j; none when the break key stopped it
// (what was drawn is erased again).
std::vector<host::ObjectId> CreateCellMarkers(const grid::myGrid& g);

}  // namespace utility
