// `vestrel grid`: look at grid files and convert them for other programs.
//
//   vestrel grid info FILE            definition, values and statistics
//   vestrel grid export FILE -o OUT   write as .csv, .asc, .grd or .top
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "grid/grid_file_kind.h"
#include "grid/my_grid.h"
#include "grid/text_lines.h"
#include "grid/top_file.h"
#include "host/feedback.h"

namespace shell {

namespace {

// Message boxes of the grid readers and writers become lines on stderr
// naming the file; nothing else is shown.
class StderrReport final : public host::Feedback {
 public:
  explicit StderrReport(std::string file) : file_(std::move(file)) {}
  int messageBox(std::string_view text, host::Buttons buttons, host::Icon) override {
    const std::string_view t = base::trim(text);
    if (!t.empty() && t.back() == ':')
      std::fprintf(stderr, "%.*s %s\n", static_cast<int>(t.size()), t.data(), file_.c_str());
    else
      std::fprintf(stderr, "%s: %.*s\n", file_.c_str(), static_cast<int>(t.size()), t.data());
    ++shown;
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::kIdNo : host::kIdOk;
  }
  void print(std::string_view) override {}
  void progressStart(std::string_view, int, int) override {}
  void progressPosition(int) override {}
  void progressRestore() override {}
  bool userBreak() override { return false; }
  int shown = 0;

 private:
  std::string file_;
};

// Reads FILE with the reader its name calls for. Reports on stderr.
bool readGrid(const std::string& file, grid::myGrid& g) {
  StderrReport report(file);
  host::ScopedFeedback scope(report);
  const std::string name = std::filesystem::path(file).filename().string();
  bool ok = false;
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
  if (!ok && report.shown == 0) std::fprintf(stderr, "%s: the file ends before all its values\n", file.c_str());
  return ok;
}

int info(const std::string& file) {
  grid::myGrid g;
  if (!readGrid(file, g)) return 1;
  std::string text = g.InfoText(false);
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  if (text.empty() || text.back() != '\n') text += '\n';
  std::fputs(text.c_str(), stdout);
  g.CellStatistics({}, {}, 50.0);
  std::printf("Total Sample: %d\n", g.SampleCount());
  std::printf("Mean: %f\n", g.StatMean());
  std::printf("Standard Deviation: %f\n", g.StatStdDev());
  std::printf("Minimum Value: %f (%d samples)\n", g.StatMin(), g.MinCellCount());
  std::printf("Maximum Value: %f (%d samples)\n", g.StatMax(), g.MaxCellCount());
  return 0;
}

// Cell values, i outer and j inner, with cell centres.
std::string csvText(const grid::myGrid& g) {
  std::string out = "i,j,x,y,value\n";
  geom::Point3d c;
  for (int i = 0; i < g.CountX(); ++i)
    for (int j = 0; j < g.CountY(); ++j) {
      g.CellCentre(i, j, c);
      out += base::cformat("%d,%d,%f,%f,", i, j, c.x, c.y);
      if (grid::isNoData(c.z))
        out += 'N';
      else
        grid::appendFixed(out, c.z);
      out += '\n';
    }
  return out;
}

// ESRI ASCII grid: rows from the top (highest j) down, -9999 for no data.
std::string ascText(const grid::myGrid& g) {
  const geom::Point3d o = g.Origin();
  std::string out = base::cformat("ncols %d\nnrows %d\nxllcorner %f\nyllcorner %f\ncellsize %f\nNODATA_value -9999\n",
                                  g.CountX(), g.CountY(), o.x, o.y, g.CellWidthX());
  for (int j = g.CountY() - 1; j >= 0; --j) {
    for (int i = 0; i < g.CountX(); ++i) {
      if (i > 0) out += ' ';
      const double v = g.Value(i, j);
      if (grid::isNoData(v))
        out += "-9999";
      else
        grid::appendFixed(out, v);
    }
    out += '\n';
  }
  return out;
}

bool writeText(const std::string& file, const std::string& text) {
  base::AtomicFile f(file);
  f.write(text);
  if (f.commit()) return true;
  std::fprintf(stderr, "%s: cannot write the file (%s)\n", file.c_str(), std::strerror(f.error() ? f.error() : EIO));
  return false;
}

// Formats with one square cell size and no rotation.
bool squareAndUnrotated(const grid::myGrid& g, const std::string& out, const char* format) {
  if (std::fabs(g.Rotation()) <= geom::kZero && std::fabs(g.CellWidthX() - g.CellWidthY()) <= geom::kZero)
    return true;
  std::fprintf(stderr,
               "%s: the %s format needs square cells and no rotation (this grid: %f x %f cells, rotation %f "
               "degrees); nothing written\n",
               out.c_str(), format, g.CellWidthX(), g.CellWidthY(), g.Rotation() * 180.0 / M_PI);
  return false;
}

int exportGrid(const std::string& file, const std::string& out) {
  const std::string ext = base::toLower(std::filesystem::path(out).extension().string());
  if (ext != ".csv" && ext != ".asc" && ext != ".grd" && ext != ".top") {
    std::fprintf(stderr, "%s: unknown output format '%s' (use .csv, .asc, .grd or .top)\n", out.c_str(), ext.c_str());
    return 1;
  }
  grid::myGrid g;
  if (!readGrid(file, g)) return 1;
  if (!g.IsDefined()) {
    std::fprintf(stderr, "%s: the grid is not defined; nothing written\n", file.c_str());
    return 1;
  }
  if (ext == ".csv") return writeText(out, csvText(g)) ? 0 : 1;
  if (ext == ".asc") return squareAndUnrotated(g, out, "ESRI ASCII grid") && writeText(out, ascText(g)) ? 0 : 1;
  if (ext == ".top") {
    if (!squareAndUnrotated(g, out, "topography grid")) return 1;
    if (grid::SaveTop(g, out, grid::TopUnits::Meters)) return 0;
    std::fprintf(stderr, "%s: cannot write the file\n", out.c_str());
    return 1;
  }
  StderrReport report(out);
  host::ScopedFeedback scope(report);
  return g.SaveGrd(out) ? 0 : 1;
}

}  // namespace

int gridMain(std::span<char*> args) {
  CLI::App app{"Look at grid files (.grd, .top, seam results .f1 ...) and convert them.", "vestrel grid"};
  app.require_subcommand(1);
  std::string file, out;
  CLI::App* infoCmd = app.add_subcommand("info", "Print a grid's definition, value range and cell statistics.");
  infoCmd->add_option("FILE", file, "grid file: a name with .grd, or with .top or .f (seam results)")->required();
  CLI::App* exportCmd = app.add_subcommand("export", "Write a grid in another format, chosen by OUT's extension.");
  exportCmd->add_option("FILE", file, "grid file to read")->required();
  exportCmd->add_option("-o,--output", out, "output file: .csv, .asc (ESRI ASCII grid), .grd or .top (meters)")
      ->required();
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (infoCmd->parsed()) return info(file);
  return exportGrid(file, out);
}

}  // namespace shell
