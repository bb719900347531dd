// Entities of the current drawing: reading and changing them by id, and
// creating the points, lines, polylines, faces, solids, splines,
// multilines, hatches, regions and groups the system draws.
//
// New entities go into model space (on the current layer unless a layer is
// given) and answer their id; kNullId when nothing was made. Colours are
// host colour indices (1..255, 256 by layer, 0 by block).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entity.h"
#include "geom/point.h"
#include "host/session.h"

namespace host {

using cad::Entity;
using cad::EntityType;
// The entity records the system reads and edits through EditEntity.
using cad::LineData;
using cad::LwPolylineData;
using cad::LwVertex;
using cad::Polyline2dData;
using cad::Polyline3dData;
using cad::PolylineVertex;
using cad::kVertexSplineControl;

// The colour indices that mean "as the layer" and "as the block".
inline constexpr int kByLayer = cad::kByLayer;
inline constexpr int kByBlock = cad::kByBlock;

// The entity, or nullptr (missing or erased). The pointer is valid until the
// drawing changes.
const Entity* GetEntity(ObjectId id);
// The entity opened for change; nullptr when missing or on a locked layer.
// REQUIRES: call again after any other change to the drawing.
Entity* EditEntity(ObjectId id);
// The type name ("LWPOLYLINE", "LINE", ...); "" when missing.
std::string EntityTypeName(ObjectId id);
// Erases one entity; false when missing or on a locked layer.
bool EraseEntity(ObjectId id);
// The newest entity of the drawing (the host's entlast), or kNullId.
ObjectId LastEntity();
// Every entity id in drawing order.
std::vector<ObjectId> AllEntities();

// The colour new entities take when the caller gives none (CECOLOR).
int CurrentColour();

// Adds an entity (an empty layer means the current one); answers its id.
ObjectId AppendToModelSpace(Entity entity);

// A lightweight polyline through the points (bulges and widths 0) at
// `elevation` with `colour` on the current layer; kNullId for < 2 points.
ObjectId CreatePolyline(const geom::PointList& points, bool closed, double elevation, int colour);
// With a layer given when `layer` is not empty.
ObjectId CreatePoint(geom::Point3d point, int colour, std::string_view layer = {});
ObjectId CreateLine(geom::Point3d a, geom::Point3d b, int colour, std::string_view layer = {});
ObjectId CreateFace(const std::array<geom::Point3d, 4>& corners, int colour, std::string_view layer = {});
ObjectId CreateSolid(const std::array<geom::Point3d, 4>& corners, int colour, std::string_view layer = {});
// A spline fitted through the points.
ObjectId CreateSpline(const geom::Point3dList& points, int colour, std::string_view layer = {});
// Sets the colour and, when `layer` is not empty, the layer; false when the
// entity cannot be changed.
bool SetEntityColourAndLayer(ObjectId id, int colour, std::string_view layer = {});

// A multiline (bottom justification, scale 1, normal (0,0,1)) in `style`
// through the points at `elevation`; false for < 2 points or a missing style.
bool CreateMline(const geom::PointList& points, bool closed, double elevation, std::string_view style);
// The multiline style, created when missing with elements at +0.5 and -0.5
// in `colour` and `linetype` ("Continuous" when that linetype is missing).
// Answers the style's id.
ObjectId EnsureMlineStyle(std::string_view name, int colour, std::string_view linetype);

// A selectable group of the ids that name entities, named `baseName`, or,
// when that name is taken, baseName followed by 1, 2, ... ("%s%d"); answers
// the name ("" when the base name cannot name a group).
std::string CreateGroup(std::string_view baseName, const std::vector<ObjectId>& ids);

// A solid hatch whose one outer loop follows the closed curve `boundary`,
// associative (it follows the boundary); kNullId when the boundary is not a
// closed curve.
ObjectId CreateAssociativeSolidHatch(ObjectId boundary);
// A solid, non-associative hatch through the points (closed when the last
// differs from the first); kNullId for < 3 points.
ObjectId CreateSolidHatch(const geom::PointList& points, int colour, std::string_view layer = {});

// A region of the rings of three or more points, read by the even-odd rule
// (holes are rings inside rings); kNullId when there is no such ring.
ObjectId CreateRegion(const std::vector<geom::PointList>& rings, int colour, std::string_view layer = {});
// A solid, non-associative hatch with one outer loop per ring of three or
// more points, read by the even-odd rule (so holes stay open); kNullId when
// there is no such ring.
ObjectId CreateHatch(const std::vector<geom::PointList>& rings, int colour, std::string_view layer = {});
// Single-line text starting at `position` (left, baseline).
ObjectId CreateText(geom::Point3d position, double height, std::string text, int colour,
                    std::string_view layer = {});
// Moves a hatch (its loops' vertices and seed points) or a text by `offset`;
// false when the entity is missing, on a locked layer, or of another kind.
bool MoveEntity(ObjectId id, geom::Point2d offset);

// The host's own commands, run on the drawing (CMDECHO is turned off):
// HATCH with pattern "Solid" over the closed curves `ids` (one hatch, a loop
// per curve); -BOUNDARY at `point` (a closed polyline around the area that
// holds the point, bounded by the closed curves of visible layers); PLINE
// through corner1, (corner2.x, corner1.y), corner2, (corner1.x, corner2.y),
// Close. Each answers the last entity of the drawing afterwards.
ObjectId HatchByCommand(const std::vector<ObjectId>& ids);
ObjectId BoundaryByCommand(geom::Point2d point);
ObjectId RectangleByCommand(geom::Point2d corner1, geom::Point2d corner2);

// Regions made from the curves: one per closed curve, and one per chain of
// open curves whose ends meet into a loop. Answers the regions (not yet in
// the drawing).
std::vector<Entity> CreateRegionsFromCurves(const std::vector<ObjectId>& curves);

}  // namespace host
