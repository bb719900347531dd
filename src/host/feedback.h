// How the system's logic speaks to the user outside its dialogs' own
// controls: message boxes, text printed on the command line, the status-bar
// progress meter and the break key.
//
// The logic calls the free functions below. They forward to the Feedback
// installed on this thread (tests install a recording one). When nothing is
// installed, they talk through the current session's channel feedback, which
// speaks through this thread's interaction channel (io::current()): the
// shell's console or script, or, in batch tools, a plain channel that prints
// to stderr and answers every message box with its first button.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geom/point.h"
#include "io/requests.h"

namespace host {

// The message box's buttons and icon, and the codes a message box or a dialog
// answers (the host's IDOK, IDCANCEL, IDYES, IDNO): the channel's vocabulary.
using io::Buttons;
using io::Icon;
using io::kIdCancel;
using io::kIdNo;
using io::kIdOk;
using io::kIdYes;

class Feedback {
 public:
  virtual ~Feedback() = default;
  // Shows a modal message box; answers the code of the button pressed
  // (kIdCancel when closed without a choice).
  virtual int messageBox(std::string_view text, Buttons buttons, Icon icon) = 0;
  // Appends text to the command line, as given (a leading "\n" starts a line).
  virtual void print(std::string_view text) = 0;
  // The status-bar progress meter: start with a label and range, move,
  // restore. Default: no meter.
  virtual void progressStart(std::string_view label, int lower, int upper) {}
  virtual void progressPosition(int position) {}
  virtual void progressRestore() {}
  // True once the user has pressed the break key since the last call.
  // Default: nobody is there to break off.
  virtual bool userBreak() { return false; }
  // Temporary vectors on screen (world coordinates, host colour index),
  // joined last-to-first when closed; gone at the next redraw. Default: none.
  virtual void drawTempVectors(const geom::PointList& points, int colour, bool closed) {}
};

// The Feedback of this thread (never null).
Feedback& feedback();

// A Feedback that speaks through this thread's interaction channel; each
// session holds one (it keeps the progress meter's state).
std::unique_ptr<Feedback> makeChannelFeedback();

// Installs `f` on this thread for the lifetime of this object, then puts back
// what was there. REQUIRES: destroyed on the thread that made it.
class ScopedFeedback {
 public:
  explicit ScopedFeedback(Feedback& f);
  ~ScopedFeedback();
  ScopedFeedback(const ScopedFeedback&) = delete;
  ScopedFeedback& operator=(const ScopedFeedback&) = delete;

 private:
  Feedback* previous_;
};

// Shorthands for feedback().
int messageBox(std::string_view text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);
void print(std::string_view text);
// printf-style print on the command line.
void printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void progressStart(std::string_view label, int lower, int upper);
void progressPosition(int position);
void progressRestore();
bool userBreak();
void drawTempVectors(const geom::PointList& points, int colour, bool closed);

}  // namespace host
