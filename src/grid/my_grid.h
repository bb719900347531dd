// myGrid: a regular grid of cells laid over the drawing.
//
// A grid is a rectangle rotated about its origin corner and divided into
// nX x nY equal cells, one real value per cell. Values are stored per node,
// (nX + 1) x (nY + 1) of them indexed [i][j] (i along the grid's X axis): the
// first nX x nY are the cells, the extra row and column carry node values
// read from files that hold them. Node (i, j) lies at
//   origin + i * stepX + j * stepY,
//   stepX = (cos r * dX, sin r * dX), stepY = (-sin r * dY, cos r * dY).
//
// A grid is defined when dX > 0.0001, dY > 0.0001, nX >= 2 and nY >= 2; the
// operations that need a grid do nothing (or answer false, 0.0) otherwise.
// A value at or below kNoData means "no data" ("N" in grid files): the
// statistics, min/max and mean skip it, and the whole-array operations pass
// it through unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/point.h"

namespace grid {

inline constexpr double kNoData = -1e20;
inline bool isNoData(double v) { return v <= kNoData; }

// The most nodes a grid may hold (8 bytes each): SetUp refuses more.
inline constexpr int64_t kMaxNodes = int64_t{1} << 27;

// How the grid is drawn into the drawing.
struct PlotSettings {
  int plotMode = 5;
  int colourMode = 0;
  std::string layerName;
  bool temporary = true;
  bool makeGroup = false;
};

// One class of the colour schema: values from `breakValue` up take `colour`
// (a colour index, held as a real).
struct ColourBreak {
  double breakValue = 0.0;
  double colour = 0.0;
};

struct CellIndex {
  int i = 0;
  int j = 0;
  friend bool operator==(CellIndex, CellIndex) = default;
};

class myGrid {
 public:
  myGrid() = default;
  virtual ~myGrid() = default;
  myGrid(const myGrid&) = default;
  myGrid& operator=(const myGrid&) = default;
  myGrid(myGrid&&) = default;
  myGrid& operator=(myGrid&&) = default;

  // ---- Definition ----

  // Replaces the whole value array with (nX + 1) x (nY + 1) nodes of the fill
  // value; the origin is kept. Fails, changing nothing, when nX < 1, nY < 1,
  // dY < 0.0001, a width or the angle is not finite, or the grid would hold
  // more than kMaxNodes nodes (or memory runs out). dX is not tested: a grid
  // with dX <= 0.0001 is simply not defined.
  bool SetUp(int nX, int nY, double dX, double dY, double rotationDeg);
  // Whether SetUp would accept these (memory aside).
  static bool CanSetUp(int nX, int nY, double dX, double dY, double rotationDeg);
  // Takes source's origin (z = 0), counts, widths and exact angle, and its
  // node values (copyValues) or the fill value. False when source is not
  // defined.
  bool CopyDefinition(const myGrid& source, bool copyValues);
  bool IsDefined() const;
  // Rotation in radians. False (outputs untouched) when not defined.
  bool GetDefinition(int& nX, int& nY, double& rotation, double& dX, double& dY) const;
  int CountX() const { return nX_; }
  int CountY() const { return nY_; }
  double CellWidthX() const { return dX_; }
  double CellWidthY() const { return dY_; }
  double Rotation() const { return rotation_; }
  geom::Point3d Origin() const { return origin_; }
  geom::Point3d StepX() const { return stepX_; }
  geom::Point3d StepY() const { return stepY_; }
  void SetOrigin(double x, double y, double z) { origin_ = {x, y, z}; }
  void SetOrigin2d(geom::Point2d p) { origin_ = {p.x, p.y, 0.0}; }
  void SetFillValue(double v) { fillValue_ = v; }
  double FillValue() const { return fillValue_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& Title() const { return title_; }
  void SetPlotSettings(int plotMode, int colourMode, std::string layerName, bool temporary, bool makeGroup);
  const PlotSettings& GetPlotSettings() const { return plot_; }
  // The colour schema, kept as data; the grid only stores it.
  const std::vector<ColourBreak>& ColourSchema() const { return schema_; }
  std::vector<ColourBreak>& ColourSchema() { return schema_; }

  // ---- Values: nodes i in 0..nX, j in 0..nY ----

  // 0.0 when out of range.
  double Value(int i, int j) const;
  bool GetValue(int i, int j, double& v) const;
  bool SetValue(int i, int j, double v);
  // The text read as a real (its leading number, 0.0 when none).
  bool SetValueFromText(int i, int j, std::string_view text);
  // "N" for no data, otherwise the value as "%f".
  bool ValueAsText(int i, int j, std::string& text) const;
  // Every cell (not the extra row and column) gets v.
  void Fill(double v);
  // Every node.
  void AddConstant(double c);
  void Multiply(double c);
  // Adds other's node values node by node over this grid's nodes; nodes
  // that other does not have add 0. Both grids must be defined.
  void AddGrid(const myGrid& other);
  // Maps the cells' range [min, max] linearly onto [min(a,b), max(a,b)],
  // applied to every node. Nothing when either range is empty (<= 1e-10).
  void Rescale(double a, double b);

  // ---- Geometry ----

  geom::Point2d NodePoint(int i, int j) const;
  // NodePoint with z = the node's value (0.0 out of range).
  geom::Point3d NodePointWithValue(int i, int j) const;
  // Centre of cell (i, j) with z = Value(i, j). False when i is outside
  // 0..nX or j outside 0..nY.
  bool CellCentre(int i, int j, geom::Point3d& centre) const;
  // The cell holding `p`: -1 for an index before the grid (or on its first
  // edge line), -2 past it. Indices are truncated, not rounded.
  void CellFromPoint(geom::Point2d p, int& i, int& j) const;
  // As CellFromPoint, with -1 taken as 0 and -2 as the last index.
  void CellFromPointClamped(geom::Point2d p, int& i, int& j) const;
  // The four corners: origin, then counter-clockwise for an unrotated grid.
  geom::PointList GridOutline() const;
  // Corners (i,j), (i+1,j), (i+1,j+1), (i,j+1). False unless 0 <= i < nX
  // and 0 <= j < nY.
  bool CellOutline(int i, int j, geom::PointList& outline) const;
  // The same corners with z = the node values (0.0 out of range).
  geom::Point3dList CellOutline3d(int i, int j) const;
  // Whether the grid outline overlaps the view (a convex polygon, normally
  // the four corners of the visible rectangle) by more than 1e-10 of area.
  bool IsInView(const geom::PointList& view) const;
  bool IsInView(geom::Point2d lowerLeft, geom::Point2d upperRight) const;

  // ---- Statistics over the cells ----

  // Over the cells that hold data; false when not defined or no cell does.
  bool MinMax(double& min, double& max) const;
  // Mean of the cells that hold data; 0.0 when not defined or none does.
  double Mean() const;
  // The number of cells (not the extra row and column) without data.
  int NoDataCount() const;
  // A description of the grid ("\nGrid not defined!" when not defined);
  // printed on the command line too when `print`.
  std::string InfoText(bool print) const;
  // Statistics of the cells whose area inside the inclusion polygons (the
  // whole grid when there are none), less their area inside the exclusion
  // polygons, is at least `percentage` % of a cell; cells without data are
  // counted apart and left out. Shows the progress meter
  // and, when polygons are given, marks each sample cell on screen.
  void CellStatistics(const std::vector<geom::PointList>& inclusion, const std::vector<geom::PointList>& exclusion,
                      double percentage);
  int SampleCount() const { return stats_.count; }
  // Cells that passed the area test but hold no data (not samples).
  int NoDataSampleCount() const { return stats_.noDataCount; }
  double StatMean() const { return stats_.mean; }
  double StatStdDev() const { return stats_.stdDev; }
  double StatMin() const { return stats_.min; }
  double StatMax() const { return stats_.max; }
  int MinCellCount() const { return static_cast<int>(stats_.minCells.size()); }
  int MaxCellCount() const { return static_cast<int>(stats_.maxCells.size()); }
  bool MinCell(int k, int& i, int& j) const;
  bool MaxCell(int k, int& i, int& j) const;
  // Pearson correlation of the cells that hold data in both grids, values
  // taken to six decimals. 0.0 unless both are defined with equal counts and
  // both value sets vary.
  double CorrelationWith(const myGrid& other) const;

  // ---- Colour schema (colour_schema.cpp) ----

  // Ten classes from floor(min) to ceil(max) of the cells that hold data
  // (CColorRainbow::SetRange), stored as the grid's schema.
  void BuildDefaultColourSchema();
  // These three build the default schema first when the schema is empty.
  // The number of classes: schema entries - 1.
  int ColourClassCount();
  // The colour index of v (see SchemaColourOfValue).
  int ColourOfValue(double v);
  // The colour of entry |k| modulo the class count.
  int ColourOfClass(int k);
  // The break of entry k modulo the entries; 0.0 when the schema is empty.
  double BreakValue(int k) const;
  // The class of v; -1 when the schema has fewer than two entries.
  int ClassOfValue(double v) const;

  // ---- Files ----

  // Reads a grid file; with readValues false only its header (the values are
  // then the fill value). Reports failures in message boxes; on failure the
  // grid is left as it was.
  bool LoadGrd(const std::string& fileName, bool readValues);
  // Writes the grid file; reports failures in message boxes and leaves any
  // previous file intact. Answers whether the file was written.
  bool SaveGrd(const std::string& fileName) const;
  // Reads a one-value-per-line topography or seam result file; as LoadGrd.
  bool ImportTop(const std::string& fileName, bool readValues);

 private:
  struct Statistics {
    int count = 0;
    int noDataCount = 0;
    double mean = 0.0;
    double stdDev = 0.0;
    double min = 0.0;
    double max = 0.0;
    std::vector<CellIndex> minCells;
    std::vector<CellIndex> maxCells;
  };

  bool inRange(int i, int j) const { return i >= 0 && i <= nX_ && j >= 0 && j <= nY_; }
  double& at(int i, int j) { return values_[static_cast<size_t>(i) * static_cast<size_t>(nY_ + 1) + j]; }
  double at(int i, int j) const { return values_[static_cast<size_t>(i) * static_cast<size_t>(nY_ + 1) + j]; }
  void setRotation(double radians);
  // Takes the definition, values and title of a freshly read grid.
  void takeLoaded(myGrid&& loaded);

  int nX_ = 0;
  int nY_ = 0;
  double dX_ = 0.0;
  double dY_ = 0.0;
  double rotation_ = 0.0;
  geom::Point3d origin_;
  geom::Point3d stepX_;
  geom::Point3d stepY_;
  std::vector<double> values_;
  double fillValue_ = 0.0;
  PlotSettings plot_;
  std::string title_;
  Statistics stats_;
  std::vector<ColourBreak> schema_;
};

}  // namespace grid
