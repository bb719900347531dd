// Grids as rasters of other programs, through GDAL: GeoTIFF written with
// the grid's georeference, and any raster GDAL reads taken as a grid. This
// unit is the only one that includes GDAL.
//
// A raster's rows run from the top down; the grid's j runs up. The
// geotransform carries the grid's rotation: pixel (col, row) has its
// top-left corner at node (col, nY - row).
#pragma once

#include <string>

#include "grid/my_grid.h"

namespace grid {

// Writes the grid's cells as a one-band GeoTIFF of 64-bit reals (no value
// lost), cells without data holding the band's no-data value (-1e20). The
// title goes with the band as its description; the extra row and column of
// the grid's nodes go along as metadata so that reading the file back gives
// the same grid. `epsg` > 0 attaches that coordinate reference. Written
// through a temporary file in the same folder (base::AtomicFile). False, with `error` set, when
// the grid is not defined, the code is not one GDAL knows or the file cannot
// be written.
bool WriteGeoTiff(const myGrid& g, const std::string& path, int epsg, std::string& error);

// The coordinate reference of an EPSG code as ESRI's WKT (the text of a .prj
// file beside an ESRI ASCII grid). False, with `error` set, for a code GDAL
// does not know.
bool EsriWktOfEpsg(int epsg, std::string& wkt, std::string& error);

struct RasterInfo {
  int columns = 0, rows = 0, bands = 0;
  double rotationDeg = 0;     // of the raster's columns against the X axis
  bool georeferenced = false;  // false: no geotransform, pixels of 1 unit from 0,0
  int epsg = 0;                // 0 when none is attached or known
};

// Reads band `band` (1-based) of any raster GDAL reads into `g` on the
// raster's own cells: origin, widths and rotation from its geotransform,
// no data (the band's no-data value, NaN) as kNoData. A file written by
// WriteGeoTiff gets its title and extra row and column back. False, with
// `error` set, when the file cannot be read, the band does not exist, the
// raster is sheared, or it is too large for a grid.
bool ReadRaster(const std::string& path, int band, myGrid& g, RasterInfo& info, std::string& error);

enum class Resampling { Nearest, Bilinear };

// Fills the cells of `target` (defined; its definition is kept) from band
// `band` of the raster, sampled at each cell's centre: the nearest raster
// cell, or bilinear between the four nearest (nearest where one of them has
// no data). Cells outside the raster get no data. The extra row and column
// take no data. False, with `error` set, as ReadRaster.
bool ResampleRaster(const std::string& path, int band, myGrid& target, Resampling how, RasterInfo& info,
                    std::string& error);

}  // namespace grid
