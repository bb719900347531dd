/*
 * A two-dimensional R-tree of entity boxes, keyed by slot. Beside the tree, `boxes` records the
 * exact box stored for each slot, because removing a value from the R-tree needs that box. insert
 * and remove keep the two in step. Items with non-finite corners are never stored.
 */
#include "cad/spatial_index.h"

#include <algorithm>
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>

namespace cad {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using Value = std::pair<BBox, size_t>;

// A Boost R-tree with R* splitting and at most 16 values per node. boxes[slot] is empty when the
// slot has no value in the tree.
struct SpatialIndex::Tree {
  bgi::rtree<Value, bgi::rstar<16>> rtree;
  std::vector<std::optional<BBox>> boxes;  // by slot: what is in the tree

  // Builds the tree in one pass from the whole range of values.
  template <class It>
  Tree(It first, It last) : rtree(first, last) {}
};

namespace {
// Orders the corners, so lo and hi may be given either way round.
BBox toBox(geom::Point2d lo, geom::Point2d hi) {
  return BBox(BPoint(std::min(lo.x, hi.x), std::min(lo.y, hi.y)), BPoint(std::max(lo.x, hi.x), std::max(lo.y, hi.y)));
}
bool finite(geom::Point2d p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

SpatialIndex::SpatialIndex(const std::vector<Item>& items) {
  std::vector<Value> values;
  values.reserve(items.size());
  // maxSlot ends one past the highest stored slot, so `boxes` can be indexed by every stored slot.
  size_t maxSlot = 0;
  for (const auto& it : items) {
    if (!finite(it.lo) || !finite(it.hi)) continue;
    values.emplace_back(toBox(it.lo, it.hi), it.slot);
    maxSlot = std::max(maxSlot, it.slot + 1);
  }
  tree_ = std::make_unique<Tree>(values.begin(), values.end());
  tree_->boxes.resize(maxSlot);
  for (const auto& v : values) tree_->boxes[v.second] = v.first;
}

SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::insert(const Item& item) {
  // The old value goes first, so a slot holds at most one value. An item with non-finite corners
  // leaves the slot empty.
  remove(item.slot);
  if (!finite(item.lo) || !finite(item.hi)) return;
  BBox box = toBox(item.lo, item.hi);
  tree_->rtree.insert(Value(box, item.slot));
  if (tree_->boxes.size() <= item.slot) tree_->boxes.resize(item.slot + 1);
  tree_->boxes[item.slot] = box;
}

void SpatialIndex::remove(size_t slot) {
  // Removing an unknown or empty slot does nothing.
  if (slot >= tree_->boxes.size() || !tree_->boxes[slot]) return;
  tree_->rtree.remove(Value(*tree_->boxes[slot], slot));
  tree_->boxes[slot].reset();
}

std::vector<size_t> SpatialIndex::query(geom::Point2d lo, geom::Point2d hi) const {
  std::vector<size_t> out;
  if (!finite(lo) || !finite(hi)) return out;
  tree_->rtree.query(bgi::intersects(toBox(lo, hi)),
                     boost::make_function_output_iterator([&out](const Value& v) { out.push_back(v.second); }));
  // Sorted because the R-tree reports hits in no set order.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::pair<geom::Point2d, geom::Point2d>> SpatialIndex::bounds() const {
  if (tree_->rtree.empty()) return std::nullopt;
  BBox b = tree_->rtree.bounds();
  return std::make_pair(geom::Point2d{b.min_corner().get<0>(), b.min_corner().get<1>()},
                        geom::Point2d{b.max_corner().get<0>(), b.max_corner().get<1>()});
}

}  // namespace cad
