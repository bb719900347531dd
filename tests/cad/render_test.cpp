#include "cad/render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "cad/drawing_file.h"
#include "cad/mline.h"
#include "dxf_sample.h"
#include "support/temp_dir.h"

namespace cad {
namespace {

// The colour of plan point (x, y) in a PNG that shows the window
// (0, 0)-(200, 200) at one pixel per unit.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  Rgb at(double x, double y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int px = static_cast<int>(x), py = 200 - static_cast<int>(y) - 1;
    const auto* p = reinterpret_cast<const std::uint32_t*>(data + py * stride) + px;
    return {static_cast<std::uint8_t>((*p >> 16) & 0xFF), static_cast<std::uint8_t>((*p >> 8) & 0xFF),
            static_cast<std::uint8_t>(*p & 0xFF)};
  }

 private:
  cairo_surface_t* surface_;
};

const Rgb kWhite{255, 255, 255};

TEST(Render, FillsShowsAndHidesByLayer) {
  test::TempDir dir;
  auto d = test::sampleDrawing();
  RenderOptions opt;
  opt.width = opt.height = 200;
  opt.window = {{0, 0}, {200, 200}};
  std::string error;
  const std::string png = dir.file("plan.png");
  ASSERT_TRUE(renderDrawing(*d, png, opt, error)) << error;
  {
    Picture pic(png);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 200);
    EXPECT_EQ(pic.at(25, 75), paletteRgb(5));  // inside the filled solid
    EXPECT_EQ(pic.at(50, 72), kWhite);         // the hatch is on layer GOB, which is off
    EXPECT_EQ(pic.at(190, 190), kWhite);
    const Rgb line = pic.at(50, 25);  // on the red line (0,0)-(100,50), anti-aliased
    EXPECT_EQ(line.r, 255);
    EXPECT_LT(line.g, 128);
  }
  // Naming the layer shows it.
  opt.layers = "gob,PILL*";
  ASSERT_TRUE(renderDrawing(*d, png, opt, error)) << error;
  {
    Picture pic(png);
    EXPECT_EQ(pic.at(50, 72), paletteRgb(30));  // solid hatch filled
    EXPECT_EQ(pic.at(50, 80), kWhite);          // inside its inner (edge) loop: a hole
    EXPECT_EQ(pic.at(25, 75), kWhite);          // the solid is on layer 0, not listed
  }
  // A patterned hatch shows its lines: some of its area is drawn, not all.
  opt.layers = "0";
  ASSERT_TRUE(renderDrawing(*d, png, opt, error)) << error;
  {
    Picture pic(png);
    int drawn = 0;
    for (int x = 71; x < 80; ++x)
      for (int y = 71; y < 80; ++y) drawn += pic.at(x, y).r < 170 ? 1 : 0;  // clearly on a line
    EXPECT_GT(drawn, 5);
    EXPECT_LT(drawn, 60);
  }
}

TEST(Render, SvgAndBadRequests) {
  test::TempDir dir;
  auto d = test::sampleDrawing();
  std::string error;
  ASSERT_TRUE(renderDrawing(*d, dir.file("plan.svg"), {}, error)) << error;
  const std::string svg = dir.read("plan.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);

  EXPECT_FALSE(renderDrawing(*d, dir.file("plan.jpg"), {}, error));
  EXPECT_NE(error.find(".png, .svg or .pdf"), std::string::npos) << error;
  RenderOptions huge;
  huge.width = 0;
  EXPECT_FALSE(renderDrawing(*d, dir.file("plan.png"), huge, error));
  EXPECT_FALSE(renderDrawing(*d, dir.file("no/such/folder/plan.png"), {}, error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
  // Text that is not UTF-8 still draws.
  TextData latin;
  latin.text = "45\xb0 dip \xff";
  latin.height = 5;
  d->add(Entity(latin));
  EXPECT_TRUE(renderDrawing(*d, dir.file("latin.png"), {}, error)) << error;
  // An empty drawing gives an empty picture, not a failure.
  Drawing empty;
  EXPECT_TRUE(renderDrawing(empty, dir.file("empty.png"), {}, error)) << error;
}

TEST(Render, TheSamplePlanRenders) {
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  std::string error;
  auto d = readDrawingFile(std::string(src) + "/examples/sample_mine.dxf", error);
  ASSERT_NE(d, nullptr) << error;
  test::TempDir dir;
  ASSERT_TRUE(renderDrawing(*d, dir.file("mine.png"), {}, error)) << error;
  Picture pic(dir.file("mine.png"));
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), 1600);
}

// What a picture would show is known before it is drawn, so that options
// that show nothing can be refused; exact layer names are not patterns.
TEST(Render, CountsWhatTheOptionsShowAndWritesPdf) {
  test::TempDir dir;
  Drawing d;
  d.addLayer("BH#2");
  d.addLayer("BH12");
  Entity a(LineData{{0, 0, 0}, {10, 0, 0}});
  a.layer = "BH#2";
  Entity b(LineData{{100, 100, 0}, {110, 100, 0}});
  b.layer = "BH12";
  d.add(a), d.add(b);
  RenderOptions o;
  EXPECT_EQ(shownEntityCount(d, o), 2u);
  o.layers = "BH#2";
  EXPECT_EQ(shownEntityCount(d, o), 1u);
  EXPECT_TRUE(namesAnyLayer(d, "BH#2"));
  EXPECT_TRUE(namesAnyLayer(d, "bh*"));
  EXPECT_FALSE(namesAnyLayer(d, "Pillars,Gob"));
  o.window = {{50, 50}, {60, 60}};
  o.layers.clear();
  EXPECT_EQ(shownEntityCount(d, o), 0u);
  o.window = {{105, 90}, {200, 200}};
  EXPECT_EQ(shownEntityCount(d, o), 1u);

  std::string error;
  ASSERT_TRUE(renderDrawing(d, dir.file("plan.PDF"), RenderOptions{}, error)) << error;
  EXPECT_EQ(dir.read("plan.PDF").substr(0, 4), "%PDF");
  EXPECT_FALSE(renderDrawing(d, dir.file("plan.jpg"), RenderOptions{}, error));
  EXPECT_NE(error.find("must end in .png, .svg or .pdf"), std::string::npos) << error;
}


// A multiline shows each element line in its style's colour, an element by
// layer in the multiline's own.
TEST(Render, MultilinesTakeTheirStyleElementColours) {
  test::TempDir dir;
  Drawing d;
  MlineStyle style;
  style.name = "TWO";
  style.elements = {{20.0, 1, "Continuous"}, {0.0, kByLayer, "Continuous"}};
  d.mlineStyles().add(style);
  MLineData ml;
  ml.justification = MlineJustification::Bottom;
  setMlineVertices(ml, style, {{20, 100.5, 0}, {180, 100.5, 0}});  // on pixel centres
  Entity e{ml};
  e.layer = "0";
  e.colour = 5;
  d.add(e);
  RenderOptions opt;
  opt.width = opt.height = 200;
  opt.window = {{0, 0}, {200, 200}};
  std::string error;
  const std::string png = dir.file("mline.png");
  ASSERT_TRUE(renderDrawing(d, png, opt, error)) << error;
  Picture pic(png);
  ASSERT_TRUE(pic.ok());
  const Rgb base = pic.at(100, 100), offset = pic.at(100, 120);
  EXPECT_GT(base.b, 200);   // the multiline's colour 5 (blue)
  EXPECT_LT(base.r, 128);
  EXPECT_GT(offset.r, 200);  // the style's colour 1 (red)
  EXPECT_LT(offset.b, 128);
}

}  // namespace
}  // namespace cad
