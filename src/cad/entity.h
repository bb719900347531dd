// Entities: the drawable objects of a drawing.
//
// An Entity holds the properties every entity has (handle, layer, colour,
// linetype, xdata, persistent reactors) and its geometry, one of the
// structs below. Geometry is plain data in world coordinates; angles are in
// radians. Entities are values: copy one to keep it, hand it to
// Drawing::add() to put it in a drawing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cad/colour.h"
#include "cad/data_list.h"
#include "cad/foreign.h"
#include "cad/handle.h"
#include "geom/point.h"

namespace cad {

using geom::Point2d;
using geom::Point3d;

struct PointData {
  Point3d position;
};

struct LineData {
  Point3d start, end;
};

// A circular arc, counter-clockwise from startAngle to endAngle.
struct ArcData {
  Point3d centre;  // z is the arc's elevation
  double radius = 0.0;
  double startAngle = 0.0, endAngle = 0.0;
};

struct CircleData {
  Point3d centre;
  double radius = 0.0;
};

// A vertex of a lightweight polyline. The bulge is tan(angle / 4) of the arc
// from this vertex to the next (0 for a straight segment, positive for a
// counter-clockwise arc).
struct LwVertex {
  Point2d point;
  double bulge = 0.0;
  double startWidth = 0.0, endWidth = 0.0;
  friend bool operator==(const LwVertex&, const LwVertex&) = default;
};

// A lightweight polyline: 2-D vertices at one elevation.
struct LwPolylineData {
  std::vector<LwVertex> vertices;
  bool closed = false;
  double elevation = 0.0;
  // The width new vertices take when added with a negative width
  // (addVertexAt), and the width written as the constant width.
  double defaultWidth = 0.0;
  bool linetypeGeneration = false;

  // The width shared by every segment, or nothing when the widths differ or
  // there are no vertices.
  std::optional<double> constantWidth() const;
  // Gives every vertex start and end width `w` and makes it the default.
  void setConstantWidth(double w);
  // Inserts a vertex before `index` (appends when index >= size). A negative
  // width takes the default width.
  void addVertexAt(size_t index, Point2d p, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0);
};

// Vertex flags of the old-style polyline (DXF VERTEX group 70).
inline constexpr int kVertexCurveFit = 1;        // extra vertex made by curve fitting
inline constexpr int kVertexSplineFit = 8;       // vertex of the fitted spline
inline constexpr int kVertexSplineControl = 16;  // spline frame control point (not on the curve)
inline constexpr int kVertex3d = 32;

struct PolylineVertex {
  Point3d point;
  double bulge = 0.0;
  double startWidth = 0.0, endWidth = 0.0;
  int flags = 0;
  friend bool operator==(const PolylineVertex&, const PolylineVertex&) = default;
};

// Curve types of an old-style polyline.
enum class PolylineFit { None = 0, Quadratic = 5, Cubic = 6, Bezier = 8 };

// A 2-D polyline (DXF POLYLINE): vertices in the plane at `elevation`
// (their z is ignored), with bulges and widths.
struct Polyline2dData {
  std::vector<PolylineVertex> vertices;
  bool closed = false;
  double elevation = 0.0;
  double defaultStartWidth = 0.0, defaultEndWidth = 0.0;
  bool curveFit = false;    // flag 2: curve-fit vertices were added
  PolylineFit spline = PolylineFit::None;  // set when spline-fit (flag 4)
};

// A 3-D polyline (DXF POLYLINE with flag 8): straight segments.
struct Polyline3dData {
  std::vector<PolylineVertex> vertices;
  bool closed = false;
  PolylineFit spline = PolylineFit::None;
};

// A B-spline. A spline made through fit points keeps them; its control
// points, knots and weights follow from them (cad/spline.h).
struct SplineData {
  int degree = 3;
  bool closed = false;
  bool periodic = false;
  bool rational = false;
  std::vector<double> knots;
  std::vector<Point3d> controlPoints;
  std::vector<double> weights;  // empty, or one per control point
  std::vector<Point3d> fitPoints;
  std::optional<Point3d> startTangent, endTangent;
  double knotTolerance = 1e-10, controlTolerance = 1e-10, fitTolerance = 1e-10;
};

// A 3-D face with three or four corners (the fourth equals the third for a
// triangle). Bit k of invisibleEdges hides edge k.
struct Face3dData {
  std::array<Point3d, 4> corners{};
  int invisibleEdges = 0;
};

// A filled quadrilateral, corners in the host's order: the outline runs
// corners 0, 1, 3, 2 (a triangle repeats corner 2 as corner 3).
struct SolidData {
  std::array<Point3d, 4> corners{};
  double thickness = 0.0;
};

// Edges of a hatch boundary loop (in the hatch's plane; angles in radians).
struct HatchLineEdge {
  Point2d start, end;
};
struct HatchArcEdge {
  Point2d centre;
  double radius = 0.0;
  double startAngle = 0.0, endAngle = 0.0;
  bool counterClockwise = true;
};
struct HatchEllipseEdge {
  Point2d centre;
  Point2d majorAxis;  // end point of the major axis, relative to the centre
  double ratio = 1.0;  // minor / major
  double startAngle = 0.0, endAngle = 0.0;
  bool counterClockwise = true;
};
struct HatchSplineEdge {
  int degree = 3;
  bool rational = false, periodic = false;
  std::vector<double> knots;
  std::vector<Point2d> controlPoints;
  std::vector<double> weights;
  std::vector<Point2d> fitPoints;
  std::optional<Point2d> startTangent, endTangent;
};
using HatchEdge = std::variant<HatchLineEdge, HatchArcEdge, HatchEllipseEdge, HatchSplineEdge>;

// Boundary loop flags (DXF group 92).
inline constexpr int kLoopExternal = 1;
inline constexpr int kLoopPolyline = 2;
inline constexpr int kLoopDerived = 4;
inline constexpr int kLoopTextbox = 8;
inline constexpr int kLoopOutermost = 16;

// One boundary loop: a polyline (flag kLoopPolyline; vertices with bulges,
// widths unused) or a chain of edges.
struct HatchLoop {
  int flags = kLoopExternal | kLoopPolyline;
  std::vector<LwVertex> polyline;
  bool closed = true;
  std::vector<HatchEdge> edges;
  std::vector<Handle> sources;  // boundary entities of an associative hatch

  bool isPolyline() const { return (flags & kLoopPolyline) != 0; }
};

struct HatchPatternLine {
  double angle = 0.0;  // radians
  Point2d base, offset;
  std::vector<double> dashes;
};

// A hatch. Solid fills have pattern "SOLID" and solid set.
struct HatchData {
  std::string pattern = "SOLID";
  bool solid = true;
  bool associative = false;
  int style = 0;        // 0 normal, 1 outer, 2 ignore
  int patternType = 1;  // 0 user-defined, 1 predefined, 2 custom
  double patternAngle = 0.0, patternScale = 1.0;
  bool patternDouble = false;
  double elevation = 0.0;
  Point3d normal{0.0, 0.0, 1.0};
  std::vector<HatchLoop> loops;
  std::vector<HatchPatternLine> patternLines;
  std::vector<Point2d> seeds;
};

// A region: a set of closed rings read by the even-odd rule (a point is in
// the region when an odd number of rings encloses it), so holes are rings
// inside outer rings. Rings need not repeat their first point.
struct RegionData {
  std::vector<geom::PointList> rings;
  double elevation = 0.0;
};

// Single-line text. With both alignments 0 the text starts at `position`;
// otherwise it is placed by `alignment` (DXF 72/73 semantics).
struct TextData {
  Point3d position;
  Point3d alignment;
  double height = 1.0;
  double rotation = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  std::string text;
  std::string style = "Standard";
  int horizontal = 0;  // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
  int vertical = 0;    // 0 baseline, 1 bottom, 2 middle, 3 top
};

// Multi-line text. The text keeps the host's format codes ("\P" new line).
struct MTextData {
  Point3d position;
  double height = 1.0;
  double width = 0.0;  // reference rectangle width, 0 for none
  int attachment = 1;  // 1 top left .. 9 bottom right
  double rotation = 0.0;
  double lineSpacing = 1.0;
  std::string text;
  std::string style = "Standard";
};

// A multiline vertex: the point, the direction of the segment leaving it,
// the miter direction, and per element of the style the parameters along
// the miter (DXF 41 and 42 lists).
struct MlineVertex {
  Point3d point;
  Point3d direction{1.0, 0.0, 0.0};
  Point3d miter{0.0, 1.0, 0.0};
  std::vector<std::vector<double>> elementParams;
  std::vector<std::vector<double>> fillParams;
};

enum class MlineJustification { Top = 0, Zero = 1, Bottom = 2 };

// A multiline. Use cad::setMlineVertices (cad/mline.h) to build the vertices
// from points and the style.
struct MLineData {
  std::string style = "Standard";
  double scale = 1.0;
  MlineJustification justification = MlineJustification::Top;
  bool closed = false;
  bool suppressStartCaps = false, suppressEndCaps = false;
  Point3d normal{0.0, 0.0, 1.0};
  int elementCount = 2;
  std::vector<MlineVertex> vertices;
};

// A block reference.
struct InsertData {
  std::string block;
  Point3d position;
  Point3d scale{1.0, 1.0, 1.0};
  double rotation = 0.0;
  int columns = 1, rows = 1;
  double columnSpacing = 0.0, rowSpacing = 0.0;
  // The attributes that followed the reference in the file (ATTRIB records
  // up to their SEQEND), kept as read and written back after it.
  std::vector<ForeignRecord> attributes;
};

// An ellipse or elliptical arc: the points centre + majorAxis * cos(t) +
// minor * sin(t) for t from startParam to endParam (radians), where minor
// is majorAxis turned a quarter counter-clockwise in plan and scaled by
// ratio. A full ellipse runs from 0 to 2 pi.
struct EllipseData {
  Point3d centre;
  Point3d majorAxis{1.0, 0.0, 0.0};  // relative to the centre
  double ratio = 1.0;                // minor / major, in (0, 1]
  double startParam = 0.0, endParam = 2.0 * 3.14159265358979323846;
};

enum class EntityType {
  Point, Line, Arc, Circle, LwPolyline, Polyline2d, Polyline3d, Spline, Face3d, Solid,
  Hatch, Region, Text, MText, MLine, Insert, Ellipse,
};

using EntityGeometry =
    std::variant<PointData, LineData, ArcData, CircleData, LwPolylineData, Polyline2dData, Polyline3dData,
                 SplineData, Face3dData, SolidData, HatchData, RegionData, TextData, MTextData, MLineData,
                 InsertData, EllipseData>;

struct Entity {
  Handle handle = kNoHandle;     // given by Drawing::add
  std::string layer = "0";
  int colour = kByLayer;         // 0 by block, 1..255, 256 by layer
  std::string linetype = "ByLayer";
  XDataList xdata;
  std::vector<Handle> reactors;  // persistent reactors (owning groups are not listed)
  EntityGeometry geometry;

  Entity() = default;
  explicit Entity(EntityGeometry g) : geometry(std::move(g)) {}

  EntityType type() const { return static_cast<EntityType>(geometry.index()); }
  // The geometry as T, or nullptr when the entity is of another type.
  template <class T> T* as() { return std::get_if<T>(&geometry); }
  template <class T> const T* as() const { return std::get_if<T>(&geometry); }
};

// The host's type name of an entity type, as filters (group 0) and DXF use
// it: "POINT", "LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE" (2-D and
// 3-D), "SPLINE", "3DFACE", "SOLID", "HATCH", "REGION", "TEXT", "MTEXT",
// "MLINE", "INSERT", "ELLIPSE".
std::string_view typeName(EntityType type);
inline std::string_view typeName(const Entity& e) { return typeName(e.type()); }

// True for the curve types: line, arc, circle, both polylines, spline.
bool isCurve(const Entity& e);
// True for a closed curve (circles always; polylines and splines by flag;
// a line never).
bool isClosedCurve(const Entity& e);

}  // namespace cad
