// What the stress engine needs of its surroundings: a progress window with a
// cancel button, message boxes and console lines. The engine is pure
// computation; the terminal, the interactive host and the tests each supply
// their own EngineFeedback.
#pragma once

#include <string>
#include <string_view>

namespace model {

class EngineFeedback {
 public:
  virtual ~EngineFeedback() = default;
  // The progress window: created with a caption and a cancel button,
  // destroyed at the end of a run (also on failure).
  virtual void create(std::string_view caption) {}
  virtual void destroy() {}
  virtual void setCaption(std::string_view caption) {}
  virtual void setText(std::string_view text) {}
  virtual void setRange(int lower, int upper) {}
  virtual void setPos(int position) {}
  // Lets the user interface handle pending events (the only way a cancel
  // button is seen in a single-threaded host).
  virtual void pump() {}
  // True once the user asked to cancel. Called from the engine's thread only.
  virtual bool cancelled() { return false; }
  // A message box (the engine's error messages, as given, with their "\n").
  virtual void message(std::string_view text) {}
  // Lines for the console (diagnostics the engine prints while it goes on).
  virtual void console(std::string_view text) {}
};

// Forwards everything to another feedback and keeps the first message
// shown: the failure a run answers with.
class FirstMessageLog final : public EngineFeedback {
 public:
  EngineFeedback* to = nullptr;  // REQUIRES: set before use
  std::string first;
  void create(std::string_view c) override { to->create(c); }
  void destroy() override { to->destroy(); }
  void setCaption(std::string_view c) override { to->setCaption(c); }
  void setText(std::string_view t) override { to->setText(t); }
  void setRange(int lo, int hi) override { to->setRange(lo, hi); }
  void setPos(int p) override { to->setPos(p); }
  void pump() override { to->pump(); }
  bool cancelled() override { return to->cancelled(); }
  void message(std::string_view t) override {
    if (first.empty()) first = t;
    to->message(t);
  }
  void console(std::string_view t) override { to->console(t); }
};

}  // namespace model
