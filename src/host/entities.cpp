/*
 * Creates, edits and erases entities of the current drawing. Each Create function fills a cad
 * geometry record and passes it to add, which sets colour and layer and appends it to model space
 * with a fresh handle. Edits go through EditEntity, which refuses entities on locked layers.
 * Hatches along closed curves copy each curve's vertex-and-bulge path, and the new hatch is pushed
 * onto the reactors of every source curve. The ByCommand functions build their entity directly and
 * then answer LastEntity, whether or not they added anything.
 */
#include "host/entities.h"

#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "cad/geometry.h"
#include "cad/mline.h"
#include "cad/spline.h"
#include "host/boundary.h"
#include "host/layers.h"
#include "host/sysvars.h"

namespace host {

int CurrentColour() {
  const std::string c = GetSysVarText("CECOLOR");
  // Empty or BYLAYER gives by-layer and BYBLOCK gives by-block. Otherwise the leading integer is
  // used, and a value outside 1 to 255 falls back to by-layer: "5" gives 5, "300" gives by-layer.
  if (c.empty() || base::iequals(c, "BYLAYER")) return cad::kByLayer;
  if (base::iequals(c, "BYBLOCK")) return cad::kByBlock;
  const int k = base::leadingInt(c);
  return k >= 1 && k <= 255 ? k : cad::kByLayer;
}

namespace {

ObjectId add(cad::EntityGeometry g, int colour, std::string_view layer) {
  Entity e(std::move(g));
  e.colour = colour;
  e.layer = std::string(layer);  // empty: the current layer
  return AppendToModelSpace(std::move(e));
}

cad::Point3d at(geom::Point2d p, double z) { return {p.x, p.y, z}; }

// One hatch loop along a closed curve, keeping its arcs.
std::optional<cad::HatchLoop> loopAlong(ObjectId id) {
  const Entity* e = GetEntity(id);
  if (!e || !cad::isClosedCurve(*e)) return std::nullopt;
  std::optional<cad::CurvePath> path = cad::curvePath(*e);
  // A path with fewer than two vertices gives no loop. Each vertex keeps its bulge, so arcs stay
  // arcs, and the source id is kept for association.
  if (!path || path->vertices.size() < 2) return std::nullopt;
  cad::HatchLoop loop;
  for (const cad::PathVertex& v : path->vertices) loop.polyline.push_back({v.point.xy(), v.bulge});
  loop.sources.push_back(id);
  return loop;
}

}  // namespace

const Entity* GetEntity(ObjectId id) { return currentDrawing().find(id); }

Entity* EditEntity(ObjectId id) {
  cad::Drawing& d = currentDrawing();
  // Null for entities on locked layers, so every editing path that starts here refuses them
  // without a separate check.
  return d.isWritable(id) ? d.edit(id) : nullptr;
}

std::string EntityTypeName(ObjectId id) {
  const Entity* e = GetEntity(id);
  return e ? std::string(cad::typeName(*e)) : std::string();
}

bool EraseEntity(ObjectId id) {
  cad::Drawing& d = currentDrawing();
  return d.isWritable(id) && d.erase(id);
}

ObjectId LastEntity() { return currentDrawing().lastEntity(); }
std::vector<ObjectId> AllEntities() { return currentDrawing().handles(); }

ObjectId AppendToModelSpace(Entity entity) {
  // The handle is cleared so the drawing assigns a new one, even when the entity was copied from
  // an existing one.
  entity.handle = cad::kNoHandle;
  return currentDrawing().add(std::move(entity));
}

ObjectId CreatePolyline(const geom::PointList& points, bool closed, double elevation, int colour) {
  // Fewer than two points: nothing is added and kNullId is answered.
  if (points.size() < 2) return kNullId;
  cad::LwPolylineData pl;
  for (geom::Point2d p : points) pl.vertices.push_back({p});
  pl.closed = closed;
  pl.elevation = elevation;
  return add(std::move(pl), colour, {});
}

ObjectId CreatePoint(geom::Point3d point, int colour, std::string_view layer) {
  return add(cad::PointData{point}, colour, layer);
}

ObjectId CreateLine(geom::Point3d a, geom::Point3d b, int colour, std::string_view layer) {
  return add(cad::LineData{a, b}, colour, layer);
}

ObjectId CreateFace(const std::array<geom::Point3d, 4>& corners, int colour, std::string_view layer) {
  cad::Face3dData f;
  f.corners = corners;
  return add(f, colour, layer);
}

ObjectId CreateSolid(const std::array<geom::Point3d, 4>& corners, int colour, std::string_view layer) {
  cad::SolidData s;
  s.corners = corners;
  return add(s, colour, layer);
}

ObjectId CreateSpline(const geom::Point3dList& points, int colour, std::string_view layer) {
  if (points.size() < 2) return kNullId;
  cad::SplineData s;
  cad::fitSpline(s, points);
  return add(std::move(s), colour, layer);
}

bool SetEntityColourAndLayer(ObjectId id, int colour, std::string_view layer) {
  Entity* e = EditEntity(id);
  if (!e) return false;
  e->colour = colour;
  if (!layer.empty()) {
    cad::Drawing& d = currentDrawing();
    const cad::Layer* l = d.layers().find(layer);
    // An unknown layer is created with colour 7. A false answer after this point comes after the
    // colour has already been set.
    if (!l) l = d.addLayer(layer, 7);
    if (!l) return false;
    // The entity is fetched again with edit directly, since EditEntity already passed the writable
    // check above.
    e = d.edit(id);
    e->layer = l->name;
  }
  return true;
}

bool CreateMline(const geom::PointList& points, bool closed, double elevation, std::string_view style) {
  if (points.size() < 2) return false;
  // An unknown style name makes the call fail with nothing added.
  const cad::MlineStyle* s = currentDrawing().mlineStyles().find(style);
  if (!s) return false;
  cad::MLineData m;
  m.justification = cad::MlineJustification::Bottom;
  m.scale = 1.0;
  m.closed = closed;
  m.normal = {0.0, 0.0, 1.0};
  geom::Point3dList pts;
  for (geom::Point2d p : points) pts.push_back(at(p, elevation));
  // Vertices sit at the given elevation and are laid out by the style with bottom justification
  // and scale 1.
  cad::setMlineVertices(m, *s, pts);
  return add(std::move(m), CurrentColour(), {}) != kNullId;
}

ObjectId EnsureMlineStyle(std::string_view name, int colour, std::string_view linetype) {
  cad::Drawing& d = currentDrawing();
  if (const cad::MlineStyle* s = d.mlineStyles().find(name)) return s->handle;
  // A linetype the drawing does not have is replaced by Continuous.
  const std::string lt = d.linetypes().contains(linetype) ? std::string(linetype) : "Continuous";
  cad::MlineStyle s;
  s.name = std::string(name);
  s.description = "Vestrel mine grid line";
  s.flags = 0;  // no caps, no arcs
  // Two elements at offsets +0.5 and -0.5, so at scale 1 the two lines are one unit apart.
  s.elements = {{0.5, colour, lt}, {-0.5, colour, lt}};
  s.handle = d.newHandle();
  const cad::MlineStyle* added = d.mlineStyles().add(std::move(s));
  return added ? added->handle : kNullId;
}

std::string CreateGroup(std::string_view baseName, const std::vector<ObjectId>& ids) {
  cad::Drawing& d = currentDrawing();
  if (!cad::Drawing::validName(baseName)) return {};
  std::string name(baseName);
  // An invalid base name answers an empty string with nothing created. A taken name tries suffixes
  // in order: if "Grid" exists, then "Grid1", "Grid2" and so on until one is free.
  for (int k = 1; d.groups().contains(name); ++k) name = base::cformat("%s%d", std::string(baseName).c_str(), k);
  cad::Group g;
  g.name = name;
  g.selectable = true;
  for (ObjectId id : ids)
    if (d.find(id)) g.entities.push_back(id);
  g.handle = d.newHandle();
  d.groups().add(std::move(g));
  return name;
}

ObjectId CreateAssociativeSolidHatch(ObjectId boundary) {
  std::optional<cad::HatchLoop> loop = loopAlong(boundary);
  if (!loop) return kNullId;
  cad::HatchData h;
  h.pattern = "SOLID";
  h.solid = true;
  h.associative = true;
  h.style = 0;
  h.elevation = 0.0;
  h.loops.push_back(std::move(*loop));
  const ObjectId id = add(std::move(h), CurrentColour(), {});
  // The hatch id is added to the boundary's reactors, linking the two.
  if (Entity* b = currentDrawing().edit(boundary)) b->reactors.push_back(id);
  return id;
}

ObjectId CreateSolidHatch(const geom::PointList& points, int colour, std::string_view layer) {
  geom::PointList ring = points;
  // A repeated closing point is dropped, so four points with first == last make a three-point
  // loop; fewer than three remaining points give kNullId.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  if (ring.size() < 3) return kNullId;
  cad::HatchData h;
  cad::HatchLoop loop;
  for (geom::Point2d p : ring) loop.polyline.push_back({p});
  h.loops.push_back(std::move(loop));
  return add(std::move(h), colour, layer);
}

namespace {

bool anyRing(const std::vector<geom::PointList>& rings) {
  for (const geom::PointList& ring : rings)
    if (ring.size() >= 3) return true;
  return false;
}

}  // namespace

ObjectId CreateRegion(const std::vector<geom::PointList>& rings, int colour, std::string_view layer) {
  // Rings with fewer than three points are dropped; when none is left, nothing is created.
  if (!anyRing(rings)) return kNullId;
  cad::RegionData region;
  for (const geom::PointList& ring : rings)
    if (ring.size() >= 3) region.rings.push_back(ring);
  return add(std::move(region), colour, layer);
}

ObjectId CreateHatch(const std::vector<geom::PointList>& rings, int colour, std::string_view layer) {
  if (!anyRing(rings)) return kNullId;
  cad::HatchData hatch;
  for (const geom::PointList& ring : rings) {
    if (ring.size() < 3) continue;
    cad::HatchLoop loop;
    // Every ring becomes its own external polyline loop.
    loop.flags = cad::kLoopExternal | cad::kLoopPolyline;
    for (geom::Point2d p : ring) loop.polyline.push_back(cad::LwVertex{p});
    hatch.loops.push_back(std::move(loop));
  }
  return add(std::move(hatch), colour, layer);
}

ObjectId CreateText(geom::Point3d position, double height, std::string text, int colour, std::string_view layer) {
  cad::TextData t;
  t.position = position;
  t.height = height;
  t.text = std::move(text);
  return add(std::move(t), colour, layer);
}

bool MoveEntity(ObjectId id, geom::Point2d offset) {
  Entity* e = EditEntity(id);
  if (!e) return false;
  const geom::Point3d d{offset.x, offset.y, 0.0};
  // Only hatches and texts can be moved; a hatch shifts its loop vertices and seed points, and a
  // text shifts both its position and its alignment point.
  if (auto* hatch = e->as<cad::HatchData>()) {
    for (cad::HatchLoop& loop : hatch->loops)
      for (cad::LwVertex& v : loop.polyline) v.point = v.point + offset;
    for (geom::Point2d& seed : hatch->seeds) seed = seed + offset;
    return true;
  }
  if (auto* text = e->as<cad::TextData>()) {
    text->position = text->position + d;
    text->alignment = text->alignment + d;
    return true;
  }
  // Any other entity type answers false and is left unmoved.
  return false;
}

ObjectId HatchByCommand(const std::vector<ObjectId>& ids) {
  SetCmdEcho(0);
  cad::HatchData h;
  h.associative = true;
  for (ObjectId id : ids)
    if (std::optional<cad::HatchLoop> loop = loopAlong(id)) h.loops.push_back(std::move(*loop));
  if (!h.loops.empty()) {
    std::vector<ObjectId> sources;
    // Each loop from loopAlong carries exactly one source, its curve.
    for (const cad::HatchLoop& l : h.loops) sources.push_back(l.sources.front());
    const ObjectId hatch = add(std::move(h), CurrentColour(), {});
    for (ObjectId s : sources)
      if (Entity* b = currentDrawing().edit(s)) b->reactors.push_back(hatch);
  }
  return LastEntity();
}

ObjectId BoundaryByCommand(geom::Point2d point) {
  SetCmdEcho(0);
  // Empty when no visible closed curve holds the point; then no polyline is added and LastEntity
  // is the previous last entity.
  geom::PointList ring = boundaryAround(currentDrawing(), point);
  if (ring.size() >= 3) {
    cad::LwPolylineData pl;
    for (geom::Point2d p : ring) pl.vertices.push_back({p});
    pl.closed = true;
    add(std::move(pl), CurrentColour(), {});
  }
  return LastEntity();
}

ObjectId RectangleByCommand(geom::Point2d c1, geom::Point2d c2) {
  SetCmdEcho(0);
  cad::LwPolylineData pl;
  const double z = GetSysVarReal("ELEVATION");
  // Corners go c1, (c2.x, c1.y), c2, (c1.x, c2.y); for example, c1 (0,0) and c2 (4,3) give (0,0),
  // (4,0), (4,3), (0,3) at the ELEVATION height.
  pl.vertices = {{c1}, {{c2.x, c1.y}}, {c2}, {{c1.x, c2.y}}};
  pl.closed = true;
  pl.elevation = z;
  add(std::move(pl), CurrentColour(), {});
  return LastEntity();
}

std::vector<Entity> CreateRegionsFromCurves(const std::vector<ObjectId>& curves) {
  std::vector<Entity> regions;
  for (geom::PointList& ring : closedLoops(currentDrawing(), curves)) {
    cad::RegionData r;
    r.rings.push_back(std::move(ring));
    // Each loop becomes a separate single-ring region on the current layer. The regions are
    // returned to the caller and not added to the drawing here.
    Entity e(std::move(r));
    e.layer = CurrentLayer();
    regions.push_back(std::move(e));
  }
  return regions;
}

}  // namespace host
