// The drawing's undo journal: what each step replaced, kept so that the
// step can be swapped back (undo) and forth (redo).
#include <algorithm>
#include <utility>

#include "cad/drawing.h"
#include "cad/drawing_undo.h"
#include "cad/geometry.h"
#include "cad/spatial_index.h"

namespace cad {

void Drawing::beginUndoStep(std::string name) {
  // Only the outermost begin opens a step; nested begins just count, so their changes land in the
  // outer step.
  if (recording_++ > 0) return;
  // The journal is made on first use and dropped again by clearUndo.
  if (!undo_) undo_ = std::make_unique<UndoJournal>();
  auto step = std::make_unique<UndoStep>();
  step->name = std::move(name);
  // Slots at or past `base` are new in this step; they are not copied when changed, because undo
  // simply cuts them off.
  step->base = slots_.size();
  // nextHandle and currentLayer are saved up front because they change without any touch();
  // endUndoStep compares them to notice such a change.
  step->nextHandle = nextHandle_;
  step->currentLayer = currentLayer_;
  undo_->open = std::move(step);
}

bool Drawing::endUndoStep() {
  if (recording_ == 0) return false;
  // An inner end answers false even when changes were made; only the outermost end decides whether
  // the step is kept.
  if (--recording_ > 0) return false;
  std::unique_ptr<UndoStep> step = std::move(undo_->open);
  const bool touchedPart = std::any_of(std::begin(step->touched), std::end(step->touched), [](bool t) { return t; });
  // A step counts as changed when it copied a slot, grew slots_, copied a part, recorded an
  // external, handed out handles or switched layers; handing out a part for change counts even if
  // nothing in it was altered.
  const bool changed = !step->slots.empty() || slots_.size() != step->base || touchedPart ||
                       !step->externals.empty() || nextHandle_ != step->nextHandle ||
                       currentLayer_ != step->currentLayer;
  if (!changed) return false;
  // slotSeen is needed only while recording, so it is emptied before the step is stored.
  step->slotSeen = {};
  undo_->done.push_back(std::move(step));
  // Keeping a new step discards the redo stack.
  undo_->undone.clear();
  return true;
}

void Drawing::cancelUndoStep() {
  if (recording_ == 0) return;
  // Nesting is dropped at once: a cancel at any depth abandons the whole outer step.
  recording_ = 0;
  std::unique_ptr<UndoStep> step = std::move(undo_->open);
  // Applying the step swaps the recorded before-state in, which puts the drawing back; the step,
  // now holding the abandoned state, is then freed.
  applyStep(*step);
}

std::optional<std::string> Drawing::undoStep() {
  // Refused while a step is open, since applying a stored step would tangle with the open step's
  // records.
  if (recording_ > 0 || !undo_ || undo_->done.empty()) return std::nullopt;
  std::unique_ptr<UndoStep> step = std::move(undo_->done.back());
  undo_->done.pop_back();
  // applyStep swaps, so afterwards the step holds the state the undo removed, ready for redo.
  applyStep(*step);
  std::string name = step->name;
  undo_->undone.push_back(std::move(step));
  return name;
}

std::optional<std::string> Drawing::redoStep() {
  if (recording_ > 0 || !undo_ || undo_->undone.empty()) return std::nullopt;
  std::unique_ptr<UndoStep> step = std::move(undo_->undone.back());
  undo_->undone.pop_back();
  applyStep(*step);
  std::string name = step->name;
  undo_->done.push_back(std::move(step));
  return name;
}

size_t Drawing::undoDepth() const { return undo_ ? undo_->done.size() : 0; }
size_t Drawing::redoDepth() const { return undo_ ? undo_->undone.size() : 0; }

void Drawing::clearUndo() {
  recording_ = 0;
  undo_.reset();
}

void Drawing::recordUndoExternal(const void* key, const std::function<std::function<void()>()>& make) {
  if (recording_ == 0) return;
  auto& externals = undo_->open->externals;
  for (const auto& e : externals)
    if (e.first == key) return;
  externals.emplace_back(key, make());
}

void Drawing::touchSlot(size_t slot) {
  UndoStep& step = *undo_->open;
  // Slots added in this step are skipped, and each older slot is copied only once, at its first
  // change.
  if (slot >= step.base || !step.slotSeen.insert(slot).second) return;
  const Entity* e = slots_[slot].entity.get();
  // A null copy records a slot that was already erased when first touched.
  step.slots.emplace_back(slot, e ? std::make_unique<Entity>(*e) : nullptr);
}

void Drawing::touchPart(Part part) {
  UndoStep& step = *undo_->open;
  // The first touch of a part copies it whole; later touches in the same step cost nothing.
  bool& touched = step.touched[static_cast<int>(part)];
  if (touched) return;
  touched = true;
  switch (part) {
    case Part::Header: step.header = header_; break;
    case Part::Layers: step.layers = layers_.clone(); break;
    case Part::Linetypes: step.linetypes = linetypes_.clone(); break;
    case Part::TextStyles: step.textStyles = textStyles_.clone(); break;
    case Part::MlineStyles: step.mlineStyles = mlineStyles_.clone(); break;
    case Part::RegApps: step.regApps = regApps_.clone(); break;
    case Part::Blocks: step.blocks = blocks_.clone(); break;
    case Part::Groups: step.groups = groups_.clone(); break;
    case Part::NamedObjects: step.namedObjects = namedObjects_.clone(); break;
    case Part::Foreign: step.foreign = foreign_; break;
    case Part::Vars: step.vars = vars_; break;
    case Part::Count: break;
  }
}

void Drawing::applyStep(UndoStep& step) {
  // Takes the entity out of a slot (its handle, count and index entry go).
  auto takeOut = [this](size_t slot) {
    std::unique_ptr<Entity> e = std::move(slots_[slot].entity);
    if (index_) index_->remove(slot);
    if (e) {
      auto it = slotOf_.find(e->handle);
      // The handle map entry is removed only when it still points at this slot, so a handle now
      // owned by another slot keeps its entry.
      if (it != slotOf_.end() && it->second == slot) slotOf_.erase(it);
      --live_;
    }
    return e;
  };
  auto putIn = [this](size_t slot, std::unique_ptr<Entity> e) {
    if (e) {
      // The spatial index is not rebuilt here; the slot is only marked dirty.
      slotOf_[e->handle] = slot;
      ++live_;
      if (index_) index_->markDirty(slot);
    }
    slots_[slot].entity = std::move(e);
  };

  // Slots added by the step (or put back by an undo, for a redo).
  std::vector<std::unique_ptr<Entity>> cut;
  // Cutting off the slots past base and putting back the stored tail swaps the step's added
  // entities: an undo moves them into tail, and a redo restores them at the same positions.
  if (slots_.size() > step.base) {
    cut.reserve(slots_.size() - step.base);
    for (size_t k = step.base; k < slots_.size(); ++k) cut.push_back(takeOut(k));
    slots_.resize(step.base);
  }
  for (auto& e : step.tail) {
    slots_.push_back({});
    putIn(slots_.size() - 1, std::move(e));
  }
  step.tail = std::move(cut);

  // Each recorded slot trades its content with the live one, so the same exchange serves undo and
  // redo.
  for (auto& [slot, before] : step.slots) {
    std::unique_ptr<Entity> now = takeOut(slot);
    putIn(slot, std::move(before));
    before = std::move(now);
  }

  std::swap(nextHandle_, step.nextHandle);
  std::swap(currentLayer_, step.currentLayer);
  auto touched = [&](Part p) { return step.touched[static_cast<int>(p)]; };
  if (touched(Part::Header)) std::swap(header_, step.header);
  if (touched(Part::Layers)) std::swap(layers_, step.layers);
  if (touched(Part::Linetypes)) std::swap(linetypes_, step.linetypes);
  if (touched(Part::TextStyles)) std::swap(textStyles_, step.textStyles);
  if (touched(Part::MlineStyles)) std::swap(mlineStyles_, step.mlineStyles);
  if (touched(Part::RegApps)) std::swap(regApps_, step.regApps);
  if (touched(Part::Blocks)) std::swap(blocks_, step.blocks);
  if (touched(Part::Groups)) std::swap(groups_, step.groups);
  if (touched(Part::NamedObjects)) std::swap(namedObjects_, step.namedObjects);
  if (touched(Part::Foreign)) std::swap(foreign_, step.foreign);
  if (touched(Part::Vars)) std::swap(vars_, step.vars);
  // Externals are swapped back in the reverse of the order they were recorded.
  for (auto it = step.externals.rbegin(); it != step.externals.rend(); ++it) it->second();
  // A layer that an undone step made current may be gone again.
  if (!layers_.find(currentLayer_)) currentLayer_ = "0";
}

}  // namespace cad
