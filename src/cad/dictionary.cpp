/*
 * Keeps a dictionary's entries in a vector searched linearly by key, ignoring case. Each entry
 * owns either a nested dictionary or an xrecord through a unique_ptr. Because those objects sit
 * behind the pointers, the Dictionary* and Xrecord* answers stay valid while other entries are
 * added or erased, until their own entry goes.
 */
#include "cad/dictionary.h"

#include "base/text.h"

namespace cad {

Dictionary::Entry* Dictionary::findEntry(std::string_view key) {
  for (auto& e : entries_)
    if (base::iequals(e.key, key)) return &e;
  return nullptr;
}

const Dictionary::Entry* Dictionary::findEntry(std::string_view key) const {
  // The non-const search changes nothing, so the const version reuses it.
  return const_cast<Dictionary*>(this)->findEntry(key);
}

Dictionary* Dictionary::dictionary(std::string_view key) {
  Entry* e = findEntry(key);
  return e ? e->dictionary.get() : nullptr;
}
const Dictionary* Dictionary::dictionary(std::string_view key) const {
  const Entry* e = findEntry(key);
  return e ? e->dictionary.get() : nullptr;
}
Xrecord* Dictionary::xrecord(std::string_view key) {
  Entry* e = findEntry(key);
  return e ? e->xrecord.get() : nullptr;
}
const Xrecord* Dictionary::xrecord(std::string_view key) const {
  const Entry* e = findEntry(key);
  return e ? e->xrecord.get() : nullptr;
}

Dictionary* Dictionary::addDictionary(std::string_view key) {
  // An existing key answers its dictionary pointer, which is null when the entry holds an xrecord.
  if (Entry* e = findEntry(key)) return e->dictionary.get();
  entries_.push_back({std::string(key), std::make_unique<Dictionary>(), nullptr});
  return entries_.back().dictionary.get();
}

Xrecord* Dictionary::setXrecord(std::string_view key, DataList data) {
  if (Entry* e = findEntry(key)) {
    if (!e->xrecord) return nullptr;
    // Replacing the data keeps the xrecord's handle.
    e->xrecord->data = std::move(data);
    return e->xrecord.get();
  }
  entries_.push_back({std::string(key), nullptr, std::make_unique<Xrecord>(Xrecord{std::move(data), kNoHandle})});
  return entries_.back().xrecord.get();
}

bool Dictionary::erase(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (base::iequals(it->key, key)) {
      // Erasing the entry destroys everything under it.
      entries_.erase(it);
      return true;
    }
  return false;
}

std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.key);
  return out;
}

Dictionary Dictionary::clone() const {
  Dictionary copy;
  copy.handle = handle;
  copy.entries_.reserve(entries_.size());
  // Handles are copied as well, so the clone carries the same handles as the original.
  for (const auto& e : entries_)
    copy.entries_.push_back({e.key, e.dictionary ? std::make_unique<Dictionary>(e.dictionary->clone()) : nullptr,
                             e.xrecord ? std::make_unique<Xrecord>(*e.xrecord) : nullptr});
  return copy;
}

}  // namespace cad
