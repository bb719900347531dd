// Maps and GIS files from the command line: `vestrel grid plot` to a
// picture over the plan, `vestrel grid export` to GeoTIFF and `.asc` with a
// `.prj`, `vestrel grid import` back, and `vestrel render` as a map.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

// A 20 x 15 grid of 5 m cells at 1000, 2000; the top row holds no data.
std::string writeGrid(const test::TempDir& dir, const std::string& name = "roof.grd") {
  test::RecordingFeedback quiet;
  grid::myGrid g;
  g.SetOrigin(1000, 2000, 0);
  g.SetUp(20, 15, 5, 5, 0);
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 15; ++j) g.SetValue(i, j, j == 14 ? grid::kNoData : i + j * 0.9 + std::sin(i * 0.7));
  g.SetTitle("Roof sandstone thickness (m)");
  const std::string file = dir.file(name);
  EXPECT_TRUE(g.SaveGrd(file));
  return file;
}

std::pair<int, int> pngSize(const std::string& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  const std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  cairo_surface_destroy(s);
  return size;
}

TEST(GridMapCommand, APictureIsAMapOverThePlan) {
  test::TempDir dir;
  const std::string grd = writeGrid(dir);
  // The plan: a drawing in metres with a pillar line, made by the host.
  ASSERT_EQ(vestrel(dir, "grid plot " + grd + " -o " + dir.file("plan.dxf") + " --mode 0 --group").status, 0);
  Outcome r = vestrel(dir, "grid plot " + grd + " -o " + dir.file("map.png") + " --over " + dir.file("plan.dxf") +
                               " --size 1200x800 --classes 5 --scheme quantile");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("in 5 classes over"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("20 cells without data left unpainted"), std::string::npos) << r.out;
  const auto [w, h] = pngSize(dir.file("map.png"));
  EXPECT_GE(w, 1200);
  EXPECT_GE(h, 800);
  for (const char* out : {"map.svg", "map.pdf"})
    EXPECT_EQ(vestrel(dir, "grid plot " + grd + " -o " + dir.file(out) + " --breaks 0,10,20,40").status, 0) << out;

  // Classes given on the command line make the drawing's classes too.
  r = vestrel(dir, "grid plot " + grd + " -o " + dir.file("three.dxf") + " --classes 3");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n3 Hatchs are generated"), std::string::npos) << r.out;

  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--breaks 3,1", 2, "--breaks: give two or more values"},
      {"--breaks 1,x", 2, "--breaks: expected numbers"},
      {"--breaks 1,2 --classes 3", 2, "give one"},
      {"--size 10x10", 2, "--size"},
      {"--window 1,1,1,5", 2, "--window"},
      {"--scheme median --classes 3", 2, "--scheme"},
      {"--over " + dir.file("missing.dxf"), 1, "missing.dxf"},
  };
  for (const Case& c : cases) {
    Outcome bad = vestrel(dir, "grid plot " + grd + " -o " + dir.file("bad.png") + " " + c.args);
    EXPECT_EQ(bad.status, c.status) << c.args;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << ": " << bad.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.png")));

  // A drawing with the grid's cell outlines renders as a map with a legend;
  // --plain keeps the bare picture at the size asked.
  r = vestrel(dir, "render " + dir.file("plan.dxf") + " -o " + dir.file("plan.png") + " --size 900x600 --unit m");
  ASSERT_EQ(r.status, 0) << r.err;
  r = vestrel(dir, "render " + dir.file("plan.dxf") + " -o " + dir.file("plain.png") + " --size 300x200 --plain");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pngSize(dir.file("plain.png")), (std::pair<int, int>{300, 200}));
}

TEST(GridMapCommand, GeoTiffAndAsciiGridsOutAndBack) {
  test::TempDir dir;
  const std::string grd = writeGrid(dir);
  Outcome r = vestrel(dir, "grid export " + grd + " -o " + dir.file("roof.tif") + " --epsg 32617");
  ASSERT_EQ(r.status, 0) << r.err;
  r = vestrel(dir, "grid import " + dir.file("roof.tif") + " -o " + dir.file("back.grd"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("20 x 15 cells"), std::string::npos) << r.out;
  EXPECT_EQ(dir.read("back.grd"), dir.read("roof.grd"));  // the GIS round trip changes nothing

  ASSERT_EQ(vestrel(dir, "grid export " + grd + " -o " + dir.file("roof.asc") + " --epsg 27700").status, 0);
  EXPECT_NE(dir.read("roof.prj").find("British_National_Grid"), std::string::npos);
  // Onto a grid of 10 m cells: four source cells to one.
  r = vestrel(dir, "grid import " + dir.file("roof.asc") + " -o " + dir.file("coarse.grd") +
                       " --grid 1000,2000,10,10,10,7 --resample bilinear --title Coarse");
  ASSERT_EQ(r.status, 0) << r.err;
  test::RecordingFeedback quiet;
  grid::myGrid coarse;
  ASSERT_TRUE(coarse.LoadGrd(dir.file("coarse.grd"), true));
  EXPECT_EQ(coarse.CountX(), 10);
  EXPECT_EQ(coarse.Title(), "Coarse");

  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"export " + grd + " -o " + dir.file("x.tif") + " --epsg 999999", 2, "EPSG:999999"},
      {"export " + grd + " -o " + dir.file("x.csv") + " --epsg 4326", 2, "only a GeoTIFF"},
      {"import " + dir.file("missing.tif") + " -o " + dir.file("x.grd"), 1, "no such file"},
      {"import " + dir.file("roof.tif") + " -o " + dir.file("x.tif"), 2, ".grd"},
      {"import " + dir.file("roof.tif") + " -o " + dir.file("x.grd") + " --band 2", 1, "no band 2"},
      {"import " + dir.file("roof.tif") + " -o " + dir.file("x.grd") + " --grid 1,2,3", 2, "--grid"},
      {"import " + dir.file("roof.tif") + " -o " + dir.file("x.grd") + " --like a.grd --grid 0,0,1,1,2,2", 2,
       "give one"},
  };
  for (const Case& c : cases) {
    Outcome bad = vestrel(dir, "grid " + c.args);
    EXPECT_EQ(bad.status, c.status) << c.args;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << ": " << bad.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.tif")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.grd")));
}

}  // namespace
