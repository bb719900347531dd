// ConsoleChannel: a person at a terminal. Prompts and message boxes on the
// command line, dialogs as text forms that take the same directives as a
// script, a progress bar on long work, and Ctrl-C as the break key in long
// loops and as Esc at a prompt. Wrong answers are complained about and asked
// again; end of input (Ctrl-D) cancels what is open.
#pragma once

#include <cstdio>

#include "io/text_channel.h"

namespace io {

class ConsoleChannel : public TextChannel {
 public:
  // Installs the Ctrl-C handler for the channel's lifetime.
  explicit ConsoleChannel(FILE* in = stdin, FILE* out = stdout);
  ~ConsoleChannel() override;
  ConsoleChannel(const ConsoleChannel&) = delete;
  ConsoleChannel& operator=(const ConsoleChannel&) = delete;

  bool breakRequested() override;
  void progress(const ProgressView& view) override;

 protected:
  std::optional<std::string> readLine() override;
  void write(std::string_view text) override;
  // Input that does not come from a terminal (a pipe, a file) is not shown
  // as it is typed: it is written after the prompt, as a script's is.
  void echo(std::string_view line) override;
  bool mayRetry(int, const std::string&, const std::string&, const std::string&) override { return true; }
  bool mayRetryDirective(const std::string&, const std::string&, const std::string&) override { return true; }
  void endedAt(const std::string&) override {}
  bool showForms() const override { return true; }
  bool dialogCommand(const std::string& line, const DialogView& view) override;

 private:
  void clearBar();

  FILE* in_;
  FILE* out_;
  bool tty_;
  bool echoInput_;
  bool barShown_ = false;
  int barPercent_ = -1;
  bool atLineStart_ = true;
};

}  // namespace io
