// Composite stability index projects: the factors (name, index grid file,
// description, weighting) kept in a `.prj` text file, and the weighted
// composite of their grids.
//
// `.prj` layout, one field per line, lines separated by a single LF, no LF
// after the last line:
//   <number of entries, "%i">
//   then per entry: factor name, grid file, description, weighting
//
// The dialog (stability_dialog.h) and `vestrel index combine` both use
// these, so a composite made either way is the same grid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid {
class myGrid;
}

namespace stability {

struct ProjectEntry {
  std::string name;
  std::string gridFile;
  std::string description;
  std::string weighting;  // as typed; see WeightingAccepted
  friend bool operator==(const ProjectEntry&, const ProjectEntry&) = default;
};

struct ProjectFile {
  std::vector<ProjectEntry> entries;  // the entries read, in file order
  int declared = 0;                   // the count on line 1 (0 when none)
  bool complete = false;              // every declared entry was read
  int extraLines = 0;                 // lines after the last declared entry
};

// Reads a project file. A missing line ends the reading: the entries read
// so far are kept and `complete` stays false. Answers false (errno in
// `error`) only when the file cannot be read at all.
bool ReadProjectFile(const std::string& fileName, ProjectFile& project, int& error);
// The same, from the file's text.
ProjectFile ParseProject(std::string_view text);

// The file's text for these entries.
std::string ProjectText(const std::vector<ProjectEntry>& entries);
// Writes the project file (through a temporary file, so a failed write
// leaves any previous file as it was). False with errno in `error`.
bool WriteProjectFile(const std::string& fileName, const std::vector<ProjectEntry>& entries, int& error);

// A weighting is accepted when its integer part (leading integer, 0 when
// none) is at least 1 and it reads as a finite real; it is used as that real.
bool WeightingAccepted(std::string_view weighting);
double WeightingValue(std::string_view weighting);

// The description a factor grid proposes: "%s (grid: %d * %d)" with its title
// and its cell counts.
std::string FactorDescription(const grid::myGrid& g);

// Where a project's grid file is: a relative name is taken in the project
// file's folder (a project keeps its grids beside it wherever it is run).
std::string ResolveGridFile(const std::string& projectName, const std::string& gridFile);

// The title of a project's composite grid.
std::string CompositeTitle(const std::string& projectName);

// The weighted sum of the entries' grids on entry 1's grid: entry 1's values
// times w1, plus for each further entry k, at every node (i, j) of the
// composite, wk times grid k's value in the cell of grid k holding the centre
// of composite cell (i, j) (0 when that centre lies outside grid k). A node
// that meets a value without data becomes a node without data. Grids are
// found with ResolveGridFile and read with grid::myGrid::LoadGrd (its failures reported as it reports them).
// On success answers true with the composite (titled CompositeTitle) and the
// total weight; on failure false with the message in `failure`:
// "Grid File Read fail: <file>" or "Grid Size failure: <file>".
// REQUIRES: entries not empty; every weighting accepted.
bool SumWeightedGrids(const std::vector<ProjectEntry>& entries, const std::string& projectName,
                      grid::myGrid& composite, double& totalWeight, std::string& failure);

// Adds w times `factor` sampled at the composite's cell centres (as above)
// to the composite. Grids of the same definition are added node by node.
void AddWeightedFactor(grid::myGrid& composite, const grid::myGrid& factor, double w);

// The final index: the sum divided by the total weight, then rescaled so the
// lowest cell is 0 and the highest 100.
// REQUIRES: |totalWeight| > 1e-10.
void FinishComposite(grid::myGrid& composite, double totalWeight);

}  // namespace stability
