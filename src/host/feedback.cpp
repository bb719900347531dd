#include "host/feedback.h"

#include <cstdarg>
#include <cstdio>

#include "base/format.h"

namespace host {

namespace {

// Used when no session has installed its own: batch tools without a person.
class StderrFeedback final : public Feedback {
 public:
  int messageBox(std::string_view text, Buttons buttons, Icon) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? kIdYes : kIdOk;
  }
  void print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }
  void progressStart(std::string_view, int, int) override {}
  void progressPosition(int) override {}
  void progressRestore() override {}
  bool userBreak() override { return false; }
};

StderrFeedback g_default;
Feedback* g_current = &g_default;

}  // namespace

Feedback& feedback() { return *g_current; }

ScopedFeedback::ScopedFeedback(Feedback& f) : previous_(g_current) { g_current = &f; }
ScopedFeedback::~ScopedFeedback() { g_current = previous_; }

int messageBox(std::string_view text, Buttons buttons, Icon icon) { return g_current->messageBox(text, buttons, icon); }
void print(std::string_view text) { g_current->print(text); }
void printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = base::vcformat(fmt, args);
  va_end(args);
  g_current->print(s);
}
void progressStart(std::string_view label, int lower, int upper) { g_current->progressStart(label, lower, upper); }
void progressPosition(int position) { g_current->progressPosition(position); }
void progressRestore() { g_current->progressRestore(); }
bool userBreak() { return g_current->userBreak(); }
void drawTempVectors(const geom::PointList& points, int colour, bool closed) {
  g_current->drawTempVectors(points, colour, closed);
}

}  // namespace host
