// RENDER at "Command: ": the current view written to a picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "host/entities.h"
#include "shell/shell_fixture.h"
#include "support/temp_dir.h"

namespace shell {
namespace {

using RenderViewCommand = ShellFixture;

// Runs the command through the shell and checks the written file as well as its output message.
TEST_F(RenderViewCommand, WritesTheCurrentViewAndReportsFailures) {
  test::TempDir dir;
  host::CreateLine({0, 0, 0}, {100, 50, 0}, 1);
  // The view is zoomed to the extents: 100 x 50 plus a margin.
  std::string t = run("zoom\n\nrender\n" + dir.file("view") + "\n");
  // The path was given without an extension, and the message names it with .png added.
  EXPECT_NE(t.find("Wrote " + dir.file("view.png") + "."), std::string::npos) << t;
  cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("view.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // The PNG is 1600 pixels wide whatever the drawing's size.
  EXPECT_EQ(cairo_image_surface_get_width(png), 1600);
  const int height = cairo_image_surface_get_height(png);
  cairo_surface_destroy(png);
  const geom::Point3d screen = host::currentDrawing().vars().getPoint("SCREENSIZE");
  // The height follows the SCREENSIZE aspect ratio, within one pixel of rounding.
  EXPECT_NEAR(height, 1600.0 * screen.y / screen.x, 1.0);

  t = run("render\n" + dir.file("view.svg") + "\n");
  EXPECT_NE(dir.read("view.svg").find("<svg"), std::string::npos) << t;
  t = run("render\n" + dir.file("view.bmp") + "\n");
  // An unsupported extension is refused with a message naming the accepted ones.
  EXPECT_NE(t.find(".png, .svg or .pdf"), std::string::npos) << t;
}

// A grid plot in view makes the picture a map: its cells are painted, not
// only outlined, and a legend stands beside the plan.
TEST_F(RenderViewCommand, AGridPlotInViewMakesAMap) {
  test::TempDir dir;
  std::vector<host::ObjectId> cells;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      // Twelve 100-unit squares in four columns of three; the last two arguments vary from cell to
      // cell.
      const double x = 100.0 * i, y = 100.0 * j;
      cells.push_back(host::CreatePolyline({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}}, true, i + j,
                                           i < 2 ? 1 : 5));
    }
  host::CreateGroup("FerrokGrid", cells);
  run("zoom\n\nrender\n" + dir.file("map.png") + "\n");
  cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("map.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // The surface is flushed before its pixel bytes are read directly.
  cairo_surface_flush(png);
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  long coloured = 0;
  for (int y = 0; y < h; ++y) {
    // Rows are addressed by stride, which can be wider than four bytes times the width.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                        y * cairo_image_surface_get_stride(png));
    for (int x = 0; x < w; ++x) {
      // Image-surface pixels are 32-bit words with red in bits 16 to 23, green in 8 to 15 and blue
      // in 0 to 7.
      const int r = (row[x] >> 16) & 255, g = (row[x] >> 8) & 255, b = row[x] & 255;
      // A pixel counts as coloured when its channels differ by more than 60, so white, black and
      // grey pixels never count.
      coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
    }
  }
  cairo_surface_destroy(png);
  // More than a fifth of the picture must be coloured, which outlines alone would not give.
  EXPECT_GT(static_cast<double>(coloured) / (static_cast<double>(w) * h), 0.2);
}

}  // namespace
}  // namespace shell
