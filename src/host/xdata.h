// Data kept on entities (extended data of an application) and in the
// drawing's named-object dictionary (xrecords), and reading such data as
// texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/data_list.h"
#include "host/session.h"

namespace host {

using cad::DataItem;
using cad::DataList;

// Writes `data` as the object's xdata of `application` (registering the
// application when needed); the list holds the items after the
// application's own 1001 item. False when the object is missing or on a
// locked layer, or the name cannot name an application.
bool SetXData(ObjectId id, std::string_view application, DataList data);
// Writes an empty entry for the application.
bool ClearXData(ObjectId id, std::string_view application);
// The object's items of the application (without the 1001 item), or nothing
// when it has none.
std::optional<DataList> GetXData(ObjectId id, std::string_view application);

// One text per item: reals "%0.3f", points "%0.3f, %0.3f, %0.3f", handles
// "<Entity name: %8lx>", texts as they are, integers in decimal.
std::vector<std::string> ResbufToTexts(const DataList& items);

// Xrecords in dictionaries of the named-object dictionary:
// dictionary "TORV_STABILITY_DICTIONARY", key "TorvBaseGrid".
// The xrecord's data, or nothing when the dictionary or key is missing.
std::optional<DataList> GetXrecord(std::string_view dictionary, std::string_view key);
// Puts the xrecord (creating the dictionary); false when a name is taken by
// another kind of entry.
bool SetXrecord(std::string_view dictionary, std::string_view key, DataList data);
// Removes the xrecord; false when missing.
bool EraseXrecord(std::string_view dictionary, std::string_view key);
// What the named-object dictionary holds under `name`.
enum class NamedEntry { None, Dictionary, Other };
NamedEntry NamedObjectEntry(std::string_view name);
// Removes whatever entry `dictionary` holds under `key` (an xrecord or a
// nested dictionary); false when there is none.
bool EraseDictionaryEntry(std::string_view dictionary, std::string_view key);

// Groups: whether one exists, its member ids (in group order) and removing
// it (its entities stay).
bool GroupExists(std::string_view name);
std::vector<ObjectId> GroupMembers(std::string_view name);
bool EraseGroup(std::string_view name);

}  // namespace host
