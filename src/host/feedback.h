// How the system's logic speaks to the user outside its dialogs' own
// controls: message boxes, text printed on the command line, the status-bar
// progress meter and the break key.
//
// The logic calls the free functions below. They forward to the Feedback
// installed for the running session (tests install a recording one). When
// nothing is installed, they talk through the current interaction channel
// (io::current()): the shell's console or script, or, in batch tools, a plain
// channel that prints to stderr and answers every message box with its first
// button.
#pragma once

#include <string>
#include <string_view>

#include "geom/point.h"

namespace host {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };

// The codes a message box answers (the host's IDOK, IDCANCEL, IDYES, IDNO).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class Feedback {
 public:
  virtual ~Feedback() = default;
  // Shows a modal message box; answers the code of the button pressed
  // (kIdCancel when closed without a choice).
  virtual int messageBox(std::string_view text, Buttons buttons, Icon icon) = 0;
  // Appends text to the command line, as given (a leading "\n" starts a line).
  virtual void print(std::string_view text) = 0;
  // The status-bar progress meter: start with a label and range, move, restore.
  virtual void progressStart(std::string_view label, int lower, int upper) = 0;
  virtual void progressPosition(int position) = 0;
  virtual void progressRestore() = 0;
  // True once the user has pressed the break key since the last call.
  virtual bool userBreak() = 0;
  // Temporary vectors on screen (world coordinates, host colour index),
  // joined last-to-first when closed; gone at the next redraw. Default: none.
  virtual void drawTempVectors(const geom::PointList& points, int colour, bool closed) {}
};

// The Feedback of the running session (never null).
Feedback& feedback();

// Installs `f` for the lifetime of this object, then puts back what was there.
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
