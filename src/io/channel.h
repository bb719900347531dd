// io::Channel: the one interface that carries every request to a person.
//
// The host asks through a channel and waits for the answer: command-line
// prompts, message boxes, file and colour dialogs, modal dialogs (one event
// at a time), progress, the break key, printed text and temporary graphics.
// Every request and every answer is plain data (see prompt.h, requests.h,
// dialog_view.h), so a script, a terminal or a browser can serve it. A
// channel never calls back into the system's logic.
//
// Channels: ScriptChannel (answers from a script, records a transcript),
// ConsoleChannel (a person at a terminal). Calls come from one thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/dialog_view.h"
#include "io/prompt.h"
#include "io/requests.h"

namespace io {

class Channel {
 public:
  virtual ~Channel() = default;

  // The next command at the "Command: " prompt (`prompt` is shown as given),
  // trimmed; nothing when the input has ended (end of script, end of file).
  virtual std::optional<std::string> command(std::string_view prompt) = 0;

  // Asks `request` until it is answered. Never answers a value that breaks
  // the request's flags or keyword list.
  virtual PromptReply prompt(const PromptRequest& request) = 0;

  // Appends text to the command line as given (a leading "\n" starts a line).
  virtual void print(std::string_view text) = 0;

  // A modal message box; answers the code of the button pressed.
  virtual int messageBox(const MessageBoxRequest& request) = 0;

  // A file dialog; answers the absolute path chosen (see resolveFileName),
  // one refuseFileName lets through and, when saving over an existing file
  // with overwritePrompt, one the person agreed to replace; or nothing when
  // cancelled.
  virtual std::optional<std::string> fileDialog(const FileRequest& request) = 0;

  // The colour dialog; answers a colour index, or nothing when cancelled.
  virtual std::optional<int> colourDialog(const ColourRequest& request) = 0;

  // Shows `view` (a modal dialog, or the same dialog again after a change) and
  // answers the person's next action on it.
  virtual DialogEvent dialogEvent(const DialogView& view) = 0;
  // The dialog `dialogId` has ended with OK (`ok`) or not.
  virtual void dialogClosed(int dialogId, bool ok) {}

  // Shows the progress state (ProgressView::active false hides it).
  virtual void progress(const ProgressView& view) = 0;
  // True once the person has pressed the break key (or a progress window's
  // Cancel) since the last call.
  virtual bool breakRequested() = 0;

  // Temporary graphics: vectors drawn over the drawing until redraw(); entities
  // shown highlighted or not (by handle).
  virtual void drawVectors(const TempVectors& vectors) {}
  virtual void redraw() {}
  virtual void highlight(const std::vector<std::string>& handles, bool on) {}
  // The drawing has changed: the display should show it again.
  virtual void refresh() {}
};

// The channel requests go to: the one installed last on this thread with
// ScopedChannel (each thread has its own), or, when none is, one that prints to stderr, answers every prompt with a
// cancel, every message box with its first button, and every dialog by
// closing it.
Channel& current();

// Installs `channel` as this thread's current() for its lifetime, then puts
// back the former. REQUIRES: destroyed on the thread that made it.
class ScopedChannel {
 public:
  explicit ScopedChannel(Channel& channel);
  ~ScopedChannel();
  ScopedChannel(const ScopedChannel&) = delete;
  ScopedChannel& operator=(const ScopedChannel&) = delete;

 private:
  Channel* previous_;
};

}  // namespace io
