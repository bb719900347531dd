// Drawing: one open drawing — its tables, system variables, named objects
// and model-space entities.
//
// Entities are kept in drawing order (the order added). Every entity has a
// stable handle; find() reads one, edit() hands it out for change. Queries
// by area go through a spatial index that follows add(), edit() and
// erase(). The drawing checks no layer locks: the host refuses to change
// entities on locked layers (isWritable) as the Parts expect.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad/curve.h"
#include "cad/dictionary.h"
#include "cad/entity.h"
#include "cad/foreign.h"
#include "cad/sysvars.h"
#include "cad/tables.h"

namespace cad {

class SpatialIndex;

// File header values kept as read (and written back where they apply).
struct DrawingHeader {
  std::string version = "AC1015";  // $ACADVER of the file read
  int insUnits = 0;                // $INSUNITS
  std::optional<Point3d> extMin, extMax;  // $EXTMIN/$EXTMAX as read
};

class Drawing {
 public:
  // A new drawing: layer "0" (colour 7) current; linetypes ByBlock, ByLayer,
  // Continuous; text style and multiline style "Standard"; application
  // "ACAD"; the host's system variables.
  Drawing();
  ~Drawing();
  Drawing(Drawing&&) noexcept;
  Drawing& operator=(Drawing&&) noexcept;

  // The file the drawing was read from or saved to ("" for a new one).
  const std::string& path() const { return path_; }
  // Sets the path, and DWGPREFIX (its folder with a trailing '/') and
  // DWGNAME (its file name).
  void setPath(std::string path);
  DrawingHeader& header() {
    touch(Part::Header);
    return header_;
  }
  const DrawingHeader& header() const { return header_; }

  LayerTable& layers() {
    touch(Part::Layers);
    return layers_;
  }
  const LayerTable& layers() const { return layers_; }
  LinetypeTable& linetypes() {
    touch(Part::Linetypes);
    return linetypes_;
  }
  const LinetypeTable& linetypes() const { return linetypes_; }
  TextStyleTable& textStyles() {
    touch(Part::TextStyles);
    return textStyles_;
  }
  const TextStyleTable& textStyles() const { return textStyles_; }
  MlineStyleTable& mlineStyles() {
    touch(Part::MlineStyles);
    return mlineStyles_;
  }
  const MlineStyleTable& mlineStyles() const { return mlineStyles_; }
  RegAppTable& regApps() {
    touch(Part::RegApps);
    return regApps_;
  }
  const RegAppTable& regApps() const { return regApps_; }
  BlockTable& blocks() {
    touch(Part::Blocks);
    return blocks_;
  }
  const BlockTable& blocks() const { return blocks_; }
  GroupTable& groups() {
    touch(Part::Groups);
    return groups_;
  }
  const GroupTable& groups() const { return groups_; }
  // The named-object dictionary (user dictionaries and xrecords).
  Dictionary& namedObjects() {
    touch(Part::NamedObjects);
    return namedObjects_;
  }
  const Dictionary& namedObjects() const { return namedObjects_; }
  // What a file read held that the drawing does not model; written back on
  // save.
  ForeignData& foreign() {
    touch(Part::Foreign);
    return foreign_;
  }
  const ForeignData& foreign() const { return foreign_; }

  // The layer new entities go on (CLAYER).
  const std::string& currentLayer() const { return currentLayer_; }
  // Makes an existing, thawed layer current; false (no change) otherwise.
  bool setCurrentLayer(std::string_view name);
  // Adds a layer record with a fresh handle; nullptr when the name is taken
  // or not a valid layer name (empty, or holding <>/\":;?*|,=`).
  Layer* addLayer(std::string_view name, int colour = 7);
  // True when `name` can name a layer, block or group.
  static bool validName(std::string_view name);

  // System variables; CLAYER reads and sets the current layer.
  SysVars& vars() {
    touch(Part::Vars);
    return vars_;
  }
  const SysVars& vars() const { return vars_; }
  std::optional<SysValue> getVar(std::string_view name) const;
  bool setVar(std::string_view name, SysValue value, bool force = false);

  // Adds an entity to model space and answers its handle. An entity with a
  // handle not yet used in this drawing keeps it; otherwise it gets a fresh
  // one. A missing layer is created (colour 7); an empty layer name means
  // the current layer.
  Handle add(Entity e);
  // The entity, or nullptr when the handle names no entity (or an erased one).
  const Entity* find(Handle h) const;
  // The entity for change. REQUIRES: call edit() again after changing the
  // entity through a pointer kept from an earlier call.
  Entity* edit(Handle h);
  // Removes the entity from model space and from every group; false when
  // the handle names no entity.
  bool erase(Handle h);
  // True when the entity exists and its layer is not locked.
  bool isWritable(Handle h) const;
  // The layer record of an entity (nullptr when missing).
  const Layer* layerOf(const Entity& e) const { return layers_.find(e.layer); }
  // The colour an entity shows: its own, or its layer's when by layer.
  int effectiveColour(const Entity& e) const;

  size_t entityCount() const { return live_; }
  // Handles of all entities in drawing order.
  std::vector<Handle> handles() const;
  // The most recently added entity still in the drawing (kNoHandle if none).
  Handle lastEntity() const;
  // Calls f(const Entity&) for each entity in drawing order.
  void forEach(const std::function<void(const Entity&)>& f) const;

  // Handles of the entities whose extents meet the plan box [lo, hi], in
  // drawing order (spatial index).
  std::vector<Handle> query(geom::Point2d lo, geom::Point2d hi) const;
  // The plan extents of all entities; nothing for an empty drawing.
  std::optional<Box3> extents() const;
  // The position of an entity in drawing order (smaller is older).
  size_t order(Handle h) const;

  // A handle not used in this drawing.
  Handle newHandle() { return nextHandle_++; }
  // Marks `h` as used (a handle read from a file), so newHandle skips it.
  void reserveHandle(Handle h);
  // The first handle newHandle may give ($HANDSEED).
  Handle handleSeed() const { return nextHandle_; }

  // The undo journal. While a step is open the drawing records what each
  // change replaces: entities added, changed (edit) or erased, and a copy of
  // each table, of the variables, the named objects, the header or the
  // foreign data the first time one of them is handed out for change. A step
  // costs in proportion to what it touched, never a copy of the drawing.
  // Undoing a step swaps the recorded state with the live one, so the same
  // step redoes it. REQUIRES: pointers into the drawing taken before an
  // undo or redo are not used after it.
  //
  // Opens a step named `name` (the command). A step opened while one is
  // open joins it (nested calls count).
  void beginUndoStep(std::string name);
  // Closes the open step; a step that recorded nothing is dropped. Answers
  // whether a step was kept. A kept step forgets what was undone before.
  bool endUndoStep();
  // Puts back everything the open step recorded and drops it (a command
  // that failed or was cancelled half way).
  void cancelUndoStep();
  // Undoes the last step; answers its name, nothing when none is left.
  std::optional<std::string> undoStep();
  // Redoes the last undone step; answers its name, nothing when none.
  std::optional<std::string> redoStep();
  size_t undoDepth() const;
  size_t redoDepth() const;
  // True while a step is open.
  bool recordingUndo() const { return recording_ > 0; }
  // Records a change outside the drawing that belongs with it (the
  // per-drawing data of a session): the first time `key` is named in the
  // open step, make() is called and answers a function that swaps the live
  // value with the one kept. Nothing happens when no step is open.
  void recordUndoExternal(const void* key, const std::function<std::function<void()>()>& make);
  // Forgets every step (a drawing just read or made).
  void clearUndo();

 private:
  enum class Part {
    Header, Layers, Linetypes, TextStyles, MlineStyles, RegApps, Blocks, Groups, NamedObjects, Foreign, Vars, Count
  };
  struct UndoStep;
  struct UndoJournal;
  void touch(Part part) {
    if (recording_ > 0) touchPart(part);
  }
  void touchPart(Part part);
  void touchSlot(size_t slot);
  void applyStep(UndoStep& step);

  struct Slot {
    std::unique_ptr<Entity> entity;  // null once erased
  };
  SpatialIndex& index() const;

  std::string path_;
  DrawingHeader header_;
  LayerTable layers_;
  LinetypeTable linetypes_;
  TextStyleTable textStyles_;
  MlineStyleTable mlineStyles_;
  RegAppTable regApps_;
  BlockTable blocks_;
  GroupTable groups_;
  Dictionary namedObjects_;
  ForeignData foreign_;
  std::string currentLayer_ = "0";
  SysVars vars_;

  std::vector<Slot> slots_;
  std::unordered_map<Handle, size_t> slotOf_;
  size_t live_ = 0;
  Handle nextHandle_ = 0x20;
  mutable std::unique_ptr<SpatialIndex> index_;
  std::unique_ptr<UndoJournal> undo_;
  int recording_ = 0;
};

}  // namespace cad
