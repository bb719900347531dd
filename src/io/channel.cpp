#include "io/channel.h"

#include <cstdio>

namespace io {

namespace {

// Serves batch tools run without a person: text goes to stderr, nothing can
// be asked.
class StderrChannel final : public Channel {
 public:
  std::optional<std::string> command(std::string_view) override { return std::nullopt; }
  PromptReply prompt(const PromptRequest& request) override {
    print(request.text);
    print("*Cancel*\n");
    return PromptReply{};
  }
  void print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }
  int messageBox(const MessageBoxRequest& request) override {
    std::fprintf(stderr, "%s\n", request.text.c_str());
    return buttonChoices(request.buttons).front().code;
  }
  std::optional<std::string> fileDialog(const FileRequest&) override { return std::nullopt; }
  std::optional<int> colourDialog(const ColourRequest&) override { return std::nullopt; }
  DialogEvent dialogEvent(const DialogView&) override { return DialogEvent{DialogEvent::Kind::Abandon}; }
  void progress(const ProgressView&) override {}
  bool breakRequested() override { return false; }
};

// Holds no state, so every thread may share it.
StderrChannel stderrChannel;

// The channel installed on this thread; each thread (a console, a worker
// serving a browser, a test) talks to its own person.
thread_local Channel* t_current = nullptr;

}  // namespace

Channel& current() { return t_current ? *t_current : stderrChannel; }

ScopedChannel::ScopedChannel(Channel& channel) : previous_(t_current) { t_current = &channel; }
ScopedChannel::~ScopedChannel() { t_current = previous_; }

}  // namespace io
