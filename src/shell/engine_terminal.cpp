/*
 * Connects the stress engines' feedback to a terminal: captions and texts become trimmed lines on
 * stderr with the tag in front, and SIGINT sets a flag that cancelled() reads. The constructor
 * clears that flag, installs the handler and keeps the previous handler, which the destructor puts
 * back, so Ctrl-C cancels only while the object lives. engineThreadsWanted picks the thread count
 * from the option or the environment.
 */
#include "shell/engine_terminal.h"

#include <cstdio>
#include <cstdlib>

#include "base/text.h"

namespace shell {

namespace {

// Written from the signal handler, hence volatile sig_atomic_t; one flag serves every
// TerminalEngineFeedback.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void onInterrupt(int) { gInterrupted = 1; }

// Empty or whitespace-only text prints nothing; other text is trimmed and printed after the tag
// and a colon.
void line(const std::string& tag, std::string_view text) {
  const std::string_view t = base::trim(text);
  if (t.empty()) return;
  std::fprintf(stderr, "%s: %.*s\n", tag.c_str(), static_cast<int>(t.size()), t.data());
}

}  // namespace

TerminalEngineFeedback::TerminalEngineFeedback(std::string tag) : tag_(std::move(tag)) {
  // Cleared so that a Ctrl-C from an earlier run does not cancel this one at once.
  gInterrupted = 0;
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &previous_);
}

TerminalEngineFeedback::~TerminalEngineFeedback() { sigaction(SIGINT, &previous_, nullptr); }

void TerminalEngineFeedback::create(std::string_view caption) { line(tag_, caption); }
void TerminalEngineFeedback::setCaption(std::string_view) {}
void TerminalEngineFeedback::setText(std::string_view text) { line(tag_, text); }
bool TerminalEngineFeedback::cancelled() { return gInterrupted != 0; }
void TerminalEngineFeedback::message(std::string_view text) {
  const std::string_view t = base::trim(text);
  if (!t.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(t.size()), t.data());
}
// Console text comes with its own line breaks, leading or trailing; each
// becomes one line here.
void TerminalEngineFeedback::console(std::string_view text) { line(tag_, text); }

// A positive option wins; otherwise an unset variable, or one whose leading number is zero or
// negative, gives 0.
int engineThreadsWanted(int option) {
  if (option > 0) return option;
  const char* env = std::getenv("VESTREL_THREADS");
  const int n = env ? base::leadingInt(env) : 0;
  return n > 0 ? n : 0;
}

}  // namespace shell
