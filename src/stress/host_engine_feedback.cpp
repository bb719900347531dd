/*
 * Connects the engine's progress and cancel callbacks to a host progress window. create() opens
 * the window and sets open_; destroy() hides it. While the window is not open, the window calls do
 * nothing. Once cancellation is seen it stays set.
 */
#include "stress/host_engine_feedback.h"

#include "host/feedback.h"

namespace stress {

void HostEngineFeedback::create(std::string_view caption) {
  window_.Create(nullptr, caption);
  window_.SetPrefix("");
  window_.SetRange(0, 100);
  open_ = true;
}

void HostEngineFeedback::destroy() {
  if (!open_) return;
  window_.Hide();
  open_ = false;
}

void HostEngineFeedback::setCaption(std::string_view caption) {
  if (!open_) return;
  // The window keeps the run's caption; the part of the run under way goes
  // before the percentage ("Ferrok in Progress ... [SOR Iterating 40%]").
  window_.SetPrefix(caption.empty() ? std::string() : std::string(caption) + " ");
  // The position is set again to its current value after the prefix changes.
  window_.SetPos(window_.position());
}

void HostEngineFeedback::setText(std::string_view text) {
  if (open_) window_.SetText(text);
}

void HostEngineFeedback::setRange(int lower, int upper) {
  if (open_) window_.SetRange(lower, upper);
}

void HostEngineFeedback::setPos(int position) {
  if (open_) window_.SetPos(position);
  // onProgress is called even when no window is open.
  if (onProgress) onProgress(position);
}

void HostEngineFeedback::pump() {
  if (window_.PeekAndPump()) cancelled_ = true;
}

bool HostEngineFeedback::cancelled() {
  // Events are pumped only until a cancel is seen; after that, the stored answer is returned
  // without pumping.
  if (!cancelled_) pump();
  return cancelled_;
}

void HostEngineFeedback::message(std::string_view text) { host::messageBox(text); }

void HostEngineFeedback::console(std::string_view text) { host::print(text); }

}  // namespace stress
