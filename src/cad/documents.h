// Documents: the drawings open in a session, one of them current.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cad/drawing.h"

namespace cad {

class Documents {
 public:
  using CloseListener = std::function<void(Drawing&)>;

  // Takes the drawing, makes it current and answers it.
  Drawing& open(std::unique_ptr<Drawing> drawing);
  // Opens a new empty drawing (made current).
  Drawing& openNew() { return open(std::make_unique<Drawing>()); }

  // The current drawing; nullptr when none is open.
  Drawing* current() { return current_; }
  const Drawing* current() const { return current_; }
  // Makes an open drawing current; false when it is not one of ours.
  bool setCurrent(const Drawing* drawing);

  // Closes the drawing: every close listener hears it first. The most
  // recently opened remaining drawing becomes current when the current one
  // closes. False when it is not one of ours.
  bool close(const Drawing* drawing);
  // Called with each drawing about to close (registration order).
  void addCloseListener(CloseListener listener) { listeners_.push_back(std::move(listener)); }

  size_t size() const { return drawings_.size(); }
  Drawing& at(size_t i) { return *drawings_.at(i); }
  const Drawing& at(size_t i) const { return *drawings_.at(i); }

 private:
  std::vector<std::unique_ptr<Drawing>> drawings_;
  Drawing* current_ = nullptr;
  std::vector<CloseListener> listeners_;
};

}  // namespace cad
