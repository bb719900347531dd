// Dictionaries and xrecords: the named-object dictionary of a drawing and
// the dictionaries nested in it.
//
// A Dictionary maps names (compared ignoring case, kept in the order added)
// to nested dictionaries or xrecords. The drawing's groups and multiline
// styles are kept in their own tables (Drawing::groups, mlineStyles) and
// are not entries here; the DXF writer files them under the host's
// standard dictionary names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/data_list.h"
#include "cad/handle.h"

namespace cad {

struct Xrecord {
  DataList data;
  Handle handle = kNoHandle;
};

class Dictionary {
 public:
  Handle handle = kNoHandle;

  Dictionary() = default;
  Dictionary(Dictionary&&) noexcept = default;
  Dictionary& operator=(Dictionary&&) noexcept = default;

  bool contains(std::string_view key) const { return findEntry(key) != nullptr; }
  // The nested dictionary or xrecord under `key`; nullptr when the key is
  // missing or holds the other kind.
  Dictionary* dictionary(std::string_view key);
  const Dictionary* dictionary(std::string_view key) const;
  Xrecord* xrecord(std::string_view key);
  const Xrecord* xrecord(std::string_view key) const;

  // Adds an empty dictionary under `key`, or answers the one there. Answers
  // nullptr when `key` holds an xrecord.
  Dictionary* addDictionary(std::string_view key);
  // Puts an xrecord under `key`, replacing an xrecord there. Answers nullptr
  // (and changes nothing) when `key` holds a dictionary.
  Xrecord* setXrecord(std::string_view key, DataList data);
  // Removes the entry; answers whether there was one.
  bool erase(std::string_view key);

  // The keys in the order added.
  std::vector<std::string> keys() const;
  size_t size() const { return entries_.size(); }

  // A deep copy of the dictionary and everything under it.
  Dictionary clone() const;

 private:
  struct Entry {
    std::string key;
    std::unique_ptr<Dictionary> dictionary;
    std::unique_ptr<Xrecord> xrecord;
  };
  Entry* findEntry(std::string_view key);
  const Entry* findEntry(std::string_view key) const;

  std::vector<Entry> entries_;
};

}  // namespace cad
