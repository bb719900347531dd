// `vestrel render DRAWING -o OUT.png|OUT.svg|OUT.pdf [--size WxH]
//   [--window x0,y0,x1,y1] [--layers A,B] [--title T] [--plain]`: a map of a
// drawing's model space; and RENDER at "Command: ", a picture of the current
// view (a map when a grid plot is in view).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/text.h"
#include "cad/drawing_file.h"
#include "cad/render.h"
#include "host/feedback.h"
#include "host/files.h"
#include "host/session.h"
#include "shell/cli_hints.h"
#include "shell/command_help.h"
#include "plot/map_layout.h"
#include "plot/map_picture.h"
#include "shell/builtin_commands.h"
#include "shell/drawn_grid.h"
#include "ui/common_dialogs.h"

namespace shell {

namespace {

// Reads `count` numbers separated by `sep`; false when the text is not
// exactly that.
bool numbers(std::string_view text, char sep, size_t count, std::vector<double>& out) {
  out.clear();
  for (const std::string& part : base::split(text, sep)) {
    const std::string_view t = base::trim(part);
    double v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return out.size() == count;
}

// The plan area a picture shows: the window asked for, or the drawing's
// extents with a small margin.
std::pair<geom::Point2d, geom::Point2d> planArea(const cad::Drawing& d, const cad::RenderOptions& o) {
  if (o.window) return *o.window;
  if (const auto ext = d.extents()) {
    const double margin = 0.02 * std::max(ext->max.x - ext->min.x, ext->max.y - ext->min.y);
    return {{ext->min.x - margin, ext->min.y - margin}, {ext->max.x + margin, ext->max.y + margin}};
  }
  return {{0, 0}, {1, 1}};
}

// Makes `options` draw a map: frame, title, scale bar, north arrow and
// coordinates, and, when the drawing holds grid plots, their cells painted
// semi-transparent over the plan with a legend.
void mapOptions(const cad::Drawing& d, const std::string& title, const std::string& unit, cad::RenderOptions& o) {
  plot::MapRequest request;
  request.width = o.width;
  request.height = o.height;
  std::tie(request.lo, request.hi) = planArea(d, o);
  request.title = title;
  request.valueUnit = unit;
  const int units = d.vars().getInt("INSUNITS") != 0 ? d.vars().getInt("INSUNITS") : d.header().insUnits;
  static const char* const kUnits[] = {"", "in", "ft", "mi", "mm", "cm", "m", "km", "", "", "yd"};
  request.lengthUnit = units >= 0 && units <= 10 ? kUnits[units] : "";
  request.measure = cad::measureText;
  if (auto grid = FindDrawnGrid(d, 0.6, std::make_pair(request.lo, request.hi))) {
    request.classes = grid->classes;
    // The rows give each colour's range of cell values: decimals to about
    // a hundredth of the whole range.
    if (!grid->classes.empty()) {
      const double span = grid->classes.back().to - grid->classes.front().from;
      request.decimals = span > 0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(span))), 0, 6) : 2;
    }
    o.fills = std::move(grid->fills);
    o.leaveOut = std::move(grid->entities);
  }
  const plot::MapLayout layout = plot::LayoutMap(request);
  o.width = layout.width;
  o.height = layout.height;
  o.frame = std::array<double, 4>{layout.frame.x, layout.frame.y, layout.frame.w, layout.frame.h};
  o.window = std::make_pair(layout.lo, layout.hi);
  o.marks = plot::LayoutMarks(layout, request.classes);
}

}  // namespace

int renderMain(std::span<char*> args) {
  CLI::App app{"Draw a drawing's model space as a map picture (PNG, SVG or PDF): the plan in a frame with "
               "coordinates, a title, a scale bar and a north arrow; grid plots in the drawing painted over the "
               "plan with their legend.",
               "vestrel render"};
  app.footer("\n" + std::string(commandHelp("RENDER")));
  std::string file, out, size = "1600x1200", window, layers;
  app.add_option("DRAWING", file, "drawing file (.dxf)")->required();
  app.add_option("-o,--output", out, "picture to write: a name ending in .png, .svg or .pdf")->required();
  app.add_option("--size", size, "picture size in pixels, WxH")->capture_default_str();
  app.add_option("--window", window, "plan area to show, x0,y0,x1,y1 (default: the drawing's extents)");
  app.add_option("--layers", layers, "layers to draw, comma separated, wild cards allowed (default: those on)");
  bool plain = false;
  std::string title, unit;
  app.add_flag("--plain", plain, "the plan alone, without the map's frame, title, legend, scale bar and north arrow");
  app.add_option("--title", title, "the map's title (default: the drawing's file name)");
  app.add_option("--unit", unit, "the unit of the values of a grid plot in the drawing, for its legend");
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = cliExit(app, e);
    return code == 0 ? 0 : 2;
  }
  cad::RenderOptions options;
  std::vector<double> v;
  if (!numbers(base::toLower(size), 'x', 2, v) || v[0] != static_cast<int>(v[0]) || v[1] != static_cast<int>(v[1])) {
    std::fprintf(stderr, "vestrel render: --size must be WxH in whole pixels, e.g. 1600x1200 (got \"%s\")\n",
                 size.c_str());
    return 2;
  }
  options.width = static_cast<int>(v[0]);
  options.height = static_cast<int>(v[1]);
  if (!window.empty()) {
    if (!numbers(window, ',', 4, v) || v[0] == v[2] || v[1] == v[3]) {
      std::fprintf(stderr, "vestrel render: --window must be x0,y0,x1,y1 with x0 != x1 and y0 != y1 (got \"%s\")\n",
                   window.c_str());
      return 2;
    }
    options.window = {{v[0], v[1]}, {v[2], v[3]}};
  }
  options.layers = layers;

  std::string error;
  auto drawing = cad::readDrawingFile(file, error);
  if (!drawing) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  // A picture of nothing is a mistake in the options, not a result.
  if (!layers.empty() && !cad::namesAnyLayer(*drawing, layers)) {
    std::fprintf(stderr, "vestrel render: --layers \"%s\" names no layer of %s; no picture written\n", layers.c_str(),
                 file.c_str());
    return 1;
  }
  if ((!layers.empty() || options.window) && cad::shownEntityCount(*drawing, options) == 0) {
    std::fprintf(stderr, "vestrel render: nothing of %s is drawn%s%s%s%s; no picture written\n", file.c_str(),
                 layers.empty() ? "" : " on the layers ", layers.c_str(), window.empty() ? "" : " in the window ",
                 window.c_str());
    return 1;
  }
  if (!plain) {
    const std::string stem = std::filesystem::path(file).stem().string();
    mapOptions(*drawing, title.empty() ? stem : title, unit, options);
  }
  std::string note;
  if (!cad::renderDrawing(*drawing, out, options, error, &note)) {
    std::fprintf(stderr, "vestrel render: %s\n", error.c_str());
    return 1;
  }
  if (!note.empty()) std::fprintf(stderr, "vestrel render: %s\n", note.c_str());
  std::printf("Wrote %s (%dx%d)\n", out.c_str(), options.width, options.height);
  return 0;
}

void renderCommand(CommandLine&) {
  const cad::Drawing& d = host::currentDrawing();
  ui::FileDialogOptions o;
  o.open = false;
  o.title = "Render View";
  o.filter = "PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg|All files(*.*)|*.*||";
  o.folder = host::GetDrawingFolder();
  o.fileName = std::filesystem::path(d.path().empty() ? d.vars().getText("DWGNAME") : d.path()).stem().string() + ".png";
  o.defaultExt = "png";
  const std::optional<std::string> path = ui::askFile(o);
  if (!path) return;
  // The picture shows the view as the screen does: its window and aspect.
  cad::RenderOptions options;
  options.window = cad::currentViewWindow(d);
  const double w = options.window->second.x - options.window->first.x;
  const double h = options.window->second.y - options.window->first.y;
  options.width = 1600;
  options.height = std::clamp(static_cast<int>(std::lround(1600.0 * h / w)), 1, 20000);
  // A grid plot in view makes the picture a map of it.
  if (FindDrawnGrid(d, 0.6, options.window)) {
    const std::string name = d.path().empty() ? d.vars().getText("DWGNAME") : d.path();
    mapOptions(d, std::filesystem::path(name).stem().string(), "", options);
  }
  std::string error, note;
  if (cad::renderDrawing(d, *path, options, error, &note)) {
    if (!note.empty()) host::print("\n" + note);
    host::print("\nWrote " + *path + ".");
  } else {
    host::print("\n" + error);
  }
}

}  // namespace shell
