// The stress engines' progress, cancel and messages in the host: the
// progress window (CProgressWnd, drawn by the channel: a bar on a
// terminal), message boxes, lines at the command line, and the break key
// or the window's Cancel as the cancel button. The engine polls
// cancelled() at its checks, so a cancel stops the run there.
#pragma once

#include <functional>
#include <string>

#include "host/progress_window.h"
#include "model/engine_feedback.h"

namespace stress {

class HostEngineFeedback final : public model::EngineFeedback {
 public:
  HostEngineFeedback() = default;
  ~HostEngineFeedback() override { destroy(); }
  HostEngineFeedback(const HostEngineFeedback&) = delete;
  HostEngineFeedback& operator=(const HostEngineFeedback&) = delete;

  void create(std::string_view caption) override;
  void destroy() override;
  void setCaption(std::string_view caption) override;
  void setText(std::string_view text) override;
  void setRange(int lower, int upper) override;
  void setPos(int position) override;
  void pump() override;
  // True once the break key or the window's Cancel was pressed (or
  // cancel() was called) during this run.
  bool cancelled() override;
  void message(std::string_view text) override;
  void console(std::string_view text) override;

  // Asks the run to stop at the engine's next check.
  void cancel() { cancelled_ = true; }
  // Called with the position each time the engine moves the bar (a test
  // cancels from here, as a person pressing Cancel would).
  std::function<void(int position)> onProgress;

 private:
  host::CProgressWnd window_;
  bool open_ = false;
  bool cancelled_ = false;
};

}  // namespace stress
