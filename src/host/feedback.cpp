/*
 * Routes every progress, message and print call from the system's logic to one Feedback object per
 * thread: the free functions at the end ask feedback(), which answers the object a ScopedFeedback
 * installed or else the session's channel feedback. ChannelFeedback turns each call into a request
 * on io::current() and keeps the one piece of state the channel needs repeated, the progress view,
 * so every update resends the whole meter. ScopedFeedback objects nest, since each keeps the
 * pointer it replaced.
 */
#include "host/feedback.h"

#include <cstdarg>
#include <cstdio>

#include "base/format.h"
#include "host/session.h"
#include "io/channel.h"

namespace host {

namespace {

// Speaks through the current interaction channel.
class ChannelFeedback final : public Feedback {
 public:
  int messageBox(std::string_view text, Buttons buttons, Icon icon) override {
    io::MessageBoxRequest r;
    r.text = std::string(text);
    r.buttons = buttons;
    r.icon = icon;
    return io::current().messageBox(r);
  }
  void print(std::string_view text) override { io::current().print(text); }
  void progressStart(std::string_view label, int lower, int upper) override {
    // Starting again resets the view, so a caption or range from an earlier meter cannot leak into
    // this one.
    view_ = io::ProgressView{};
    view_.active = true;
    view_.caption = std::string(label);
    view_.lower = lower;
    view_.upper = upper;
    view_.position = lower;
    io::current().progress(view_);
  }
  void progressPosition(int position) override {
    // Calls before progressStart do nothing, and an unchanged position sends nothing to the
    // channel.
    if (!view_.active || position == view_.position) return;
    view_.position = position;
    io::current().progress(view_);
  }
  void progressRestore() override {
    if (!view_.active) return;
    // The default view is inactive, and sending it clears the meter on the channel.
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

// The Feedback installed on this thread, if any.
thread_local Feedback* t_installed = nullptr;

}  // namespace

std::unique_ptr<Feedback> makeChannelFeedback() { return std::make_unique<ChannelFeedback>(); }

// Falls back to the session's object when nothing is installed, so the answer is never null.
Feedback& feedback() { return t_installed ? *t_installed : currentSession().channelFeedback(); }

// Nested scopes restore in reverse: installing B over A, then destroying B's scope, puts A back.
ScopedFeedback::ScopedFeedback(Feedback& f) : previous_(t_installed) { t_installed = &f; }
ScopedFeedback::~ScopedFeedback() { t_installed = previous_; }

int messageBox(std::string_view text, Buttons buttons, Icon icon) { return feedback().messageBox(text, buttons, icon); }
void print(std::string_view text) { feedback().print(text); }
void printf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The arguments are formatted once into a string, so the Feedback sees only finished text.
  std::string s = base::vcformat(fmt, args);
  va_end(args);
  feedback().print(s);
}
void progressStart(std::string_view label, int lower, int upper) { feedback().progressStart(label, lower, upper); }
void progressPosition(int position) { feedback().progressPosition(position); }
void progressRestore() { feedback().progressRestore(); }
bool userBreak() { return feedback().userBreak(); }
void drawTempVectors(const geom::PointList& points, int colour, bool closed) {
  feedback().drawTempVectors(points, colour, closed);
}

}  // namespace host
