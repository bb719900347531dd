// Grids through GDAL: GeoTIFF written and read back with GDAL's own API and
// with gdalinfo; rasters read as grids and resampled.
#include "grid/raster_file.h"

#include <gtest/gtest.h>

#include <gdal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace {

// A 5 x 3 grid of 10 x 20 m cells at 1000, 2000; one cell without data;
// the extra row and column hold node values of their own.
grid::myGrid sample(double rotationDeg = 0) {
  grid::myGrid g;
  g.SetOrigin(1000, 2000, 0);
  g.SetUp(5, 3, 10, 20, rotationDeg);
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j <= 3; ++j) g.SetValue(i, j, 100 * i + j + 0.125);
  g.SetValue(2, 1, grid::kNoData);
  g.SetTitle("Roof sandstone thickness (m)");
  return g;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(RasterFile, GeoTiffReadBackWithGdal) {
  test::TempDir dir;
  const grid::myGrid g = sample();
  std::string error;
  const std::string tif = dir.file("g.tif");
  ASSERT_TRUE(grid::WriteGeoTiff(g, tif, 32617, error)) << error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")), std::filesystem::directory_iterator{}),
            1);  // no temporary left

  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(tif.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(GDALGetRasterXSize(ds), 5);
  EXPECT_EQ(GDALGetRasterYSize(ds), 3);
  double gt[6];
  ASSERT_EQ(GDALGetGeoTransform(ds, gt), CE_None);
  EXPECT_DOUBLE_EQ(gt[0], 1000);
  EXPECT_DOUBLE_EQ(gt[3], 2060);  // the top edge: origin + 3 x 20
  EXPECT_DOUBLE_EQ(gt[1], 10);
  EXPECT_DOUBLE_EQ(gt[5], -20);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  int has = 0;
  EXPECT_DOUBLE_EQ(GDALGetRasterNoDataValue(band, &has), grid::kNoData);
  EXPECT_TRUE(has);
  double row[5];
  // Row 0 is the top row (j = 2); row 1 holds the cell without data.
  ASSERT_EQ(GDALRasterIO(band, GF_Read, 0, 0, 5, 1, row, 5, 1, GDT_Float64, 0, 0), CE_None);
  EXPECT_DOUBLE_EQ(row[4], 402.125);
  ASSERT_EQ(GDALRasterIO(band, GF_Read, 0, 1, 5, 1, row, 5, 1, GDT_Float64, 0, 0), CE_None);
  EXPECT_DOUBLE_EQ(row[2], grid::kNoData);
  EXPECT_STREQ(GDALGetDescription(band), "Roof sandstone thickness (m)");
  GDALClose(ds);

  // gdalinfo, as a GIS colleague would look at it.
  if (std::system("gdalinfo --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "gdalinfo is not installed";
  const auto j = nlohmann::json::parse(run("gdalinfo -json " + tif));
  EXPECT_EQ(j["size"], nlohmann::json::array({5, 3}));
  EXPECT_EQ(j["geoTransform"], nlohmann::json::array({1000.0, 10.0, 0.0, 2060.0, 0.0, -20.0}));
  EXPECT_DOUBLE_EQ(j["bands"][0]["noDataValue"].get<double>(), -1e20);
  EXPECT_NE(j["coordinateSystem"]["wkt"].get<std::string>().find("\"EPSG\",32617"), std::string::npos);
}

TEST(RasterFile, RotatedGridsCarryTheirRotationAndComeBack) {
  test::TempDir dir;
  const grid::myGrid g = sample(30);
  std::string error;
  const std::string tif = dir.file("r.tif");
  ASSERT_TRUE(grid::WriteGeoTiff(g, tif, 0, error)) << error;
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(tif.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  double gt[6];
  GDALGetGeoTransform(ds, gt);
  GDALClose(ds);
  // Pixel (col, row) -> node (col, 3 - row): the top-left corner is node (0, 3).
  const geom::Point2d top = g.NodePoint(0, 3), right = g.NodePoint(5, 3), bottom = g.NodePoint(0, 0);
  EXPECT_NEAR(gt[0], top.x, 1e-9);
  EXPECT_NEAR(gt[3], top.y, 1e-9);
  EXPECT_NEAR(gt[0] + 5 * gt[1], right.x, 1e-9);
  EXPECT_NEAR(gt[3] + 5 * gt[4], right.y, 1e-9);
  EXPECT_NEAR(gt[0] + 3 * gt[2], bottom.x, 1e-9);
  EXPECT_NEAR(gt[3] + 3 * gt[5], bottom.y, 1e-9);

  grid::myGrid back;
  grid::RasterInfo info;
  ASSERT_TRUE(grid::ReadRaster(tif, 1, back, info, error)) << error;
  EXPECT_NEAR(info.rotationDeg, 30, 1e-9);
  EXPECT_NEAR(back.Rotation(), g.Rotation(), 1e-12);
  EXPECT_NEAR(back.Origin().x, 1000, 1e-9);
  EXPECT_NEAR(back.Origin().y, 2000, 1e-9);
  EXPECT_NEAR(back.CellWidthY(), 20, 1e-9);
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j <= 3; ++j) EXPECT_EQ(back.Value(i, j), g.Value(i, j)) << i << "," << j;
  EXPECT_EQ(back.Title(), g.Title());
}

TEST(RasterFile, GrdToTifToGrdIsIdentical) {
  test::TempDir dir;
  test::RecordingFeedback quiet;
  const grid::myGrid g = sample();
  ASSERT_TRUE(g.SaveGrd(dir.file("a.grd")));
  grid::myGrid loaded;
  ASSERT_TRUE(loaded.LoadGrd(dir.file("a.grd"), true));
  std::string error;
  ASSERT_TRUE(grid::WriteGeoTiff(loaded, dir.file("a.tif"), 0, error)) << error;
  grid::myGrid back;
  grid::RasterInfo info;
  ASSERT_TRUE(grid::ReadRaster(dir.file("a.tif"), 1, back, info, error)) << error;
  ASSERT_TRUE(back.SaveGrd(dir.file("b.grd")));
  EXPECT_EQ(dir.read("a.grd"), dir.read("b.grd"));
}

TEST(RasterFile, AsciiGridsAndResamplingAndBadFiles) {
  test::TempDir dir;
  // A 4 x 2 ESRI ASCII grid of 10 m cells from 0,0; rows from the top.
  dir.write("s.asc",
            "ncols 4\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n"
            "5 6 7 -9999\n1 2 3 4\n");
  grid::myGrid g;
  grid::RasterInfo info;
  std::string error;
  ASSERT_TRUE(grid::ReadRaster(dir.file("s.asc"), 1, g, info, error)) << error;
  EXPECT_EQ(g.CountX(), 4);
  EXPECT_EQ(g.CountY(), 2);
  EXPECT_EQ(g.Value(0, 0), 1);
  EXPECT_EQ(g.Value(2, 1), 7);
  EXPECT_TRUE(grid::isNoData(g.Value(3, 1)));

  // Onto 5 m cells, half a cell in: nearest takes the cell below each
  // centre; bilinear blends the four nearest.
  grid::myGrid fine;
  fine.SetOrigin(5, 0, 0);
  fine.SetUp(4, 4, 5, 5, 0);
  ASSERT_TRUE(grid::ResampleRaster(dir.file("s.asc"), 1, fine, grid::Resampling::Nearest, info, error)) << error;
  EXPECT_EQ(fine.Value(0, 0), 1);   // centre 7.5, 2.5
  EXPECT_EQ(fine.Value(1, 0), 2);   // centre 12.5, 2.5
  EXPECT_EQ(fine.Value(1, 3), 6);   // centre 12.5, 17.5
  EXPECT_TRUE(grid::isNoData(fine.Value(4, 4)));
  ASSERT_TRUE(grid::ResampleRaster(dir.file("s.asc"), 1, fine, grid::Resampling::Bilinear, info, error)) << error;
  // Centre 12.5, 7.5: three quarters of the way from column 0 to 1, a
  // quarter of the way from the lower row (1, 2) to the upper (5, 6).
  EXPECT_DOUBLE_EQ(fine.Value(1, 1), (1 * 0.25 + 2 * 0.75) * 0.75 + (5 * 0.25 + 6 * 0.75) * 0.25);
  // A cell beyond the raster has no data.
  grid::myGrid outside;
  outside.SetOrigin(100, 100, 0);
  outside.SetUp(2, 2, 5, 5, 0);
  ASSERT_TRUE(grid::ResampleRaster(dir.file("s.asc"), 1, outside, grid::Resampling::Nearest, info, error));
  EXPECT_EQ(outside.NoDataCount(), 4);

  struct Case {
    std::string file;
    int band;
    std::string message;
  } cases[] = {
      {dir.file("missing.tif"), 1, "no such file"},
      {dir.write("junk.tif", "not a raster"), 1, ""},
      {dir.file("s.asc"), 2, "no band 2"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(grid::ReadRaster(c.file, c.band, g, info, error)) << c.file;
    EXPECT_FALSE(error.empty());
    if (!c.message.empty()) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
  EXPECT_EQ(g.CountX(), 4);  // a failed read leaves the grid alone
  EXPECT_FALSE(grid::WriteGeoTiff(sample(), dir.file("x.tif"), 999999, error));
  EXPECT_NE(error.find("EPSG:999999"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.tif")));
  std::string wkt;
  ASSERT_TRUE(grid::EsriWktOfEpsg(27700, wkt, error)) << error;
  EXPECT_NE(wkt.find("British_National_Grid"), std::string::npos) << wkt;
}

}  // namespace
