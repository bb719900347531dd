/*
 * Reads and replaces the ring lists of region entities found by id; each call looks the entity up
 * again and answers nothing or false when it is missing or holds no RegionData.
 */
#include "host/regions.h"

#include "cad/entity.h"
#include "host/entities.h"

namespace host {

bool IsRegion(ObjectId id) {
  const Entity* e = GetEntity(id);
  return e && e->as<cad::RegionData>() != nullptr;
}

std::optional<std::vector<geom::PointList>> RegionRings(ObjectId id) {
  const Entity* e = GetEntity(id);
  const cad::RegionData* r = e ? e->as<cad::RegionData>() : nullptr;
  if (!r) return std::nullopt;
  return r->rings;
}

bool SetRegionRings(ObjectId id, std::vector<geom::PointList> rings) {
  Entity* e = EditEntity(id);
  cad::RegionData* r = e ? e->as<cad::RegionData>() : nullptr;
  if (!r) return false;
  r->rings = std::move(rings);
  return true;
}

}  // namespace host
