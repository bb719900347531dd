/*
 * Stores and reads application data on entities, and xrecords in dictionaries of the named-object
 * dictionary, always on the drawing given by currentDrawing. It also formats such item lists as
 * texts. A writer that creates an application, dictionary or xrecord gives it a new handle from
 * the drawing. Readers return copies, or nothing when the entry is missing. The group helpers
 * query and remove groups by name.
 */
#include "host/xdata.h"

#include <utility>

#include "base/format.h"
#include "cad/handle.h"

namespace host {

bool SetXData(ObjectId id, std::string_view application, DataList data) {
  cad::Drawing& d = currentDrawing();
  if (application.empty() || !cad::Drawing::validName(application) || !d.isWritable(id)) return false;
  cad::Entity* e = d.edit(id);
  // The application is registered only when the entity has no entry for it yet and the drawing's
  // table lacks the name, so a repeated write adds no second registration.
  if (!cad::findXData(e->xdata, application) && !d.regApps().contains(application)) {
    cad::RegApp app;
    app.name = std::string(application);
    app.handle = d.newHandle();
    d.regApps().add(std::move(app));
  }
  cad::setXData(e->xdata, application, std::move(data));
  return true;
}

// The entry stays, holding an empty list rather than being removed, so a later GetXData returns an
// empty list and not nothing.
bool ClearXData(ObjectId id, std::string_view application) { return SetXData(id, application, {}); }

std::optional<DataList> GetXData(ObjectId id, std::string_view application) {
  const cad::Entity* e = currentDrawing().find(id);
  if (!e) return std::nullopt;
  if (const DataList* items = cad::findXData(e->xdata, application)) return *items;
  return std::nullopt;
}

std::vector<std::string> ResbufToTexts(const DataList& items) {
  std::vector<std::string> out;
  for (const DataItem& item : items) {
    if (const std::string* s = item.asText()) {
      // Handle-coded texts are parsed and printed in hex, padded to eight places. Items of none of
      // the four kinds are skipped, so the output can be shorter than the input.
      if (cad::valueKind(item.code) == cad::ValueKind::Handle)
        out.push_back(base::cformat("<Entity name: %8lx>", static_cast<unsigned long>(cad::parseHandle(*s))));
      else
        out.push_back(*s);
    } else if (const double* r = item.asReal()) {
      out.push_back(base::cformat("%0.3f", *r));
    } else if (const std::int64_t* i = item.asInt()) {
      out.push_back(base::cformat("%lld", static_cast<long long>(*i)));
    } else if (const geom::Point3d* p = item.asPoint()) {
      out.push_back(base::cformat("%0.3f, %0.3f, %0.3f", p->x, p->y, p->z));
    }
  }
  return out;
}

std::optional<DataList> GetXrecord(std::string_view dictionary, std::string_view key) {
  // std::as_const selects the const overload of namedObjects for this read-only lookup.
  const cad::Dictionary* dict = std::as_const(currentDrawing()).namedObjects().dictionary(dictionary);
  if (!dict) return std::nullopt;
  const cad::Xrecord* x = dict->xrecord(key);
  if (!x) return std::nullopt;
  return x->data;
}

bool SetXrecord(std::string_view dictionary, std::string_view key, DataList data) {
  cad::Drawing& d = currentDrawing();
  // Whether the dictionary existed must be known before addDictionary runs, because that call
  // returns the existing or new dictionary alike; only a newly made one gets a handle.
  const bool fresh = !d.namedObjects().contains(dictionary);
  cad::Dictionary* dict = d.namedObjects().addDictionary(dictionary);
  if (!dict) return false;
  if (fresh) dict->handle = d.newHandle();
  const bool freshKey = !dict->contains(key);
  cad::Xrecord* x = dict->setXrecord(key, std::move(data));
  if (!x) return false;
  // A replaced xrecord keeps its handle. A new key, or an xrecord still without a handle, gets a
  // fresh one.
  if (freshKey || x->handle == cad::kNoHandle) x->handle = d.newHandle();
  return true;
}

bool EraseXrecord(std::string_view dictionary, std::string_view key) {
  cad::Dictionary* dict = currentDrawing().namedObjects().dictionary(dictionary);
  // Unlike EraseDictionaryEntry, this erases only when the key holds an xrecord. A nested
  // dictionary under the key therefore stays, and false comes back.
  return dict && dict->xrecord(key) && dict->erase(key);
}

NamedEntry NamedObjectEntry(std::string_view name) {
  cad::Dictionary& nod = currentDrawing().namedObjects();
  if (nod.dictionary(name)) return NamedEntry::Dictionary;
  return nod.contains(name) ? NamedEntry::Other : NamedEntry::None;
}

bool EraseDictionaryEntry(std::string_view dictionary, std::string_view key) {
  cad::Dictionary* dict = currentDrawing().namedObjects().dictionary(dictionary);
  return dict && dict->erase(key);
}

bool GroupExists(std::string_view name) { return currentDrawing().groups().contains(name); }

std::vector<ObjectId> GroupMembers(std::string_view name) {
  const cad::Group* g = currentDrawing().groups().find(name);
  // The member list is returned by value; an unknown group gives an empty list.
  return g ? g->entities : std::vector<ObjectId>{};
}

bool EraseGroup(std::string_view name) { return currentDrawing().groups().erase(name); }

}  // namespace host
