// The cell colour scale: colours single cells by value while grids are
// built, edited and mapped.
//
// Two palettes of host colour indices: ten colours (100, 90, ..., 10) and six
// greys (255, 254, ..., 250). The range [min, max] (default 0 to 10) is
// spread evenly over the active palette: min gets its first entry, max its
// last. The scale is one setting shared by the whole session.
#pragma once

namespace grid {

// Stores the range and chooses the grey palette when `grey`.
void SetCellColourRange(double min, double max, bool grey);
// The colour index for v (clamped into the range); 7 when the range is too
// narrow to spread over the palette (a step below 0.0001).
int CellColour(double v);

}  // namespace grid
