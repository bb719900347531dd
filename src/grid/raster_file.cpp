/*
 * Moves grids to and from GDAL rasters. WriteGeoTiff builds a GeoTIFF in GDAL's memory files and
 * copies its bytes to the target through base::AtomicFile. ReadRaster and ResampleRaster both go
 * through openRaster, which fills RasterInfo and a geotransform, and readBand, which loads the
 * band top row first with every missing value turned into kNoData. ReadRaster then turns the
 * geotransform into a grid definition with placement, while ResampleRaster inverts it to find the
 * pixel under each target cell centre. The grid's title and its extra row and column of nodes
 * travel as dataset metadata, and each public call installs QuietErrors so GDAL's last message can
 * become the error text.
 */
#include "grid/raster_file.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <functional>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"

namespace grid {

namespace {

// Grids take their rotation in degrees and turn it into radians with this
// value of pi; angles handed to them use the same, so a rotation comes back
// as it went out.
constexpr double kGridPi = 3.1415926;

// Metadata keys written by WriteGeoTiff and looked up by ReadRaster; when a raster lacks them,
// ReadRaster skips restoring those values.
constexpr const char* kTitleKey = "VESTREL_TITLE";
constexpr const char* kEdgeXKey = "VESTREL_LAST_COLUMN";  // nodes (nX, 0..nY)
constexpr const char* kEdgeYKey = "VESTREL_LAST_ROW";     // nodes (0..nX-1, nY)

// GDALAllRegister runs once per process, even when several threads reach this at the same moment;
// the entry points call this before opening files or looking up drivers.
void registerDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

// GDAL's messages are collected, not printed; the last one explains a failure.
class QuietErrors {
 public:
  // Pushing the quiet handler stops GDAL printing, and the reset clears any message left by
  // earlier calls, so last() reports only failures since this object was made.
  QuietErrors() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  // Pops the handler this constructor pushed; scoped objects are destroyed in reverse order, which
  // keeps the handler stack balanced.
  ~QuietErrors() { CPLPopErrorHandler(); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  // The fallback is used when GDAL has left no message.
  static std::string last(const std::string& fallback) {
    const char* msg = CPLGetLastErrorMsg();
    return msg && *msg ? std::string(msg) : fallback;
  }
};

// Lets Dataset own a GDAL dataset handle and close it on reset or scope exit; for a dataset being
// written, closing is what writes its remaining data.
struct DatasetCloser {
  void operator()(void* ds) const {
    if (ds) GDALClose(static_cast<GDALDatasetH>(ds));
  }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;

// Lets Srs own a spatial reference and destroy it on reset or scope exit.
struct SrsDeleter {
  void operator()(void* s) const {
    if (s) OSRDestroySpatialReference(static_cast<OGRSpatialReferenceH>(s));
  }
};
using Srs = std::unique_ptr<void, SrsDeleter>;

// Returns an owned reference for a positive code GDAL knows, or null with `error` set; returning
// null releases the object made for a rejected code.
Srs srsOfEpsg(int epsg, std::string& error) {
  Srs srs(OSRNewSpatialReference(nullptr));
  if (epsg <= 0 || OSRImportFromEPSG(static_cast<OGRSpatialReferenceH>(srs.get()), epsg) != OGRERR_NONE) {
    error = base::cformat("EPSG:%d is not a coordinate reference GDAL knows", epsg);
    return nullptr;
  }
  return srs;
}

// Comma-separated values at 17 significant digits, enough for a double to read back unchanged
// through strtod; no-data values are written as N. E.g. {1.5, kNoData, 2} gives "1.5,N,2".
std::string numbers(const std::vector<double>& values) {
  std::string out;
  for (double v : values) {
    if (!out.empty()) out += ',';
    out += isNoData(v) ? std::string("N") : base::cformat("%.17g", v);
  }
  return out;
}

// Reads a list written by `numbers`; false unless it holds `count` entries.
bool readNumbers(const char* text, size_t count, std::vector<double>& out) {
  out.clear();
  if (!text) return false;
  for (const std::string& f : base::split(text, ',')) {
    if (f == "N") {
      out.push_back(kNoData);
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(f.c_str(), &end);
    // strtod on an empty field consumes nothing and still stops at the terminator, hence the
    // separate empty check; trailing text after a number fails the whole list.
    if (f.empty() || *end != '\0') return false;
    out.push_back(v);
  }
  // A wrong count means the list does not fit this raster's size, and the caller then leaves those
  // nodes alone.
  return out.size() == count;
}

// The raster's cells as a grid definition: origin, widths, rotation, and
// whether its rows run downwards (the usual north-up raster).
struct Placement {
  geom::Point2d origin;
  double dX = 1, dY = 1, rotation = 0;  // radians
  bool rowsDown = true;
};

// u is one step along a raster row (the next column), v one step to the next row. The widths are
// their lengths and the rotation is u's angle. Rows running down have v equal to minus the grid's
// Y step, so the grid origin is the bottom-left corner, rows steps along v from the top-left; rows
// running up keep the top-left as origin. E.g. gt = {100, 2, 0, 500, 0, -3} with 10 rows: rotation
// 0, up = (0, 3), v = (0, -3), so rowsDown and origin (100, 470).
bool placement(const double gt[6], int rows, Placement& p, std::string& error) {
  const geom::Point2d u{gt[1], gt[4]}, v{gt[2], gt[5]};
  p.dX = std::hypot(u.x, u.y);
  p.dY = std::hypot(v.x, v.y);
  if (p.dX <= 0 || p.dY <= 0) {
    error = "its geotransform gives cells of no size";
    return false;
  }
  p.rotation = std::atan2(u.y, u.x);
  // The grid's Y step, perpendicular to the columns.
  const geom::Point2d up{-std::sin(p.rotation) * p.dY, std::cos(p.rotation) * p.dY};
  // The tolerance scales with the larger cell width, so the match behaves the same for tiny and
  // huge cells.
  const double tol = 1e-9 * std::max(p.dX, p.dY);
  const geom::Point2d topLeft{gt[0], gt[3]};
  if (std::fabs(-v.x - up.x) <= tol && std::fabs(-v.y - up.y) <= tol) {
    p.rowsDown = true;
    p.origin = {topLeft.x + rows * v.x, topLeft.y + rows * v.y};
  } else if (std::fabs(v.x - up.x) <= tol && std::fabs(v.y - up.y) <= tol) {
    p.rowsDown = false;
    p.origin = topLeft;
  } else {
    error = "its cells are sheared or mirrored, which a grid cannot hold";
    return false;
  }
  return true;
}

// The band handle belongs to the dataset and is valid only while ds holds it open.
struct OpenRaster {
  Dataset ds;
  GDALRasterBandH band = nullptr;
  int columns = 0, rows = 0;
  double gt[6] = {0, 1, 0, 0, 0, 1};
};

// Opens read-only and fills both the private OpenRaster and the caller's RasterInfo; size and band
// count are set before the band check, so they are filled even when it fails. bandNumber is
// 1-based. The EPSG code is identified on a clone, leaving the dataset's own reference as it was,
// and is set only when the authority is EPSG, compared without case.
bool openRaster(const std::string& path, int bandNumber, OpenRaster& r, RasterInfo& info, std::string& error) {
  registerDrivers();
  // Checked first so a missing file gets a plain message rather than GDAL's.
  if (!std::filesystem::exists(path)) {
    error = "no such file";
    return false;
  }
  r.ds.reset(GDALOpen(path.c_str(), GA_ReadOnly));
  if (!r.ds) {
    error = QuietErrors::last("not a raster GDAL can read");
    return false;
  }
  auto* ds = static_cast<GDALDatasetH>(r.ds.get());
  info.columns = r.columns = GDALGetRasterXSize(ds);
  info.rows = r.rows = GDALGetRasterYSize(ds);
  info.bands = GDALGetRasterCount(ds);
  if (bandNumber < 1 || bandNumber > info.bands) {
    error = base::cformat("it has no band %d (it has %d)", bandNumber, info.bands);
    return false;
  }
  r.band = GDALGetRasterBand(ds, bandNumber);
  info.georeferenced = GDALGetGeoTransform(ds, r.gt) == CE_None;
  if (!info.georeferenced) {
    // No georeference: pixels of one unit, row 0 at the top, from 0,0 up.
    const double plain[6] = {0, 1, 0, static_cast<double>(r.rows), 0, -1};
    std::copy(plain, plain + 6, r.gt);
  }
  // Converted with kGridPi so the angle reported agrees with the one ReadRaster gives the grid.
  info.rotationDeg = std::atan2(r.gt[4], r.gt[1]) * 180.0 / kGridPi;
  if (OGRSpatialReferenceH srs = GDALGetSpatialRef(ds)) {
    Srs copy(OSRClone(srs));
    OSRAutoIdentifyEPSG(static_cast<OGRSpatialReferenceH>(copy.get()));
    const char* auth = OSRGetAuthorityName(static_cast<OGRSpatialReferenceH>(copy.get()), nullptr);
    const char* code = OSRGetAuthorityCode(static_cast<OGRSpatialReferenceH>(copy.get()), nullptr);
    if (auth && code && base::iequals(auth, "EPSG")) info.epsg = std::atoi(code);
  }
  return true;
}

// The band's values, row 0 at the top; no data as kNoData.
bool readBand(OpenRaster& r, std::vector<double>& values, std::string& error) {
  // One double per pixel, row-major with row 0 at the top; the size is multiplied in size_t so
  // columns times rows cannot overflow int.
  values.assign(static_cast<size_t>(r.columns) * static_cast<size_t>(r.rows), 0.0);
  if (GDALRasterIO(r.band, GF_Read, 0, 0, r.columns, r.rows, values.data(), r.columns, r.rows, GDT_Float64, 0, 0) !=
      CE_None) {
    error = QuietErrors::last("its values cannot be read");
    return false;
  }
  int has = 0;
  const double noData = GDALGetRasterNoDataValue(r.band, &has);
  // A value is missing when it is NaN or infinite, equals the band's no-data value when one is set
  // (NaN is matched separately, as == never holds for it), or already counts as no data by
  // isNoData.
  for (double& v : values)
    if (std::isnan(v) || !std::isfinite(v) || (has && (v == noData || (std::isnan(noData) && std::isnan(v)))) ||
        isNoData(v))
      v = kNoData;
  return true;
}

}  // namespace

// Exports through GDAL's WKT1_ESRI format option; the text GDAL allocates is freed with CPLFree on
// both success and failure.
bool EsriWktOfEpsg(int epsg, std::string& wkt, std::string& error) {
  registerDrivers();
  QuietErrors quiet;
  Srs srs = srsOfEpsg(epsg, error);
  if (!srs) return false;
  char* text = nullptr;
  const char* options[] = {"FORMAT=WKT1_ESRI", nullptr};
  if (OSRExportToWktEx(static_cast<OGRSpatialReferenceH>(srs.get()), &text, options) != OGRERR_NONE || !text) {
    CPLFree(text);
    error = base::cformat("EPSG:%d cannot be written as ESRI WKT", epsg);
    return false;
  }
  wkt = text;
  CPLFree(text);
  return true;
}

// Order: check the grid, look up the reference only for epsg > 0 (0 attaches none), create the
// GeoTIFF in memory, set geotransform, reference and no-data value, write cells, add title and
// edge metadata, close, then move the bytes to disk. Success is judged after the close, by the
// write result and GDAL's last error type, because much of the file is written while closing.
bool WriteGeoTiff(const myGrid& g, const std::string& path, int epsg, std::string& error) {
  if (!g.IsDefined()) {
    error = "the grid is not defined";
    return false;
  }
  registerDrivers();
  QuietErrors quiet;
  Srs srs;
  if (epsg > 0 && !(srs = srsOfEpsg(epsg, error))) return false;
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  if (!driver) {
    error = "GDAL was built without GeoTIFF";
    return false;
  }
  const int nX = g.CountX(), nY = g.CountY();
  // Made in GDAL's memory files, then written through an atomic file: a
  // failed or interrupted write leaves the target as it was and no
  // temporary behind. The name is this thread's own.
  const std::string temp = "/vsimem/vestrel/" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) +
                           "/" + std::filesystem::path(path).filename().string();
  char** options = nullptr;
  // DEFLATE with predictor 3, the floating-point predictor, suits 64-bit reals; tiling lets
  // readers fetch parts of a large grid.
  options = CSLSetNameValue(options, "COMPRESS", "DEFLATE");
  options = CSLSetNameValue(options, "PREDICTOR", "3");
  options = CSLSetNameValue(options, "TILED", "YES");
  Dataset ds(GDALCreate(driver, temp.c_str(), nX, nY, 1, GDT_Float64, options));
  CSLDestroy(options);
  if (!ds) {
    error = QuietErrors::last("the file cannot be created");
    return false;
  }
  auto* h = static_cast<GDALDatasetH>(ds.get());
  const double r = g.Rotation(), dX = g.CellWidthX(), dY = g.CellWidthY();
  // The raster's top-left corner is grid node (0, nY), the top of the first column.
  const geom::Point2d top = g.NodePoint(0, nY);
  // Column step (cos r, sin r)·dX and row step (sin r, −cos r)·dY, the grid's Y step reversed
  // because rows run down. E.g. r = 0, dX = 2, dY = 3 gives {top.x, 2, 0, top.y, 0, −3}.
  double gt[6] = {top.x, std::cos(r) * dX, std::sin(r) * dY, top.y, std::sin(r) * dX, -std::cos(r) * dY};
  // A near-zero rotation writes exact zeros in the rotation terms, so the transform is plainly
  // north-up.
  if (std::fabs(r) <= 1e-15) gt[2] = gt[4] = 0.0;
  GDALSetGeoTransform(h, gt);
  if (srs) GDALSetSpatialRef(h, static_cast<OGRSpatialReferenceH>(srs.get()));
  GDALRasterBandH band = GDALGetRasterBand(h, 1);
  GDALSetRasterNoDataValue(band, kNoData);
  std::vector<double> values(static_cast<size_t>(nX) * static_cast<size_t>(nY));
  // Raster row `row` holds grid row nY − 1 − row, so row 0 holds the grid's top cells; missing
  // values are stored as exactly kNoData to match the band's no-data value.
  for (int row = 0; row < nY; ++row)
    for (int i = 0; i < nX; ++i) {
      const double v = g.Value(i, nY - 1 - row);
      values[static_cast<size_t>(row) * static_cast<size_t>(nX) + static_cast<size_t>(i)] = isNoData(v) ? kNoData : v;
    }
  bool ok = GDALRasterIO(band, GF_Write, 0, 0, nX, nY, values.data(), nX, nY, GDT_Float64, 0, 0) == CE_None;
  // The title goes in three places: the band description, the key ReadRaster looks for first, and
  // the TIFF image description other readers show.
  if (!g.Title().empty()) {
    GDALSetDescription(band, g.Title().c_str());
    GDALSetMetadataItem(h, kTitleKey, g.Title().c_str(), nullptr);
    GDALSetMetadataItem(h, "TIFFTAG_IMAGEDESCRIPTION", g.Title().c_str(), nullptr);
  }
  // The grid has nodes 0..nX by 0..nY but the raster only nX by nY cells; the last column (nY + 1
  // values, corner included) and last row (nX values) go into metadata. E.g. a 3 by 2 grid stores
  // 3 values for each.
  std::vector<double> lastColumn, lastRow;
  for (int j = 0; j <= nY; ++j) lastColumn.push_back(g.Value(nX, j));
  for (int i = 0; i < nX; ++i) lastRow.push_back(g.Value(i, nY));
  GDALSetMetadataItem(h, kEdgeXKey, numbers(lastColumn).c_str(), nullptr);
  GDALSetMetadataItem(h, kEdgeYKey, numbers(lastRow).c_str(), nullptr);
  GDALFlushCache(h);
  ds.reset();  // closes, writing the rest
  // Catches errors GDAL raised while flushing and closing, which the write result alone does not
  // show.
  ok = ok && CPLGetLastErrorType() < CE_Failure;
  if (!ok) {
    error = QuietErrors::last("the raster cannot be made");
    // Removing the memory file leaves nothing behind in /vsimem after a failure.
    VSIUnlink(temp.c_str());
    return false;
  }
  vsi_l_offset length = 0;
  // Taking over the buffer also removes the memory file, so it does not stay in /vsimem.
  GByte* bytes = VSIGetMemFileBuffer(temp.c_str(), &length, TRUE);  // taken over: freed below
  base::AtomicFile file(path);
  file.write(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  VSIFree(bytes);
  // The error text comes from AtomicFile's own reason.
  if (!file.commit()) {
    error = file.whyFailed();
    return false;
  }
  return true;
}

// Builds the grid in a local and assigns `g` only at the end, so `g` is untouched on every
// failure, though `info` may already be filled. CanSetUp is asked before SetUp so an oversized
// raster gets a size message rather than a memory one.
bool ReadRaster(const std::string& path, int bandNumber, myGrid& g, RasterInfo& info, std::string& error) {
  QuietErrors quiet;
  OpenRaster r;
  if (!openRaster(path, bandNumber, r, info, error)) return false;
  Placement p;
  if (!placement(r.gt, r.rows, p, error)) return false;
  myGrid out;
  // Converted with kGridPi so a rotation written by WriteGeoTiff comes back as it went out.
  const double degrees = p.rotation * 180.0 / kGridPi;
  if (!myGrid::CanSetUp(r.columns, r.rows, p.dX, p.dY, degrees)) {
    error = base::cformat("its %d x %d cells are more than a grid holds", r.columns, r.rows);
    return false;
  }
  out.SetOrigin2d(p.origin);
  out.SetFillValue(kNoData);
  if (!out.SetUp(r.columns, r.rows, p.dX, p.dY, degrees)) {
    error = "there is not enough memory for its cells";
    return false;
  }
  std::vector<double> values;
  if (!readBand(r, values, error)) return false;
  // Rows running down go to grid row rows − 1 − row, rows running up to the same row, matching the
  // origin placement chose.
  for (int row = 0; row < r.rows; ++row)
    for (int i = 0; i < r.columns; ++i)
      out.SetValue(i, p.rowsDown ? r.rows - 1 - row : row,
                   values[static_cast<size_t>(row) * static_cast<size_t>(r.columns) + static_cast<size_t>(i)]);
  auto* ds = static_cast<GDALDatasetH>(r.ds.get());
  std::vector<double> edge;
  // Edge nodes are restored only when the metadata has exactly the counts this raster needs: rows
  // + 1 for the last column and columns for the last row.
  if (readNumbers(GDALGetMetadataItem(ds, kEdgeXKey, nullptr), static_cast<size_t>(r.rows) + 1, edge))
    for (int j = 0; j <= r.rows; ++j) out.SetValue(r.columns, j, edge[static_cast<size_t>(j)]);
  if (readNumbers(GDALGetMetadataItem(ds, kEdgeYKey, nullptr), static_cast<size_t>(r.columns), edge))
    for (int i = 0; i < r.columns; ++i) out.SetValue(i, r.rows, edge[static_cast<size_t>(i)]);
  // The dataset key comes first; other files still get a title when their band has a non-empty
  // description.
  if (const char* title = GDALGetMetadataItem(ds, kTitleKey, nullptr))
    out.SetTitle(title);
  else if (const char* d = GDALGetDescription(r.band); d && *d)
    out.SetTitle(d);
  g = std::move(out);
  return true;
}

// Only values of `target` change; its origin, widths and rotation stay. The inverse geotransform
// maps a cell centre to fractional pixel coordinates, pixel (col, row) covering [col, col + 1) by
// [row, row + 1). Nearest takes the pixel containing the point; bilinear shifts by half a pixel so
// pixel centres fall on whole numbers, then blends the four around. E.g. px = 3.7 gives nearest
// column 3, x0 = 3 and tx = 0.2.
bool ResampleRaster(const std::string& path, int bandNumber, myGrid& target, Resampling how, RasterInfo& info,
                    std::string& error) {
  if (!target.IsDefined()) {
    error = "the grid to resample onto is not defined";
    return false;
  }
  QuietErrors quiet;
  OpenRaster r;
  if (!openRaster(path, bandNumber, r, info, error)) return false;
  double inv[6];
  // Fails for a degenerate transform, such as cells of zero width.
  if (!GDALInvGeoTransform(r.gt, inv)) {
    error = "its geotransform cannot be inverted";
    return false;
  }
  std::vector<double> values;
  if (!readBand(r, values, error)) return false;
  // Pixels outside the raster read as no data, which covers both target cells beyond the raster
  // and bilinear neighbours past its border.
  auto at = [&](long col, long row) {
    if (col < 0 || row < 0 || col >= r.columns || row >= r.rows) return kNoData;
    return values[static_cast<size_t>(row) * static_cast<size_t>(r.columns) + static_cast<size_t>(col)];
  };
  for (int i = 0; i <= target.CountX(); ++i)
    for (int j = 0; j <= target.CountY(); ++j) {
      // The extra row and column have no cell centre to sample.
      if (i == target.CountX() || j == target.CountY()) {
        target.SetValue(i, j, kNoData);
        continue;
      }
      geom::Point3d c;
      target.CellCentre(i, j, c);
      const double px = inv[0] + c.x * inv[1] + c.y * inv[2];
      const double py = inv[3] + c.x * inv[4] + c.y * inv[5];
      double v = at(static_cast<long>(std::floor(px)), static_cast<long>(std::floor(py)));
      if (how == Resampling::Bilinear && !isNoData(v)) {
        const double fx = px - 0.5, fy = py - 0.5;
        const long x0 = static_cast<long>(std::floor(fx)), y0 = static_cast<long>(std::floor(fy));
        const double tx = fx - static_cast<double>(x0), ty = fy - static_cast<double>(y0);
        const double a = at(x0, y0), b = at(x0 + 1, y0), cc = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        // If any neighbour is missing or outside, v keeps the nearest value.
        if (!isNoData(a) && !isNoData(b) && !isNoData(cc) && !isNoData(d))
          v = (a * (1 - tx) + b * tx) * (1 - ty) + (cc * (1 - tx) + d * tx) * ty;
      }
      target.SetValue(i, j, v);
    }
  return true;
}

}  // namespace grid
