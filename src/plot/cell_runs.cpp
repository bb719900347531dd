#include "plot/cell_runs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace plot {

void AppendColumnRuns(grid::myGrid& g, int i, std::vector<CellRun>& runs) {
  geom::PointList cell;
  CellRun run;
  bool open = false;
  for (int j = 0; j < g.CountY(); ++j) {
    const double v = g.Value(i, j);
    if (grid::isNoData(v)) {
      // A cell without data is left empty: it ends the run.
      if (open) runs.push_back(run);
      open = false;
      continue;
    }
    if (!g.CellOutline(i, j, cell)) continue;
    const int colour = g.ColourOfValue(v);
    if (open && colour == run.colour) {
      run.last = j;
      run.outline[2] = cell[2];
      run.outline[3] = cell[3];
      continue;
    }
    if (open) runs.push_back(run);
    run = {i, j, j, cell, colour};
    open = true;
  }
  if (open) runs.push_back(run);
}

geom::PointList IndexOutline(const CellRun& run) {
  const double i0 = run.column, i1 = run.column + 1, j0 = run.first, j1 = run.last + 1;
  return {{i0, j0}, {i1, j0}, {i1, j1}, {i0, j1}};
}

namespace {

// Union-find over run numbers.
class Components {
 public:
  explicit Components(size_t n) : parent_(n) {
    for (size_t k = 0; k < n; ++k) parent_[k] = k;
  }
  size_t root(size_t k) {
    while (parent_[k] != k) k = parent_[k] = parent_[parent_[k]];
    return k;
  }
  void join(size_t a, size_t b) { parent_[root(a)] = root(b); }

 private:
  std::vector<size_t> parent_;
};

// Whether two runs of neighbouring columns share a stretch of edge.
bool shareEdge(const CellRun& a, const CellRun& b) { return a.first <= b.last && b.first <= a.last; }

}  // namespace

RingSet UniteRuns(const grid::myGrid& g, const std::vector<CellRun>& runs, int colour, const MergeStep& step,
                  bool* stopped) {
  if (stopped) *stopped = false;
  std::vector<const CellRun*> mine;
  for (const CellRun& run : runs)
    if (run.colour == colour) mine.push_back(&run);
  std::stable_sort(mine.begin(), mine.end(), [](const CellRun* a, const CellRun* b) {
    return a->column != b->column ? a->column < b->column : a->first < b->first;
  });

  // Runs that share an edge belong to one piece; pieces that do not touch
  // are united on their own, so no union has to sort out far-away parts.
  Components parts(mine.size());
  for (size_t a = 0; a < mine.size();) {
    size_t b = a;
    while (b < mine.size() && mine[b]->column == mine[a]->column) ++b;
    size_t e = b;
    while (e < mine.size() && mine[e]->column == mine[a]->column + 1) ++e;
    for (size_t i = a, k = b; i < b && k < e;) {
      if (shareEdge(*mine[i], *mine[k])) parts.join(i, k);
      if (mine[i]->last < mine[k]->last)
        ++i;
      else
        ++k;
    }
    a = b;
  }

  // Each piece as groups of outlines, one group per column.
  std::vector<std::vector<std::vector<geom::PointList>>> pieces;
  std::vector<int> pieceOf(mine.size(), -1), lastColumn;
  size_t total = 0;
  for (size_t k = 0; k < mine.size(); ++k) {
    const size_t r = parts.root(k);
    if (pieceOf[r] < 0) {
      pieceOf[r] = static_cast<int>(pieces.size());
      pieces.emplace_back();
      lastColumn.push_back(-1);
    }
    const size_t p = static_cast<size_t>(pieceOf[r]);
    if (lastColumn[p] != mine[k]->column) {
      pieces[p].emplace_back();
      lastColumn[p] = mine[k]->column;
      if (pieces[p].size() > 1) ++total;
    }
    pieces[p].back().push_back(IndexOutline(*mine[k]));
  }

  // Each piece counts as one step more, so that the caller hears of pieces
  // that need no merge too.
  total += pieces.size();
  RingSet rings;
  size_t done = 0;
  for (const auto& groups : pieces) {
    bool stop = false;
    const size_t before = done;
    RingSet united = UnitePolygons(
        groups,
        [&](size_t merged, size_t) {
          done = before + merged;
          return !step || step(done, total);
        },
        &stop);
    if (stop || (step && !step(++done, total))) {
      if (stopped) *stopped = true;
      return {};
    }
    rings.insert(rings.end(), std::make_move_iterator(united.begin()), std::make_move_iterator(united.end()));
  }
  for (geom::PointList& ring : rings)
    for (geom::Point2d& p : ring)
      p = g.NodePoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  return rings;
}

}  // namespace plot
