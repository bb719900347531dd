// NamedTable: records looked up by name ignoring case, kept in the order
// they were added (layers, linetypes, text styles, multiline styles,
// blocks, registered applications, groups).
//
// T has a `std::string name` member. References to records stay valid
// until the record is erased or the table destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"

namespace cad {

template <class T>
class NamedTable {
 public:
  NamedTable() = default;
  NamedTable(NamedTable&&) noexcept = default;
  NamedTable& operator=(NamedTable&&) noexcept = default;

  T* find(std::string_view name) {
    auto it = index_.find(base::toUpper(name));
    return it == index_.end() ? nullptr : records_[it->second].get();
  }
  const T* find(std::string_view name) const { return const_cast<NamedTable*>(this)->find(name); }
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  // Adds `record`; answers nullptr (and adds nothing) when its name is taken.
  T* add(T record) {
    std::string key = base::toUpper(record.name);
    if (index_.count(key)) return nullptr;
    index_.emplace(std::move(key), records_.size());
    records_.push_back(std::make_unique<T>(std::move(record)));
    return records_.back().get();
  }

  // Removes the record of that name; answers whether there was one.
  bool erase(std::string_view name) {
    auto it = index_.find(base::toUpper(name));
    if (it == index_.end()) return false;
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
    return true;
  }

  // Renames a record; false when `from` is missing or `to` is taken by another.
  bool rename(std::string_view from, std::string_view to) {
    T* r = find(from);
    const T* other = find(to);
    if (!r || (other && other != r)) return false;
    r->name = std::string(to);
    reindex();
    return true;
  }

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

  // A deep copy (the undo journal keeps one as a table was before a change).
  NamedTable clone() const {
    NamedTable copy;
    copy.records_.reserve(records_.size());
    for (const auto& r : records_) copy.records_.push_back(std::make_unique<T>(*r));
    copy.index_ = index_;
    return copy;
  }
  void clear() {
    records_.clear();
    index_.clear();
  }

  // Iteration in the order of adding, yielding T&.
  template <class Ptr, class Ref>
  struct Iter {
    Ptr it;
    Ref operator*() const { return **it; }
    auto operator->() const { return it->get(); }
    Iter& operator++() { ++it; return *this; }
    bool operator!=(const Iter& o) const { return it != o.it; }
    bool operator==(const Iter& o) const { return it == o.it; }
  };
  using iterator = Iter<typename std::vector<std::unique_ptr<T>>::iterator, T&>;
  using const_iterator = Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T&>;
  iterator begin() { return {records_.begin()}; }
  iterator end() { return {records_.end()}; }
  const_iterator begin() const { return {records_.begin()}; }
  const_iterator end() const { return {records_.end()}; }

 private:
  void reindex() {
    index_.clear();
    for (size_t i = 0; i < records_.size(); ++i) index_.emplace(base::toUpper(records_[i]->name), i);
  }

  std::vector<std::unique_ptr<T>> records_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace cad
