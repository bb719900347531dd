// LineEditor: line editing at a terminal (libedit): arrow keys and Emacs
// keys move and edit, Up and Down walk the history (kept in a file across
// sessions), Tab completes the word before the cursor from what the caller
// offers. Ctrl-C and a lone Esc cancel the line; Ctrl-D on an empty line
// ends input.
//
// REQUIRES: `in` is a terminal. Used by ConsoleChannel only then; scripts
// and piped input never come here.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace io {

class LineEditor {
 public:
  // historyFile: where the history is read from and kept ("" keeps none).
  // interrupted: answers (and clears) whether Ctrl-C was pressed since the
  // last ask; called when a read is interrupted by a signal.
  LineEditor(FILE* in, FILE* out, std::string historyFile, std::function<bool()> interrupted);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  enum class End { Line, Cancel, EndOfInput };
  struct Result {
    End end = End::EndOfInput;
    std::string line;
  };
  // Shows `prompt` and reads one edited line.
  Result read(const std::string& prompt);

  // What Tab offers: given the text before the cursor, answers where the
  // word to complete starts in it and the words that may replace it.
  struct Completion {
    size_t start = 0;
    std::vector<std::string> candidates;
  };
  using Completer = std::function<Completion(const std::string& before)>;
  void setCompleter(Completer completer) { completer_ = std::move(completer); }

  // Adds a line to the history (and its file).
  void remember(const std::string& line);

  // The history file of the user: $XDG_STATE_HOME/vestrel/history, or
  // ~/.local/state/vestrel/history.
  static std::string defaultHistoryFile();

 private:
  struct Impl;
  friend struct Impl;
  std::unique_ptr<Impl> impl_;
  Completer completer_;
};

}  // namespace io
