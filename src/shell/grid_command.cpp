// `vestrel grid`: look at grid files and convert them for other programs.
//
//   vestrel grid info FILE            definition, values and statistics
//   vestrel grid export FILE -o OUT   write as .csv, .asc, .grd or .top
//   vestrel grid plot FILE -o OUT.dxf draw the grid into a drawing and save it
//   vestrel grid from-result FILE.f1 --step K --item N -o OUT.grd
//                                     one item of one step of a model result file
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "base/atomic_file.h"
#include "base/file_check.h"
#include "base/format.h"
#include "base/text.h"
#include "cad/drawing_file.h"
#include "cad/render.h"
#include "grid/colour_rainbow.h"
#include "grid/grid_file_kind.h"
#include "grid/my_grid.h"
#include "grid/result_file.h"
#include "base/text_lines.h"
#include "grid/top_file.h"
#include "host/display.h"
#include "host/entities.h"
#include "host/feedback.h"
#include "host/layers.h"
#include "host/session.h"
#include "plot/grid_plot.h"
#include "plot/legend.h"

namespace shell {

namespace {

// Message boxes of the grid readers and writers become lines on stderr
// naming the file; nothing else is shown.
class StderrReport final : public host::Feedback {
 public:
  // The file name is kept so that each message can be tied to the file.
  explicit StderrReport(std::string file) : file_(std::move(file)) {}
  // Text that already names the file is printed as it is. Text ending in a colon gets the name
  // after it, and any other text gets the name in front: "Unknown grid file !" for a.grd prints
  // "a.grd: Unknown grid file !". With no one to answer, Yes/No questions get No and all others
  // get OK.
  int messageBox(std::string_view text, host::Buttons buttons, host::Icon) override {
    const std::string_view t = base::trim(text);
    if (t.find(file_) != std::string_view::npos)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(t.size()), t.data());
    else if (!t.empty() && t.back() == ':')
      std::fprintf(stderr, "%.*s %s\n", static_cast<int>(t.size()), t.data(), file_.c_str());
    else
      std::fprintf(stderr, "%s: %.*s\n", file_.c_str(), static_cast<int>(t.size()), t.data());
    // Counted even for empty text, so readGrid can tell whether the reader already explained a
    // failure.
    ++shown;
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::kIdNo : host::kIdOk;
  }
  // The readers' command-line prints are dropped.
  void print(std::string_view) override {}
  int shown = 0;

 private:
  std::string file_;
};

// Reads FILE with the reader its name calls for. Reports on stderr.
bool readGrid(const std::string& file, grid::myGrid& g) {
  // Installed for this function's scope only, so the readers' message boxes go to stderr under
  // this file's name.
  StderrReport report(file);
  host::ScopedFeedback scope(report);
  const std::string name = std::filesystem::path(file).filename().string();
  // A model result file holds a grid per item and step: say how to take one.
  if (grid::gridFileKind(name) != grid::GridFileKind::Grd && grid::LooksLikeResultFile(file)) {
    std::fprintf(stderr, "%s: a model result file holds one grid per item and step; take one out with "
                         "vestrel grid from-result %s --step K --item N -o OUT.grd\n",
                 file.c_str(), file.c_str());
    return false;
  }
  bool ok = false;
  // The switch has no default. A kind not listed leaves ok false and falls to the generic message
  // below.
  switch (grid::gridFileKind(name)) {
    case grid::GridFileKind::Grd:
      ok = g.LoadGrd(file, true);
      break;
    case grid::GridFileKind::Top:
      ok = g.ImportTop(file, true);
      break;
    case grid::GridFileKind::Unknown:
      report.messageBox("Unknown grid file !", host::Buttons::Ok, host::Icon::None);
      return false;
  }
  // A failed read that showed no message is reported as a short file; a message that was already
  // shown is not repeated.
  if (!ok && report.shown == 0) std::fprintf(stderr, "%s: the file ends before all its values\n", file.c_str());
  return ok;
}

const char* cells(int n) { return n == 1 ? "cell" : "cells"; }

// The definition and the statistics of the cells that hold data; cells
// without data are counted, never averaged.
// A figure with its unit; Pascals are given in MPa too, which reads better
// at the sizes rock stresses have.
std::string figure(double v, const std::string& unit) {
  // %f gives six decimals. For v = 2500000 with unit Pa this prints "2500000.000000 Pa (2.500
  // MPa)".
  std::string text = base::cformat("%f", v);
  if (unit.empty()) return text;
  text += " " + unit;
  if (unit == "Pa") text += base::cformat(" (%.3f MPa)", v * 1e-6);
  return text;
}

// A model result file: its grid, steps and items (each item of each step
// is one grid for `vestrel grid from-result`).
int resultInfo(const std::string& file) {
  // Only the header is read here; no item values are loaded.
  grid::ResultHeader h;
  std::string error;
  if (!grid::ReadResultHeader(file, h, error)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::printf("Model result file: %d %s of %d items on %d x %d points\n", h.steps, h.steps == 1 ? "step" : "steps",
              h.items, h.countX, h.countY);
  std::printf("Grid origin: %f, %f\n", h.gridOriginX(), h.gridOriginY());
  std::printf("Cells: %d in X by %d in Y, %f x %f drawing units wide", h.countX, h.countY, h.cellWidth(),
              h.cellWidth());
  if (h.lengthFactor != 1.0)
    std::printf(" (the file's %f inches read as feet)", h.width);
  std::printf("\n");
  std::printf("Items (vestrel grid from-result FILE --step K --item N):\n");
  // Items are numbered from 1, the numbers --item takes, while names and units are indexed from 0;
  // both are trimmed before printing.
  for (int k = 1; k <= h.items; ++k)
    std::printf("  %d  %s (%s)\n", k, std::string(base::trim(h.names[static_cast<size_t>(k - 1)])).c_str(),
                std::string(base::trim(h.units[static_cast<size_t>(k - 1)])).c_str());
  return 0;
}

int fromResult(const std::string& file, int step, int item, const std::string& out) {
  // The checks go from cheapest to dearest: the extension, then write access, then the header. A
  // wrong output name therefore fails before the result file is opened. A wrong extension exits 2,
  // like a usage error.
  if (!base::iequals(std::filesystem::path(out).extension().string(), ".grd")) {
    std::fprintf(stderr, "%s: the output is a grid file and needs the .grd extension\n", out.c_str());
    return 2;
  }
  if (const std::string why = base::whyNotWritable(out); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write here: %s\n", out.c_str(), why.c_str());
    return 1;
  }
  grid::ResultHeader h;
  std::string error;
  if (!grid::ReadResultHeader(file, h, error)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  // The title stored in the new grid names the step and item it came from.
  const std::string title = "Convert the item: " + grid::ResultItemText(h, step, item);
  grid::myGrid g;
  if (!grid::ReadResultItem(file, h, step, item, title, g, error)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  // Set up only around the save, so that SaveGrd's messages name the output file.
  StderrReport report(out);
  host::ScopedFeedback scope(report);
  if (!g.SaveGrd(out)) return 1;
  std::printf("File: %s is saved! (item %d \"%s\" of step %d, %d x %d cells)\n", out.c_str(), item,
              std::string(base::trim(h.names[static_cast<size_t>(item - 1)])).c_str(), step, h.countX, h.countY);
  return 0;
}

int info(const std::string& file, const std::string& unit) {
  // Result files get a report of their header instead. Other files are read as grids and must be
  // defined before any statistics.
  if (grid::gridFileKind(std::filesystem::path(file).filename().string()) != grid::GridFileKind::Grd &&
      grid::LooksLikeResultFile(file))
    return resultInfo(file);
  grid::myGrid g;
  if (!readGrid(file, g)) return 1;
  if (!g.IsDefined()) {
    std::fprintf(stderr, "%s: the grid is not defined (it needs at least 2 x 2 cells of a positive width)\n",
                 file.c_str());
    return 1;
  }
  if (!g.Title().empty()) std::printf("%s\n", g.Title().c_str());
  const geom::Point3d o = g.Origin();
  std::printf("Grid origin: %f, %f\n", o.x, o.y);
  std::printf("Cells: %d in X by %d in Y, %f x %f drawing units wide", g.CountX(), g.CountY(), g.CellWidthX(),
              g.CellWidthY());
  if (std::fabs(g.Rotation()) > geom::kZero) std::printf(", rotated %f degrees", g.Rotation() * 180.0 / M_PI);
  std::printf("\n");
  g.CellStatistics({}, {}, 50.0);
  // The total counts every cell, with data or not; only cells with data enter the figures printed
  // below.
  const int total = g.CountX() * g.CountY(), noData = g.NoDataSampleCount();
  std::printf("Cells with data: %d of %d", g.SampleCount(), total);
  if (noData > 0) std::printf(" (%d %s without data, left out of the figures below)", noData, cells(noData));
  std::printf("\n");
  // With no data there are no figures to print, yet the command exits 0 because the file was read.
  if (g.SampleCount() == 0) {
    std::printf("No cell holds data.\n");
    return 0;
  }
  std::printf("Mean: %s\n", figure(g.StatMean(), unit).c_str());
  std::printf("Standard deviation: %s\n", figure(g.StatStdDev(), unit).c_str());
  std::printf("Minimum: %s (%d %s)\n", figure(g.StatMin(), unit).c_str(), g.MinCellCount(), cells(g.MinCellCount()));
  std::printf("Maximum: %s (%d %s)\n", figure(g.StatMax(), unit).c_str(), g.MaxCellCount(), cells(g.MaxCellCount()));
  return 0;
}

// Cell values, i outer and j inner, with cell centres; a cell without data
// gets `noData` (an empty field unless the user chose a text).
std::string csvText(const grid::myGrid& g, const std::string& noData) {
  // One row per cell, i outer: a 2 x 2 grid gives rows (0,0), (0,1), (1,0), (1,1).
  std::string out = "i,j,x,y,value\n";
  geom::Point3d c;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) {
      // CellCentre fills x and y with the centre and z with the cell's value, which is tested for
      // no data.
      g.CellCentre(i, j, c);
      out += base::cformat("%d,%d,%f,%f,", i, j, c.x, c.y);
      if (grid::isNoData(c.z))
        out += noData;
      else
        base::appendFixed(out, c.z);
      out += '\n';
    }
  return out;
}

// ESRI ASCII grid: rows from the top (highest j) down, -9999 for no data.
std::string ascText(const grid::myGrid& g) {
  // The origin serves as the lower-left corner and the X width as cellsize; callers check square,
  // unrotated cells first.
  const geom::Point3d o = g.Origin();
  std::string out = base::cformat("ncols %d\nnrows %d\nxllcorner %f\nyllcorner %f\ncellsize %f\nNODATA_value -9999\n",
                                  g.CountX(), g.CountY(), o.x, o.y, g.CellWidthX());
  // ESRI grids list the top row first, so j runs down from CountY-1 to 0 while i runs left to
  // right.
  for (int j = g.CountY() - 1; j >= 0; --j) {
    for (int i = 0; i < g.CountX(); ++i) {
      if (i > 0) out += ' ';
      const double v = g.Value(i, j);
      if (grid::isNoData(v))
        out += "-9999";
      else
        base::appendFixed(out, v);
    }
    out += '\n';
  }
  return out;
}

bool writeText(const std::string& file, const std::string& text) {
  // The text counts as written only when commit() succeeds. A failure that leaves no error number
  // is reported as EIO.
  base::AtomicFile f(file);
  f.write(text);
  if (f.commit()) return true;
  std::fprintf(stderr, "%s: cannot write the file (%s)\n", file.c_str(), std::strerror(f.error() ? f.error() : EIO));
  return false;
}

// Formats with one square cell size and no rotation.
bool squareAndUnrotated(const grid::myGrid& g, const std::string& out, const char* format) {
  // Both tests use the kZero tolerance, so tiny rounding differences in width or angle pass.
  if (std::fabs(g.Rotation()) <= geom::kZero && std::fabs(g.CellWidthX() - g.CellWidthY()) <= geom::kZero)
    return true;
  std::fprintf(stderr,
               "%s: the %s format needs square cells and no rotation (this grid: %f x %f cells, rotation %f "
               "degrees); nothing written\n",
               out.c_str(), format, g.CellWidthX(), g.CellWidthY(), g.Rotation() * 180.0 / M_PI);
  return false;
}

int exportGrid(const std::string& file, const std::string& out, const std::string& csvNoData) {
  // Extension and write access are checked before the grid is read, so a wrong output name costs
  // no read. The extension is compared in lower case, so ".CSV" also works.
  const std::string ext = base::toLower(std::filesystem::path(out).extension().string());
  if (ext != ".csv" && ext != ".asc" && ext != ".grd" && ext != ".top") {
    std::fprintf(stderr, "%s: unknown output format '%s' (use .csv, .asc, .grd or .top)\n", out.c_str(), ext.c_str());
    return 1;
  }
  if (const std::string why = base::whyNotWritable(out); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write here: %s\n", out.c_str(), why.c_str());
    return 1;
  }
  grid::myGrid g;
  if (!readGrid(file, g)) return 1;
  if (!g.IsDefined()) {
    std::fprintf(stderr, "%s: the grid is not defined; nothing written\n", file.c_str());
    return 1;
  }
  if (ext == ".csv") return writeText(out, csvText(g, csvNoData)) ? 0 : 1;
  // The && runs the square check first; when it fails, ascText is never built and nothing is
  // written.
  if (ext == ".asc") return squareAndUnrotated(g, out, "ESRI ASCII grid") && writeText(out, ascText(g)) ? 0 : 1;
  if (ext == ".top") {
    if (!squareAndUnrotated(g, out, "topography grid")) return 1;
    // The format has no mark for an unknown cell: -1e20 would be read as a
    // value by the program that takes the file.
    if (const int noData = g.NoDataCount(); noData > 0) {
      std::fprintf(stderr,
                   "%s: the topography grid format has no mark for cells without data, and %d cell%s of %s hold%s "
                   "none; nothing written\n",
                   out.c_str(), noData, noData == 1 ? "" : "s", file.c_str(), noData == 1 ? "s" : "");
      return 1;
    }
    std::string why;
    // Values are written in meters, as the export help states.
    if (grid::SaveTop(g, out, grid::TopUnits::Meters, &why)) return 0;
    std::fprintf(stderr, "%s: cannot write the file: %s\n", out.c_str(), why.c_str());
    return 1;
  }
  // .grd is the only case left here; the report names the output file for SaveGrd's messages.
  StderrReport report(out);
  host::ScopedFeedback scope(report);
  return g.SaveGrd(out) ? 0 : 1;
}

// mode 7 is one region and hatch per class, the --mode default. The strings stay empty when their
// options are not given.
struct PlotOptions {
  std::string file, out, into, layer, legend;
  int mode = 7;
  bool grey = false;
  bool group = false;
};

// What the plot says on the command line goes to stdout, one line each;
// message boxes go to stderr. Nobody is there to break off.
class PlotReport final : public host::Feedback {
 public:
  // Every message box goes to stderr unchanged; questions get No and all others OK.
  int messageBox(std::string_view text, host::Buttons buttons, host::Icon) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::kIdNo : host::kIdOk;
  }
  // Blank lines are dropped; each other text is trimmed and printed as one line on stdout.
  void print(std::string_view text) override {
    const std::string_view t = base::trim(text);
    if (!t.empty()) std::printf("%.*s\n", static_cast<int>(t.size()), t.data());
  }
};

// "x0,y0,x1,y1": four numbers, nothing else.
bool parseBox(const std::string& text, geom::Point2d& a, geom::Point2d& b) {
  // Each field is trimmed, and strtod must consume all of it and give a finite number. " 1, 2,3,4"
  // passes; "1,2,3" and "1,2,3,x" fail.
  const std::vector<std::string> fields = base::split(text, ',');
  if (fields.size() != 4) return false;
  double v[4];
  for (size_t k = 0; k < 4; ++k) {
    const std::string f(base::trim(fields[k]));
    char* end = nullptr;
    v[k] = std::strtod(f.c_str(), &end);
    if (f.empty() || *end != '\0' || !std::isfinite(v[k])) return false;
  }
  a = {v[0], v[1]};
  b = {v[2], v[3]};
  return true;
}

// Everything that can fail cheaply is checked before the grid is read or a session opened. Each
// failure returns before anything is written. Exit 2 marks a wrong option, exit 1 a failed file.
int plotGrid(const PlotOptions& o) {
  // The output's kind comes from its name, checked before any work: a
  // picture's name never receives a drawing.
  const std::string ext = base::toLower(std::filesystem::path(o.out).extension().string());
  const bool picture = ext == ".png" || ext == ".svg" || ext == ".pdf";
  if (!picture && ext != ".dxf") {
    std::fprintf(stderr, "%s: unknown output format '%s' (use .dxf for a drawing, .png, .svg or .pdf for a picture)\n",
                 o.out.c_str(), ext.c_str());
    return 2;
  }
  if (const std::string why = base::whyNotWritable(o.out); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write here: %s\n", o.out.c_str(), why.c_str());
    return 1;
  }
  geom::Point2d legendA, legendB;
  if (!o.legend.empty() && !parseBox(o.legend, legendA, legendB)) {
    std::fprintf(stderr, "--legend: expected x0,y0,x1,y1 (four numbers), got '%s'\n", o.legend.c_str());
    return 2;
  }
  grid::myGrid g;
  if (!readGrid(o.file, g)) return 1;
  if (!g.IsDefined()) {
    std::fprintf(stderr, "%s: the grid is not defined; nothing drawn\n", o.file.c_str());
    return 1;
  }
  // The session holds the drawing to plot into. With --into, the drawing read from that file is
  // opened and becomes the current one.
  host::ScopedSession session;
  if (!o.into.empty()) {
    std::string error;
    std::unique_ptr<cad::Drawing> d = cad::readDrawingFile(o.into, error);
    if (!d) {
      std::fprintf(stderr, "%s: %s\n", o.into.c_str(), error.c_str());
      return 1;
    }
    host::openDrawing(std::move(d));
  }
  cad::Drawing& drawing = host::currentDrawing();
  PlotReport report;
  host::ScopedFeedback scope(report);
  // A layer created here gets colour 7. A name EnsureLayer refuses is treated as a wrong option.
  if (!o.layer.empty() && !host::EnsureLayer(o.layer, 7)) {
    std::fprintf(stderr, "--layer: '%s' cannot name a layer\n", o.layer.c_str());
    return 2;
  }

  // Look at the grid while drawing it, as a person would.
  geom::Point2d lo = g.GridOutline().front(), hi = lo;
  // Bounding box of the grid's outline, which may be rotated; the view is zoomed to it before
  // plotting.
  for (geom::Point2d p : g.GridOutline()) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  host::zoomWindow(drawing, lo, hi);

  // The default schema is always built first. With --grey, a rainbow takes it, turns its colours
  // grey and hands it back to the grid.
  g.BuildDefaultColourSchema();
  if (o.grey) {
    grid::CColorRainbow rainbow;
    rainbow.TakeSchema(g.ColourSchema());
    rainbow.SetGreyColours();
    g.ColourSchema() = rainbow.Schema();
  }
  // Besides changing the schema, the grey choice is passed on as 1 or 0.
  g.SetPlotSettings(o.mode, o.grey ? 1 : 0, o.layer, false, o.group);
  // Only the number of entities plotted is kept, for the summary line.
  const size_t drawn = plot::PlotGrid(g).size();
  size_t legend = 0;
  if (!o.legend.empty()) {
    std::string error;
    // An empty result means failure, and error holds the reason.
    const std::vector<host::ObjectId> ids = plot::GridLegendInBox(g, legendA, legendB, true, o.layer, &error);
    if (ids.empty()) {
      std::fprintf(stderr, "--legend: %s\n", error.c_str());
      return 1;
    }
    legend = ids.size();
    // With --group the legend gets a group of its own, and the name CreateGroup returns is
    // printed.
    if (o.group) std::printf("%s is created!\n", host::CreateGroup("TORV Grid Lengend", ids).c_str());
  }
  // Zoomed before writing, so the saved view covers everything drawn, legend included.
  host::zoomExtents(drawing);
  std::string error;
  // The extension checked at the start picks the writer: a renderer for pictures, the DXF writer
  // otherwise.
  const bool written = picture ? cad::renderDrawing(drawing, o.out, cad::RenderOptions{}, error)
                               : cad::writeDrawingFile(drawing, o.out, error);
  if (!written) {
    std::fprintf(stderr, "%s: %s\n", o.out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s: %zu entities drawn in mode %d", o.out.c_str(), drawn, o.mode);
  if (legend > 0) std::printf(", legend of %zu entities", legend);
  std::printf("\n");
  return 0;
}

}  // namespace

// All subcommands share file and out. Exactly one subcommand is required, so once the first three
// tests fail, export is the one parsed.
int gridMain(std::span<char*> args) {
  CLI::App app{"Look at grid files (.grd, .top, seam results .f1 ...) and convert them.", "vestrel grid"};
  app.require_subcommand(1);
  std::string file, out;
  CLI::App* infoCmd = app.add_subcommand("info", "Print a grid's definition, value range and cell statistics.");
  infoCmd->add_option("FILE", file, "grid file: a name with .grd, or with .top or .f (seam results)")->required();
  std::string unit;
  infoCmd->add_option("--unit", unit, "the unit of the values, printed with every figure (Pa adds MPa)");
  CLI::App* exportCmd = app.add_subcommand("export", "Write a grid in another format, chosen by OUT's extension.");
  exportCmd->add_option("FILE", file, "grid file to read")->required();
  exportCmd->add_option("-o,--output", out, "output file: .csv, .asc (ESRI ASCII grid), .grd or .top (meters)")
      ->required();
  std::string csvNoData;
  exportCmd->add_option("--csv-nodata", csvNoData,
                        "what a CSV file holds for a cell without data (default: an empty field)");
  PlotOptions plot;
  CLI::App* plotCmd = app.add_subcommand(
      "plot", "Draw a grid into a drawing in its colour classes (10 classes over its range) and save it as DXF.");
  plotCmd->add_option("FILE", plot.file, "grid file to draw")->required();
  plotCmd->add_option("-o,--output", plot.out,
                      "what to write, by its extension: a drawing (.dxf) or a 1600x1200 picture (.png, .svg, .pdf)")
      ->required();
  plotCmd->add_option("--into", plot.into, "draw into a copy of this drawing (DXF) instead of a new one");
  plotCmd->add_option("--mode", plot.mode,
                      "0 cell outlines, 1 points, 2 3-D faces, 3 solids, 4 splines, 5 3-D lines, 6 hatches, "
                      "7 one region and hatch per class (default)")
      ->check(CLI::Range(0, 7));
  plotCmd->add_flag("--grey", plot.grey, "grey classes instead of colours");
  plotCmd->add_option("--layer", plot.layer, "layer for the plot (created when missing)");
  plotCmd->add_flag("--group", plot.group, "group the plot (\"Torv_Grid_Group\") and the legend");
  plotCmd->add_option("--legend", plot.legend, "draw the legend in the box x0,y0,x1,y1, with class shares");
  int step = 0, item = 0;
  CLI::App* resultCmd = app.add_subcommand(
      "from-result", "Turn one item of one step of a model result file (.f1 .. .f4, .off) into a grid file.");
  resultCmd->add_option("FILE", file, "model result file")->required();
  // PositiveNumber rejects 0, so steps and items are counted from 1, as the result file's listing
  // shows them.
  resultCmd->add_option("--step", step, "mining step, from 1")->required()->check(CLI::PositiveNumber);
  resultCmd->add_option("--item", item, "item within the step, from 1 (see vestrel grid info FILE)")
      ->required()
      ->check(CLI::PositiveNumber);
  resultCmd->add_option("-o,--output", out, "grid file to write (.grd)")->required();
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error. Help returns 0, and any parse error becomes exit 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (infoCmd->parsed()) return info(file, unit);
  if (resultCmd->parsed()) return fromResult(file, step, item, out);
  if (plotCmd->parsed()) return plotGrid(plot);
  return exportGrid(file, out, csvNoData);
}

}  // namespace shell
