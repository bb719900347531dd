// RENDER at "Command: ": the current view written to a picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include "host/entities.h"
#include "host/session.h"
#include "io/script_channel.h"
#include "shell/command_line.h"
#include "support/temp_dir.h"

namespace shell {
namespace {

TEST(RenderViewCommand, WritesTheCurrentViewAndReportsFailures) {
  host::ScopedSession session;
  CommandLine commandLine{false, true};
  auto run = [&](const std::string& lines) {
    io::ScriptChannel script(lines, "t.scr");
    io::ScopedChannel scope(script);
    commandLine.run();
    EXPECT_FALSE(script.failed()) << script.failure();
    return script.transcript();
  };
  test::TempDir dir;
  host::CreateLine({0, 0, 0}, {100, 50, 0}, 1);
  // The view is zoomed to the extents: 100 x 50 plus a margin.
  std::string t = run("zoom\n\nrender\n" + dir.file("view") + "\n");
  EXPECT_NE(t.find("Wrote " + dir.file("view.png") + "."), std::string::npos) << t;
  cairo_surface_t* png = cairo_image_surface_create_from_png(dir.file("view.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1600);
  const int height = cairo_image_surface_get_height(png);
  cairo_surface_destroy(png);
  const geom::Point3d screen = host::currentDrawing().vars().getPoint("SCREENSIZE");
  EXPECT_NEAR(height, 1600.0 * screen.y / screen.x, 1.0);

  t = run("render\n" + dir.file("view.svg") + "\n");
  EXPECT_NE(dir.read("view.svg").find("<svg"), std::string::npos) << t;
  t = run("render\n" + dir.file("view.bmp") + "\n");
  EXPECT_NE(t.find(".png, .svg or .pdf"), std::string::npos) << t;
}

}  // namespace
}  // namespace shell
