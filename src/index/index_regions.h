// The geometry of index mapping: which cells of an index grid are mapped,
// which pillars cut into each, the region each cell leaves after its pillars
// are cut out, and regions of one colour united.
//
// Pillars are closed outlines (a PointList read as closed). Cells are
// (i, j), 0 <= i < nX, 0 <= j < nY. The pillars near a cell are found
// through an R-tree of the pillars' extents, so each cell meets only the
// pillars whose extents touch its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geom/point.h"

namespace grid {
class myGrid;
}

namespace stability {

// "All Values", "Larger than", "Small than" (radio order).
enum class ValueFilter { All = 0, LargerThan = 1, SmallerThan = 2 };

// A polygon set as closed rings (first point not repeated), read by the
// even-odd rule: outer boundaries counter-clockwise, holes clockwise.
using RingSet = std::vector<geom::PointList>;

// Called with the work done and the work there is; false stops the work.
using WorkStep = std::function<bool(int done, int total)>;

class CellMarks {
 public:
  enum class Mark : uint8_t { Excluded, Free, Partial };

  // Marks from the value filter: "All Values" marks every cell free;
  // "Larger than" frees a cell whose value is greater than the threshold,
  // "Small than" one whose value is less; the others are excluded. A cell
  // without data is always excluded (and counted).
  CellMarks(const grid::myGrid& g, ValueFilter filter, double threshold);

  // Visits the cells that are not excluded and, for each, the pillars (in
  // list order) whose extents touch the cell's: with a the area of the
  // pillar inside the cell, a cell wholly covered (a at least the cell's
  // area, less a relative 1e-9 for rounding) is excluded; 1e-10 < a below
  // that adds the pillar to the cell's list. `step` is told of each row of
  // cells; answers false when it stopped the work.
  bool AddPillars(const std::vector<geom::PointList>& pillars, const WorkStep& step = {});

  int countX() const { return nX_; }
  int countY() const { return nY_; }
  Mark mark(int i, int j) const { return marks_[at(i, j)]; }
  // The pillars (indices into the list given to AddPillars) cutting into a
  // partly covered cell, in list order.
  const std::vector<int>& pillarsOf(int i, int j) const;
  // Cells left out because they hold no data.
  int noDataCount() const { return noData_; }
  // Cells not excluded.
  int mappedCount() const;

 private:
  size_t at(int i, int j) const { return static_cast<size_t>(i) * static_cast<size_t>(nY_) + j; }

  const grid::myGrid& grid_;
  int nX_ = 0, nY_ = 0;
  int noData_ = 0;
  std::vector<Mark> marks_;
  std::vector<std::vector<int>> pillars_;  // per cell, for partly covered ones
};

// The region of cell (i, j): its outline less the outlines of its pillars.
// Empty when the cell is excluded or nothing remains.
RingSet CellRegion(const grid::myGrid& g, const CellMarks& marks, const std::vector<geom::PointList>& pillars,
                   int i, int j);

// The pillars united once, to cut them out of many cells at a time.
class PillarCut {
 public:
  // Each pillar (three or more points) is read as a closed polygon, in
  // either direction; overlapping pillars are united.
  explicit PillarCut(const std::vector<geom::PointList>& pillars);
  ~PillarCut();
  PillarCut(const PillarCut&) = delete;
  PillarCut& operator=(const PillarCut&) = delete;

  // False when the pillars could not be united (outlines that cross
  // themselves, say); UniteCells then answers nothing.
  bool ok() const;

  // The union of the regions of `cells` (CellRegion of each): the cells'
  // outlines united on the grid's lattice, less the pillars near each piece.
  // The same area as uniting the cells' regions one by one, which in
  // floating point loses pieces along the cut edges and takes far longer.
  // Empty when nothing is left or the union failed.
  RingSet UniteCells(const grid::myGrid& g, std::vector<std::pair<int, int>> cells) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Area of a ring set (outer rings less holes).
double RingSetArea(const RingSet& rings);

// One region per colour after "Combine regions with same color?": the
// colours of `colours`, each with the indices of the regions it takes, in
// the order the colours first appear (the first region of each colour keeps
// the union; the later ones are removed).
struct ColourGroup {
  int colour = 0;
  std::vector<size_t> members;
};
std::vector<ColourGroup> GroupByColour(const std::vector<int>& colours);

}  // namespace stability
