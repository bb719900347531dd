/*
 * Draws the editor's cell markers. DataRange finds the minimum and maximum over the cells that
 * hold data, and CreateCellMarkers sets the cell colour scale to that range. It then creates one
 * closed 10-vertex polyline per cell, i outer and j inner. MarkerColour picks each marker's
 * colour; the editor reuses it when it recolours assigned cells.
 */
#include "utility/cell_markers.h"

#include "grid/cell_colour.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"

namespace utility {

bool DataRange(const grid::myGrid& g, double& min, double& max) {
  bool any = false;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) {
      const double v = g.Value(i, j);
      if (grid::isNoData(v)) continue;
      // The `any` flag lets the first data value seed both min and max; with no data the outputs
      // are left untouched and the answer is false.
      if (!any || v < min) min = v;
      if (!any || v > max) max = v;
      any = true;
    }
  return any;
}

int MarkerColour(double value) { return grid::isNoData(value) ? kNoDataMarkerColour : grid::CellColour(value); }

std::vector<host::ObjectId> CreateCellMarkers(const grid::myGrid& g) {
  std::vector<host::ObjectId> ids;
  if (!g.IsDefined()) return ids;
  double min = 0.0, max = 0.0;
  // A grid with no data gets the collapsed range 0..0.
  if (!DataRange(g, min, max)) min = max = 0.0;
  grid::SetCellColourRange(min, max, false);

  const int nX = g.CountX(), nY = g.CountY();
  // The extra slot is for the placeholder point the editor appends after the cells.
  ids.reserve(static_cast<size_t>(nX) * static_cast<size_t>(nY) + 1);
  host::progressStart("Initializing Grid Editor ...", 0, nX - 1);
  geom::PointList corners, ring(10);
  for (int i = 0; i < nX; ++i) {
    host::progressPosition(i);
    // The break key is checked once per X index; on a break, what was drawn is erased and the
    // empty list tells start() to stop.
    if (host::userBreak()) {
      host::EraseEntities(ids, true);
      ids.clear();
      break;
    }
    for (int j = 0; j < nY; ++j) {
      geom::Point3d centre;
      g.CellCentre(i, j, centre);
      g.CellOutline(i, j, corners);
      const geom::Point2d c = centre.xy();
      // Vertices 0-3 are the cell's corners and 5-8 the same corners pulled in to 0.8 of their
      // distance from the centre. For example, corner (10, 0) with centre (5, 5) gives (9, 1).
      // Vertices 4 and 9 are set just after to close each ring.
      for (int k = 0; k < 4; ++k) {
        ring[static_cast<size_t>(k)] = corners[static_cast<size_t>(k)];
        ring[static_cast<size_t>(k) + 5] = c + (corners[static_cast<size_t>(k)] - c) * 0.8;
      }
      ring[4] = ring[0];
      ring[9] = ring[5];
      // The centre's z carries the cell value; no-data cells are drawn at elevation 0.
      const double v = centre.z;
      ids.push_back(host::CreatePolyline(ring, true, grid::isNoData(v) ? 0.0 : v, MarkerColour(v)));
    }
  }
  host::progressRestore();
  return ids;
}

}  // namespace utility
