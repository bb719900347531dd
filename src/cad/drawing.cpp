/*
 * Holds a drawing's entities in append-only slots, together with its tables, variables and handle
 * counter. A slot's number is the entity's place in drawing order. slotOf_ maps each live handle
 * to its slot, and erasing leaves the slot empty so that later slots keep their numbers. The
 * spatial index is built on the first query and then kept current: add inserts, edit marks a slot
 * dirty, erase removes, and index() re-measures dirty slots before answering.
 */
#include "cad/drawing.h"

#include <algorithm>

#include "base/text.h"
#include "cad/drawing_undo.h"
#include "cad/geometry.h"
#include "cad/spatial_index.h"

namespace cad {

Drawing::Drawing() {
  addLayer("0", 7);
  for (const char* lt : {"ByBlock", "ByLayer", "Continuous"})
    linetypes_.add(Linetype{lt, std::string_view(lt) == "Continuous" ? "Solid line" : "", {}, newHandle()});
  textStyles_.add(TextStyle{"Standard", "txt", "", 0.0, 1.0, 0.0, 0, newHandle()});
  MlineStyle standard;
  standard.name = "Standard";
  standard.elements = {{0.5, kByLayer, "ByLayer"}, {-0.5, kByLayer, "ByLayer"}};
  standard.handle = newHandle();
  mlineStyles_.add(std::move(standard));
  regApps_.add(RegApp{"ACAD", newHandle()});
  namedObjects_.handle = newHandle();
}

Drawing::~Drawing() = default;
Drawing::Drawing(Drawing&&) noexcept = default;
Drawing& Drawing::operator=(Drawing&&) noexcept = default;

void Drawing::setPath(std::string path) {
  path_ = std::move(path);
  touch(Part::Vars);
  // Example: "/plans/site.dwg" gives DWGPREFIX "/plans/" and DWGNAME "site.dwg". A path with no
  // slash gives an empty prefix.
  const size_t slash = path_.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  vars_.set("DWGPREFIX", folder, true);
  vars_.set("DWGNAME", name, true);
}

bool Drawing::validName(std::string_view name) {
  // Blank names, names over 255 characters, and any name containing one of the listed punctuation
  // marks or a control character are refused.
  if (base::trim(name).empty() || name.size() > 255) return false;
  for (char c : name)
    if (std::string_view("<>/\\\":;?*|,=`").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32)
      return false;
  return true;
}

Layer* Drawing::addLayer(std::string_view name, int colour) {
  if (!validName(name)) return nullptr;
  touch(Part::Layers);
  Layer layer;
  layer.name = std::string(name);
  // A colour outside 1..255, such as ByLayer (256) or ByBlock (0), falls back to 7.
  layer.colour = (colour >= 1 && colour <= 255) ? colour : 7;
  layer.handle = newHandle();
  return layers_.add(std::move(layer));
}

bool Drawing::setCurrentLayer(std::string_view name) {
  const Layer* layer = layers_.find(name);
  if (!layer || layer->frozen) return false;
  // Stores the layer's own spelling of the name.
  currentLayer_ = layer->name;
  return true;
}

std::optional<SysValue> Drawing::getVar(std::string_view name) const {
  if (base::iequals(name, "CLAYER")) return SysValue(currentLayer_);
  return vars_.get(name);
}

bool Drawing::setVar(std::string_view name, SysValue value, bool force) {
  if (base::iequals(name, "CLAYER")) {
    // CLAYER is not stored in vars_. It accepts only text naming an existing, unfrozen layer.
    auto text = std::get_if<std::string>(&value);
    return text && setCurrentLayer(*text);
  }
  touch(Part::Vars);
  return vars_.set(name, std::move(value), force);
}

void Drawing::reserveHandle(Handle h) {
  // Keeps every later new handle above any handle already in use.
  if (h >= nextHandle_) nextHandle_ = h + 1;
}

Handle Drawing::add(Entity e) {
  // A missing or already-used handle is replaced. A kept handle pushes the handle counter past it.
  if (e.handle == kNoHandle || slotOf_.count(e.handle)) e.handle = newHandle();
  else reserveHandle(e.handle);
  if (e.layer.empty()) e.layer = currentLayer_;
  if (const Layer* layer = layers_.find(e.layer)) e.layer = layer->name;
  else if (!addLayer(e.layer, 7)) e.layer = std::string(1, '0');
  const Handle h = e.handle;
  const size_t slot = slots_.size();
  slots_.push_back({std::make_unique<Entity>(std::move(e))});
  slotOf_.emplace(h, slot);
  ++live_;
  if (index_) {
    // The index is updated here only when it has been built. An entity with no extents is left out
    // of it.
    if (auto box = cad::extents(*this, *slots_[slot].entity))
      index_->insert({slot, box->min.xy(), box->max.xy()});
  }
  return h;
}

const Entity* Drawing::find(Handle h) const {
  auto it = slotOf_.find(h);
  return it == slotOf_.end() ? nullptr : slots_[it->second].entity.get();
}

Entity* Drawing::edit(Handle h) {
  auto it = slotOf_.find(h);
  if (it == slotOf_.end()) return nullptr;
  // Undo records the slot before the caller changes it through the pointer, and the index
  // re-measures the slot on the next query.
  if (recording_ > 0) touchSlot(it->second);
  if (index_) index_->markDirty(it->second);
  return slots_[it->second].entity.get();
}

bool Drawing::erase(Handle h) {
  auto it = slotOf_.find(h);
  if (it == slotOf_.end()) return false;
  const size_t slot = it->second;
  if (recording_ > 0) {
    touchSlot(slot);
    // Groups are recorded only when there are some, since erasing edits their member lists.
    if (!groups_.empty()) touchPart(Part::Groups);
  }
  if (index_) index_->remove(slot);
  slots_[slot].entity.reset();
  slotOf_.erase(it);
  --live_;
  for (auto& g : groups_) std::erase(g.entities, h);
  return true;
}

bool Drawing::isWritable(Handle h) const {
  const Entity* e = find(h);
  if (!e) return false;
  const Layer* layer = layerOf(*e);
  // An entity whose layer is not found counts as writable.
  return !layer || !layer->locked;
}

int Drawing::effectiveColour(const Entity& e) const {
  // ByBlock (0) and palette colours come back unchanged; only ByLayer is resolved.
  if (e.colour != kByLayer) return e.colour;
  const Layer* layer = layerOf(e);
  return layer ? layer->colour : 7;
}

std::vector<Handle> Drawing::handles() const {
  std::vector<Handle> out;
  out.reserve(live_);
  for (const auto& s : slots_)
    if (s.entity) out.push_back(s.entity->handle);
  return out;
}

Handle Drawing::lastEntity() const {
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
    if (it->entity) return it->entity->handle;
  return kNoHandle;
}

void Drawing::forEach(const std::function<void(const Entity&)>& f) const {
  for (const auto& s : slots_)
    if (s.entity) f(*s.entity);
}

size_t Drawing::order(Handle h) const {
  auto it = slotOf_.find(h);
  // Unknown handles answer the largest size_t, which sorts after every slot.
  return it == slotOf_.end() ? static_cast<size_t>(-1) : it->second;
}

SpatialIndex& Drawing::index() const {
  if (!index_) {
    std::vector<SpatialIndex::Item> items;
    items.reserve(live_);
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].entity)
        if (auto box = cad::extents(*this, *slots_[i].entity)) items.push_back({i, box->min.xy(), box->max.xy()});
    index_ = std::make_unique<SpatialIndex>(items);
  }
  // Dirty slots that are now empty are skipped. A slot that no longer has extents leaves the
  // index.
  for (size_t slot : index_->takeDirty()) {
    if (slot >= slots_.size() || !slots_[slot].entity) continue;
    if (auto box = cad::extents(*this, *slots_[slot].entity))
      index_->insert({slot, box->min.xy(), box->max.xy()});
    else
      index_->remove(slot);
  }
  return *index_;
}

std::vector<Handle> Drawing::query(geom::Point2d lo, geom::Point2d hi) const {
  std::vector<Handle> out;
  for (size_t slot : index().query(lo, hi))
    if (slots_[slot].entity) out.push_back(slots_[slot].entity->handle);
  return out;
}

std::optional<Box3> Drawing::extents() const {
  auto b = index().bounds();
  if (!b) return std::nullopt;
  // The result gives plan extents only; both z values are 0.
  return Box3{{b->first.x, b->first.y, 0.0}, {b->second.x, b->second.y, 0.0}};
}

}  // namespace cad
