// Map pictures drawn: the grid's classes over the plan, the plan showing
// through them, cells without data left unpainted, and the picture compared
// with its rendered reference.
#include "plot/map_picture.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "host/entities.h"
#include "host/session.h"
#include "support/temp_dir.h"

namespace {

struct Png {
  explicit Png(const std::string& file) : s(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Png() { cairo_surface_destroy(s); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  // r, g, b of a pixel, 0..255.
  std::array<int, 3> at(double x, double y) const {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<long>(std::lround(y)) * cairo_image_surface_get_stride(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[std::lround(x)];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  cairo_surface_t* s;
};

// A 4 x 3 grid of 100 m cells at 1000, 2000 rising to the right, its middle
// top cell without data, over a plan with one black line across it.
class MapPictureTest : public ::testing::Test {
 protected:
  MapPictureTest() {
    g.SetOrigin(1000, 2000, 0);
    g.SetUp(4, 3, 100, 100, 0);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 3; ++j) g.SetValue(i, j, i * 10.0 + j);
    g.SetValue(1, 2, grid::kNoData);
    g.SetTitle("Roof stress (MPa)");
    host::currentDrawing().vars().set("INSUNITS", 6);
    host::CreateLine({1000, 2150, 0}, {1400, 2150, 0}, 7);
  }
  host::ScopedSession session;
  grid::myGrid g;
  test::TempDir dir;
};

TEST_F(MapPictureTest, ClassesOverThePlanWithTheLegendAndNoDataUnpainted) {
  plot::GridMapOptions o;
  o.width = 1000;
  o.height = 700;
  o.classes.classes = 4;
  const std::string file = dir.file("map.png");
  std::string error;
  plot::GridClasses used;
  plot::MapLayout layout;
  ASSERT_TRUE(plot::WriteGridMap(g, o, file, error, &used, &layout)) << error;
  Png png(file);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), layout.width);
  EXPECT_EQ(png.height(), layout.height);
  EXPECT_EQ(layout.rows.size(), 4u);
  EXPECT_EQ(layout.rows.front().range.text, "24 \u2013 32 MPa");
  EXPECT_EQ(layout.noData.text, "No data: 1 cell, not painted");
  EXPECT_EQ(layout.scaleBar.labels.back().text.find("m") != std::string::npos, true);

  // A cell's centre shows its class colour over white at the class opacity.
  auto expected = [&](int k) {
    const plot::MapColour c = used.classes[static_cast<size_t>(k)].colour;
    return std::array<int, 3>{static_cast<int>(255 * (1 - c.a + c.a * c.r)), static_cast<int>(255 * (1 - c.a + c.a * c.g)),
                              static_cast<int>(255 * (1 - c.a + c.a * c.b))};
  };
  for (int i : {0, 3}) {
    const geom::Point2d p = layout.toPixel({1000.0 + 100 * i + 50, 2000.0 + 30});
    const auto got = png.at(p.x, p.y), want = expected(plot::ClassOf(used.breaks, g.Value(i, 0)));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[static_cast<size_t>(c)], want[static_cast<size_t>(c)], 3) << i;
  }
  // The no-data cell is white; the plan's line shows through the classes.
  const geom::Point2d hole = layout.toPixel({1150, 2250});
  EXPECT_EQ(png.at(hole.x, hole.y), (std::array<int, 3>{255, 255, 255}));
  const geom::Point2d onLine = layout.toPixel({1350, 2150});
  int darkest = 255;
  for (int dy = -2; dy <= 2; ++dy) darkest = std::min(darkest, png.at(onLine.x, onLine.y + dy)[0]);
  EXPECT_LT(darkest, 120);
  // The legend's top swatch shows the top class.
  const plot::Box& sw = layout.rows.front().swatch;
  const auto swatch = png.at(sw.x + sw.w / 2, sw.y + sw.h / 2), top = expected(3);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(swatch[static_cast<size_t>(c)], top[static_cast<size_t>(c)], 3);
}

TEST_F(MapPictureTest, SvgAndPdfToo) {
  std::string error;
  for (const char* name : {"map.svg", "map.pdf"}) {
    ASSERT_TRUE(plot::WriteGridMap(g, {}, dir.file(name), error)) << error;
    EXPECT_GT(std::filesystem::file_size(dir.file(name)), 1000u) << name;
  }
  EXPECT_NE(dir.read("map.svg").find("<svg"), std::string::npos);
  EXPECT_EQ(dir.read("map.pdf").substr(0, 5), "%PDF-");
}

// The picture against the reference rendered when the layout was made
// (tests/plot/data/map_reference.png): fonts differ a little between
// machines, so the mean difference and the share of pixels that differ
// much are bounded, not every pixel.
TEST_F(MapPictureTest, MatchesTheRenderedReference) {
  const char* source = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string reference = std::string(source) + "/tests/plot/data/map_reference.png";
  plot::GridMapOptions o;
  o.width = 800;
  o.height = 560;
  std::string error;
  const std::string file = dir.file("map.png");
  ASSERT_TRUE(plot::WriteGridMap(g, o, file, error)) << error;
  if (std::getenv("VESTREL_UPDATE_REFERENCE")) std::filesystem::copy_file(file, reference,
                                                                        std::filesystem::copy_options::overwrite_existing);
  Png got(file), want(reference);
  ASSERT_TRUE(want.ok()) << reference;
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  double sum = 0;
  long far = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      const auto a = got.at(x, y), b = want.at(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[static_cast<size_t>(c)] - b[static_cast<size_t>(c)]));
      sum += d;
      far += d > 64 ? 1 : 0;
    }
  const double pixels = static_cast<double>(got.width()) * got.height();
  EXPECT_LT(sum / pixels, 2.0);
  EXPECT_LT(static_cast<double>(far) / pixels, 0.01);
}

}  // namespace
