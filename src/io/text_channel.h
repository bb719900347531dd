// TextChannel: the part shared by channels that talk in lines of text (a
// script, a terminal). It renders every request as text on a command line,
// reads one line per answer, interprets it the way the host's command line
// does, and asks again after a wrong answer with the host's complaint.
//
// A subclass says where lines come from and where text goes, and what to do
// about wrong answers and the end of input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io/channel.h"
#include "io/dialog_view.h"

namespace io {

class TextChannel : public Channel {
 public:
  std::optional<std::string> command(std::string_view prompt) override;
  PromptReply prompt(const PromptRequest& request) override;
  void print(std::string_view text) override;
  int messageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> fileDialog(const FileRequest& request) override;
  std::optional<int> colourDialog(const ColourRequest& request) override;
  DialogEvent dialogEvent(const DialogView& view) override;
  void dialogClosed(int dialogId, bool ok) override;
  void progress(const ProgressView& view) override {}

  // Renders a dialog as a form: title, tabs, each control with its label,
  // value and state.
  static std::string renderForm(const DialogView& view);

 protected:
  // The next line of input, without its line end; nothing when input has ended.
  virtual std::optional<std::string> readLine() = 0;
  // Writes text as it is.
  virtual void write(std::string_view text) = 0;
  // Called after an answer was read: a script shows it, a terminal already has.
  virtual void echo(std::string_view line) {}
  // Why the file dialog refuses `path` before anything about it is looked up
  // (so a refusal says nothing of what exists there); empty when it may go on.
  virtual std::string refusePath(const std::string& path) { return {}; }
  // `typed` did not answer `what`; `wrongSoFar` wrong answers have been given
  // to it. Answers whether to ask again; false gives the request up (answered
  // as a cancel).
  virtual bool mayRetry(int wrongSoFar, const std::string& what, const std::string& typed,
                        const std::string& complaint) = 0;
  // A dialog directive could not be carried out. Answers whether to ask
  // again; false ends the dialog as cancelled.
  virtual bool mayRetryDirective(const std::string& what, const std::string& line, const std::string& error) = 0;
  // Input ended while `what` was open.
  virtual void endedAt(const std::string& what) = 0;
  // Whether dialogs are shown as whole forms (a terminal) or by title only.
  virtual bool showForms() const { return false; }
  // Whether an empty line in a dialog presses its default button (a person
  // at a terminal) or is passed over (a script's blank lines).
  virtual bool enterPressesDefault() const { return false; }
  // Extra words a person may type in a dialog ("help", "show"); answers true
  // when `line` was one of them.
  virtual bool dialogCommand(const std::string& line, const DialogView& view) { return false; }

 private:
  std::optional<std::string> ask(std::string_view promptText);
  // The ask/retry loop of every request put as one line of text: shows
  // `text` and reads lines until `read` (a line -> Reading<T>, see the .cpp)
  // makes an answer of one. A wrong line's complaint is shown on a line of its
  // own, followed by `afterComplaint`, and mayRetry(..., what, ...) says
  // whether to ask again. Answers `givenUp` when input ends (endedAt(open))
  // or mayRetry gives up.
  template <class T, class Read>
  T askUntilAnswered(std::string_view text, const std::string& what, const std::string& open, T givenUp, Read read,
                     std::string_view afterComplaint = {});
  PromptReply secondPoint(const PromptRequest& request, const geom::Point3d& first, const std::string& what);

  geom::Point3d lastPoint_;
  bool afterAnswer_ = false;  // the line end of an answer has just been given
  int shownDialog_ = 0;       // the dialog whose header was shown last, 0 when output came since
  int shownTab_ = -1;         // the tab page shown with it
};

}  // namespace io
