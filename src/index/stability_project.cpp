/*
 * Reads, writes and combines stability index projects. ParseProject and ProjectText are the two
 * directions of the line-per-field text, and ReadProjectFile and WriteProjectFile add file access
 * with an errno-style code. SumWeightedGrids loads the first factor's grid as the composite,
 * scales it by its weighting and adds each later factor through AddWeightedFactor, summing the
 * weights. FinishComposite then divides by that total and rescales, so it must come after the sum.
 */
#include "index/stability_project.h"

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "base/text_lines.h"
#include "geom/point.h"
#include "grid/my_grid.h"

namespace stability {

ProjectFile ParseProject(std::string_view text) {
  ProjectFile project;
  base::LineReader lines(text);
  std::string_view line;
  if (!lines.next(line)) return project;
  project.declared = std::max(0, base::leadingInt(line));
  // A missing line returns at once with complete still false: a count of 3 with only 9 lines after
  // it keeps 2 entries.
  for (int k = 0; k < project.declared; ++k) {
    ProjectEntry e;
    std::string* fields[] = {&e.name, &e.gridFile, &e.description, &e.weighting};
    for (std::string* f : fields) {
      if (!lines.next(line)) return project;
      *f = std::string(line);
    }
    project.entries.push_back(std::move(e));
  }
  project.complete = true;
  project.extraLines = static_cast<int>(lines.remaining());
  return project;
}

bool ReadProjectFile(const std::string& fileName, ProjectFile& project, int& error) {
  std::string text;
  // errno is cleared so that a value left by earlier calls is not reported; EIO is used when the
  // reader sets none.
  errno = 0;
  if (!base::readTextFile(fileName, text)) {
    error = errno ? errno : EIO;
    return false;
  }
  error = 0;
  project = ParseProject(text);
  return true;
}

std::string ProjectText(const std::vector<ProjectEntry>& entries) {
  std::string text = base::cformat("%i", static_cast<int>(entries.size()));
  for (const ProjectEntry& e : entries)
    for (const std::string* f : {&e.name, &e.gridFile, &e.description, &e.weighting}) {
      text += '\n';
      text += *f;
    }
  return text;
}

bool WriteProjectFile(const std::string& fileName, const std::vector<ProjectEntry>& entries, int& error) {
  base::AtomicFile file(fileName);
  if (file.ok()) file.write(ProjectText(entries));
  // commit decides the result even when the file did not open, and the error code falls back to
  // EIO when none is recorded.
  if (file.commit()) {
    error = 0;
    return true;
  }
  error = file.error() ? file.error() : EIO;
  return false;
}

bool WeightingAccepted(std::string_view weighting) {
  // For example, "1.5" has integer part 1 and is used as 1.5, while "0.9" has integer part 0 and
  // is refused.
  return base::leadingInt(weighting) >= 1 && std::isfinite(base::leadingReal(weighting));
}

double WeightingValue(std::string_view weighting) { return base::leadingReal(weighting); }

std::string FactorDescription(const grid::myGrid& g) {
  return base::cformat("%s (grid: %d * %d)", g.Title().c_str(), g.CountX(), g.CountY());
}

std::string ResolveGridFile(const std::string& projectName, const std::string& gridFile) {
  const std::filesystem::path grid(gridFile), folder = std::filesystem::path(projectName).parent_path();
  // Project "data/p.prj" with grid "a.grd" gives "data/a.grd"; an absolute grid, or a project name
  // with no folder, keeps the grid name as given.
  if (gridFile.empty() || grid.is_absolute() || folder.empty()) return gridFile;
  return (folder / grid).string();
}

std::string CompositeTitle(const std::string& projectName) {
  return base::cformat("Composite Stability Index for Project: %s", projectName.c_str());
}

namespace {

bool sameDefinition(const grid::myGrid& a, const grid::myGrid& b) {
  return a.CountX() == b.CountX() && a.CountY() == b.CountY() && a.CellWidthX() == b.CellWidthX() &&
         a.CellWidthY() == b.CellWidthY() && a.Rotation() == b.Rotation() && a.Origin().x == b.Origin().x &&
         a.Origin().y == b.Origin().y;
}

// composite += w * v, where a node or value without data gives no data.
inline void addWeighted(grid::myGrid& composite, int i, int j, double v, double w) {
  const double c = composite.Value(i, j);
  if (grid::isNoData(c)) return;
  composite.SetValue(i, j, grid::isNoData(v) ? grid::kNoData : c + v * w);
}

}  // namespace

void AddWeightedFactor(grid::myGrid& composite, const grid::myGrid& factor, double w) {
  const int nX = composite.CountX(), nY = composite.CountY();
  // Grids with equal counts, cell widths, rotation and origin skip the point lookup; the
  // comparison is exact.
  if (sameDefinition(composite, factor)) {
    // Each cell centre lies in the same cell of the factor; the centres of
    // the extra row and column lie past it and add nothing.
    for (int i = 0; i < nX; ++i)
      for (int j = 0; j < nY; ++j) addWeighted(composite, i, j, factor.Value(i, j), w);
    return;
  }
  geom::Point3d centre;
  int fi = 0, fj = 0;
  // The loops run to nX and nY inclusive, so the extra row and column are also sampled here.
  for (int i = 0; i <= nX; ++i)
    for (int j = 0; j <= nY; ++j) {
      composite.CellCentre(i, j, centre);
      factor.CellFromPoint(centre.xy(), fi, fj);
      if (fi < 0 || fj < 0) continue;  // outside the factor's grid: adds 0
      addWeighted(composite, i, j, factor.Value(fi, fj), w);
    }
}

bool SumWeightedGrids(const std::vector<ProjectEntry>& entries, const std::string& projectName,
                      grid::myGrid& composite, double& totalWeight, std::string& failure) {
  if (entries.empty()) return false;
  grid::myGrid result;
  if (!result.LoadGrd(ResolveGridFile(projectName, entries[0].gridFile), true)) {
    failure = "Grid File Read fail: " + entries[0].gridFile;
    return false;
  }
  // A grid with no cells in either direction cannot hold the composite.
  if (result.CountX() == 0 || result.CountY() == 0) {
    failure = "Grid Size failure: " + entries[0].gridFile;
    return false;
  }
  result.SetTitle(CompositeTitle(projectName));
  double w = WeightingValue(entries[0].weighting);
  // The first grid is scaled in place by its own weight and later grids are added already
  // weighted, so weights 50 and 25 give 50·a + 25·b over a total of 75.
  result.Multiply(w);
  double total = w;
  for (size_t k = 1; k < entries.size(); ++k) {
    grid::myGrid factor;
    if (!factor.LoadGrd(ResolveGridFile(projectName, entries[k].gridFile), true)) {
      failure = "Grid File Read fail: " + entries[k].gridFile;
      return false;
    }
    w = WeightingValue(entries[k].weighting);
    AddWeightedFactor(result, factor, w);
    total += w;
  }
  composite = std::move(result);
  totalWeight = total;
  return true;
}

void FinishComposite(grid::myGrid& composite, double totalWeight) {
  // In the 50 and 25 example this leaves (50·a + 25·b) / 75 before Rescale spreads the values to
  // 0..100.
  composite.Multiply(1.0 / totalWeight);
  composite.Rescale(0.0, 100.0);
}

}  // namespace stability
