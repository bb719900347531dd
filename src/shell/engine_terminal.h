// The stress engines' feedback on a terminal: progress lines on stderr,
// messages on stderr, Ctrl-C as the cancel button.
#pragma once

#include <csignal>
#include <string>

#include "model/engine_feedback.h"

namespace shell {

class TerminalEngineFeedback final : public model::EngineFeedback {
 public:
  // `tag` starts every progress line ("ferrok", "topo").
  explicit TerminalEngineFeedback(std::string tag);
  ~TerminalEngineFeedback() override;
  TerminalEngineFeedback(const TerminalEngineFeedback&) = delete;
  TerminalEngineFeedback& operator=(const TerminalEngineFeedback&) = delete;

  void create(std::string_view caption) override;
  void setCaption(std::string_view caption) override;
  void setText(std::string_view text) override;
  // True once Ctrl-C was pressed while this object is alive.
  bool cancelled() override;
  void message(std::string_view text) override;
  void console(std::string_view text) override;

 private:
  std::string tag_;
  struct sigaction previous_ {};
};

// The engine's thread count from `--threads` (`option`, 0 when not given)
// or else the environment's VESTREL_THREADS; 0 (the machine's cores) when
// neither gives a positive count.
int engineThreadsWanted(int option);

}  // namespace shell
