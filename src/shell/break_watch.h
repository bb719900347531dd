// BreakWatch: stands between one command and the channel, passing every
// request on, and notes whether the command was cancelled half way: the
// person pressed the break key (Ctrl-C, a progress window's Cancel) and the
// command then ended without asking anything more. A command that goes on
// after a break (a dialog whose build was stopped and then built again) is
// not cancelled.
#pragma once

#include "io/channel.h"

namespace shell {

class BreakWatch : public io::Channel {
 public:
  explicit BreakWatch(io::Channel& inner) : inner_(inner) {}

  // A break was answered and nothing was asked after it.
  bool cancelled() const { return pending_; }

  std::optional<std::string> command(std::string_view prompt) override {
    pending_ = false;
    return inner_.command(prompt);
  }
  io::PromptReply prompt(const io::PromptRequest& request) override {
    pending_ = false;
    return inner_.prompt(request);
  }
  void print(std::string_view text) override { inner_.print(text); }
  // A message box after a break usually says the work was stopped: it does
  // not count as going on.
  int messageBox(const io::MessageBoxRequest& request) override { return inner_.messageBox(request); }
  std::optional<std::string> fileDialog(const io::FileRequest& request) override {
    pending_ = false;
    return inner_.fileDialog(request);
  }
  std::optional<int> colourDialog(const io::ColourRequest& request) override {
    pending_ = false;
    return inner_.colourDialog(request);
  }
  io::DialogEvent dialogEvent(const io::DialogView& view) override {
    pending_ = false;
    return inner_.dialogEvent(view);
  }
  void dialogClosed(int dialogId, bool ok) override { inner_.dialogClosed(dialogId, ok); }
  void progress(const io::ProgressView& view) override { inner_.progress(view); }
  bool breakRequested() override {
    const bool b = inner_.breakRequested();
    if (b) pending_ = true;
    return b;
  }
  void drawVectors(const io::TempVectors& vectors) override { inner_.drawVectors(vectors); }
  void redraw() override { inner_.redraw(); }
  void highlight(const std::vector<std::string>& handles, bool on) override { inner_.highlight(handles, on); }
  void refresh() override { inner_.refresh(); }

 private:
  io::Channel& inner_;
  bool pending_ = false;
};

}  // namespace shell
