/*
 * Owns the open drawings in opening order and tracks the current one by raw pointer.
 */
#include "cad/documents.h"

#include <algorithm>

namespace cad {

Drawing& Documents::open(std::unique_ptr<Drawing> drawing) {
  drawings_.push_back(std::move(drawing));
  current_ = drawings_.back().get();
  return *current_;
}

bool Documents::setCurrent(const Drawing* drawing) {
  for (auto& d : drawings_)
    if (d.get() == drawing) {
      current_ = d.get();
      return true;
    }
  return false;
}

bool Documents::close(const Drawing* drawing) {
  auto it = std::find_if(drawings_.begin(), drawings_.end(), [&](const auto& d) { return d.get() == drawing; });
  if (it == drawings_.end()) return false;
  // Listeners run while the drawing is still alive and open.
  for (auto& l : listeners_) l(**it);
  const bool wasCurrent = it->get() == current_;
  drawings_.erase(it);
  // The vector's last element is the most recently opened remaining drawing.
  if (wasCurrent) current_ = drawings_.empty() ? nullptr : drawings_.back().get();
  return true;
}

}  // namespace cad
