// ScriptChannel: answers every request from a script and records a
// transcript of the session as a terminal would show it (prompts with the
// answers after them, printed text, message boxes, dialogs by title).
//
// The script has one item per line; a line starting with ';' is a comment.
// At "Command:" a command name; at a prompt the answer as a person types it
// (an empty line is Enter, "*cancel*" is Esc); in a message box a button's
// caption; in a file dialog the path or "*cancel*"; in a dialog the
// directives of directive.h. A line "*break*" is taken by the next poll of
// the break key.
//
// The run fails (failed(), failure() says why) when the script ends while a
// prompt, message box or dialog is open, when a prompt gets two wrong
// answers in a row, or when a dialog directive cannot be carried out. From
// then on every request is answered as cancelled and the break key reads as
// pressed, so the running command winds down and the session ends.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "io/text_channel.h"

namespace io {

class ScriptChannel : public TextChannel {
 public:
  // `name` names the script in messages ("run.scr").
  explicit ScriptChannel(std::string_view script = {}, std::string name = "script");

  // Appends lines to the script.
  void add(std::string_view lines);
  // Also writes the transcript to `out` as it grows (nullptr: only kept).
  void setOutput(FILE* out) { out_ = out; }
  // Shows dialogs as whole forms in the transcript.
  void setShowForms(bool on) { forms_ = on; }

  const std::string& transcript() const { return transcript_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // The 1-based number of the line read last (0 before any).
  size_t lastLineNumber() const { return lastRead_; }
  // True when every line of the script has been used.
  bool finished() const;

  bool breakRequested() override;

 protected:
  std::optional<std::string> readLine() override;
  void write(std::string_view text) override;
  void echo(std::string_view line) override;
  bool mayRetry(int wrongSoFar, const std::string& what, const std::string& typed,
                const std::string& complaint) override;
  bool mayRetryDirective(const std::string& what, const std::string& line, const std::string& error) override;
  void endedAt(const std::string& what) override;
  bool showForms() const override { return forms_; }

 private:
  void fail(const std::string& message);
  // Skips comments; answers the index of the next line to use, or lines_.size().
  size_t nextLine();

  std::string name_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  size_t lastRead_ = 0;  // 1-based number of the line read last
  std::string transcript_;
  std::string failure_;
  FILE* out_ = nullptr;
  bool forms_ = false;
};

}  // namespace io
