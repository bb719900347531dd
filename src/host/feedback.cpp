#include "host/feedback.h"

#include <cstdarg>
#include <cstdio>

#include "base/format.h"
#include "io/channel.h"

namespace host {

namespace {

// Speaks through the current interaction channel.
class ChannelFeedback final : public Feedback {
 public:
  int messageBox(std::string_view text, Buttons buttons, Icon icon) override {
    io::MessageBoxRequest r;
    r.text = std::string(text);
    r.buttons = static_cast<io::Buttons>(buttons);
    r.icon = static_cast<io::Icon>(icon);
    return io::current().messageBox(r);
  }
  void print(std::string_view text) override { io::current().print(text); }
  void progressStart(std::string_view label, int lower, int upper) override {
    view_ = io::ProgressView{};
    view_.active = true;
    view_.caption = std::string(label);
    view_.lower = lower;
    view_.upper = upper;
    view_.position = lower;
    io::current().progress(view_);
  }
  void progressPosition(int position) override {
    if (!view_.active || position == view_.position) return;
    view_.position = position;
    io::current().progress(view_);
  }
  void progressRestore() override {
    if (!view_.active) return;
    view_ = io::ProgressView{};
    io::current().progress(view_);
  }
  bool userBreak() override { return io::current().breakRequested(); }
  void drawTempVectors(const geom::PointList& points, int colour, bool closed) override {
    io::TempVectors v;
    v.points = points;
    v.colour = colour;
    v.closed = closed;
    v.highlighted = true;
    io::current().drawVectors(v);
  }

 private:
  io::ProgressView view_;
};

static_assert(static_cast<int>(Buttons::YesNoCancel) == static_cast<int>(io::Buttons::YesNoCancel));
static_assert(static_cast<int>(Icon::Question) == static_cast<int>(io::Icon::Question));

ChannelFeedback g_default;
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
