// SpatialIndex: an R-tree of the plan extents of a drawing's entities,
// keyed by their slot (position in drawing order). Private to Drawing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geom/point.h"

namespace cad {

class SpatialIndex {
 public:
  struct Item {
    size_t slot;
    geom::Point2d lo, hi;
  };
  // Builds the tree from `items` in one pass.
  explicit SpatialIndex(const std::vector<Item>& items);
  ~SpatialIndex();

  void insert(const Item& item);
  void remove(size_t slot);
  // Marks a slot whose extents may have changed; Drawing refreshes it
  // before the next query.
  void markDirty(size_t slot) { dirty_.push_back(slot); }
  std::vector<size_t> takeDirty() { return std::exchange(dirty_, {}); }

  // Slots whose boxes meet [lo, hi], ascending.
  std::vector<size_t> query(geom::Point2d lo, geom::Point2d hi) const;
  // The box around everything; nothing when empty.
  std::optional<std::pair<geom::Point2d, geom::Point2d>> bounds() const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
  std::vector<size_t> dirty_;
};

}  // namespace cad
