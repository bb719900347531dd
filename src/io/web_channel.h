// WebChannel: a person in a browser. The command runs on its own thread and
// talks to this channel as to any other; the browser reaches it from the
// server's threads.
//
// Every request a command makes becomes one pending interaction: a JSON
// description (the command prompt, a prompt with its kind, text, keywords and
// flags, a message box, a file or colour dialog, a dialog's controls) with a
// number of its own. The command thread waits until the page answers that
// interaction: with a line typed at the command line (read exactly as the
// console reads it, so keywords, points "x,y", Enter and "*cancel*" work the
// same) or, for a dialog, with one dialog event. An interaction takes one
// answer: when the command asks again (after a wrong answer, or once a box
// asked in between has gone) it comes back under a new number. Everything the page is told
// (printed text, interactions opening and settling, progress, temporary
// graphics, highlights, a changed drawing) is appended to an event log that
// the server streams to every page that carries the token.
//
// Thread rules: the io::Channel calls come from the command thread only; the
// calls under "From the server" may come from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "io/text_channel.h"

namespace io {

class WebChannel : public TextChannel {
 public:
  // `root`: the one folder file dialogs may answer paths in (made canonical;
  // REQUIRES: it exists).
  explicit WebChannel(const std::filesystem::path& root);
  ~WebChannel() override;
  WebChannel(const WebChannel&) = delete;
  WebChannel& operator=(const WebChannel&) = delete;

  // --- io::Channel (the command thread) ---
  std::optional<std::string> command(std::string_view prompt) override;
  PromptReply prompt(const PromptRequest& request) override;
  int messageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> fileDialog(const FileRequest& request) override;
  std::optional<int> colourDialog(const ColourRequest& request) override;
  DialogEvent dialogEvent(const DialogView& view) override;
  void dialogClosed(int dialogId, bool ok) override;
  void progress(const ProgressView& view) override;
  bool breakRequested() override;
  void drawVectors(const TempVectors& vectors) override;
  void redraw() override;
  void highlight(const std::vector<std::string>& handles, bool on) override;
  void refresh() override;

  // Called on the command thread, before it waits for the page, whenever the
  // drawing may have changed since the last call: answers the drawing as the
  // page draws it (JSON text). The snapshot is kept for drawing().
  void setDrawingSource(std::function<std::string()> source);
  // Called on the command thread at every command prompt: answers the menus
  // and command names the page shows (JSON text); the page is told when they
  // change.
  void setMenuSource(std::function<std::string()> source);

  // --- From the server (any thread) ---
  struct Event {
    std::uint64_t seq = 0;  // 1, 2, ... in the order told
    std::string json;       // one JSON object
  };
  // The events after `seq`; waits up to `wait` for one when there are none.
  // Empty when none came, or once the channel is closed.
  std::vector<Event> eventsAfter(std::uint64_t seq, std::chrono::milliseconds wait);
  // The number of the first event still kept (older ones are dropped once
  // the log is long); a page that missed them starts over from the drawing.
  std::uint64_t firstKept() const;

  enum class Answer {
    Taken,      // the waiting command has it
    Stale,      // no interaction of that number is waiting (answered already, or another's)
    Malformed,  // not an answer of the waiting interaction's form
  };
  // An answer from the page: {"interaction": N, "line": "..."} for a prompt,
  // the command line, a message box (a button's caption), a file dialog (a
  // path in the root) or the colour dialog (an index); {"interaction": N,
  // "event": {...}} for a dialog (see json.h).
  Answer answer(const nlohmann::json& body);
  // The break key (or a progress window's Cancel).
  void requestBreak() { break_ = true; }
  // The pending interaction (its JSON, with "interaction": N), or null.
  nlohmann::json pending() const;
  // The latest drawing snapshot and its version (0 before the first).
  std::pair<std::shared_ptr<const std::string>, std::uint64_t> drawing() const;
  // The latest menus (JSON text; "null" before the first command prompt).
  std::string menu() const;
  // Ends the session from outside: every wait answers as the end of input
  // (dialogs are abandoned), and event waits return at once.
  void close();
  bool closed() const;

 protected:
  std::optional<std::string> readLine() override;
  void write(std::string_view text) override;
  void echo(std::string_view line) override;
  bool mayRetry(int, const std::string&, const std::string&, const std::string&) override { return !closed(); }
  bool mayRetryDirective(const std::string&, const std::string&, const std::string&) override { return !closed(); }
  void endedAt(const std::string&) override {}
  std::string refusePath(const std::string& path) override;
  // Text typed into a dialog field or at a text prompt that names a path
  // (it holds a '/' or starts with '~'): why it is refused when the path
  // leads out of the root (a relative one is taken in the root, the
  // server's working folder); empty otherwise.
  std::string refuseTypedPath(const std::string& text) const;

 private:
  enum class Form { Line, Event };
  // Opens interaction `request` (a JSON object) for answers of `form`; the
  // former one, if any, is put back when the guard ends (a message box asked
  // from within a file dialog).
  class Open;
  void tell(nlohmann::json event);  // REQUIRES: mu_ held
  void takeSnapshot();
  // Gives the pending interaction a new number and tells the page. REQUIRES: mu_ held.
  void renumber();

  const std::filesystem::path root_;
  mutable std::mutex mu_;
  std::condition_variable answered_;  // an answer or close() came
  std::condition_variable told_;      // an event was added, or close() came
  std::deque<Event> log_;
  std::uint64_t nextSeq_ = 1;
  // The interaction waiting for the page.
  std::uint64_t pendingId_ = 0;
  std::uint64_t nextInteraction_ = 1;
  nlohmann::json pendingJson_;
  Form pendingForm_ = Form::Line;
  std::optional<std::string> line_;
  std::optional<DialogEvent> event_;
  bool consumed_ = false;  // an answer to the pending interaction has been read
  bool closed_ = false;
  std::atomic<bool> break_{false};
  // The drawing as the page draws it.
  std::function<std::string()> drawingSource_;
  bool drawingStale_ = true;  // command thread only
  std::shared_ptr<const std::string> drawing_;
  std::uint64_t drawingVersion_ = 0;
  std::function<std::string()> menuSource_;
  // The progress state the page was last told (command thread only).
  std::optional<ProgressView> lastProgress_;
  int lastPercent_ = 0;
  std::string menu_ = "null";
};

}  // namespace io
