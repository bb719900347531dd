// ConsoleChannel: a person at a terminal. Prompts and message boxes on the
// command line, dialogs as text forms that take the same directives as a
// script, a progress bar on long work, and Ctrl-C as the break key in long
// loops and as Esc at a prompt. Wrong answers are complained about and asked
// again; end of input (Ctrl-D) cancels what is open.
//
// When both ends are a terminal, lines are read with a line editor: arrow
// keys, history kept across sessions, Tab completing command names at
// "Command: ", layer names at layer prompts, file names in file dialogs and
// a prompt's keywords; Ctrl-C and Esc cancel the prompt. Other input (a
// pipe, a file) is read line by line as it comes.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "io/line_editor.h"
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
  std::optional<std::string> command(std::string_view prompt) override;
  PromptReply prompt(const PromptRequest& request) override;
  std::optional<std::string> fileDialog(const FileRequest& request) override;

  // A person types at a terminal (lines are edited, Ctrl-D is a key).
  bool interactive() const { return editor_ != nullptr; }
  // What Tab offers at "Command: " and at prompts for layer names (the
  // front-end knows them; the channel only shows them).
  void setCommandNames(std::function<std::vector<std::string>()> names) { commandNames_ = std::move(names); }
  void setLayerNames(std::function<std::vector<std::string>()> names) { layerNames_ = std::move(names); }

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
  bool enterPressesDefault() const override { return editor_ != nullptr; }
  bool dialogCommand(const std::string& line, const DialogView& view) override;

 private:
  void clearBar();
  void flushTail();
  LineEditor::Completion complete(const std::string& before) const;

  enum class Asking { Other, Command, Prompt, File };

  FILE* in_;
  FILE* out_;
  bool tty_;
  bool echoInput_;
  bool barShown_ = false;
  int barPercent_ = -1;
  bool atLineStart_ = true;
  std::unique_ptr<LineEditor> editor_;
  std::string lineTail_;  // what was written after the last line end (the prompt)
  Asking asking_ = Asking::Other;
  const PromptRequest* promptAsked_ = nullptr;
  const FileRequest* fileAsked_ = nullptr;
  std::function<std::vector<std::string>()> commandNames_, layerNames_;
};

}  // namespace io
