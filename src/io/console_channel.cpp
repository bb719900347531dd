/*
 * Serves a person at a terminal on top of TextChannel, which asks the questions; this class
 * supplies reading a line and writing text. A SIGINT handler counts Ctrl-C presses in g_breaks,
 * which breakRequested, the line editor's interrupt check and readLine each consume. write keeps
 * the text after the last line end (usually the prompt) in lineTail_ so the line editor can show
 * it itself, and progress draws a one-line bar that clearBar erases before any other output.
 * command, prompt and fileDialog record what is being asked so that complete can offer Tab
 * candidates to fit it.
 */
#include "io/console_channel.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "io/directive.h"
#include "io/file_listing.h"

namespace io {

namespace {

// Presses not yet polled; volatile sig_atomic_t so a write from the handler is seen by the polling
// code.
volatile std::sig_atomic_t g_breaks = 0;
// The SIGINT action in place before the constructor, restored by the destructor.
struct sigaction g_previous;

// Ctrl-C sets the break flag. When nothing polls it (three presses without a
// poll), the process gets the default action, so a person is never stuck.
extern "C" {
static void onConsoleInterrupt(int) {
  g_breaks = g_breaks + 1;
  if (g_breaks >= 3) {
    base::removeTempFilesInProgress();  // no half-written NAME.tmpXXXXXX left behind
    // Restoring the default action before raising makes the process end as an unhandled Ctrl-C
    // would.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
}
}

const char* kDirectiveHelp =
    "Dialog directives:\n"
    "  set \"<label>\" <text>         type text into a field and leave it\n"
    "  press \"<label>\"              click a button\n"
    "  check \"<label>\" / uncheck \"<label>\"   tick or clear a check box\n"
    "  check \"<list>\" \"<row>\" ...   tick rows of a list with check boxes\n"
    "  choose \"<radio label>\"       choose a radio button\n"
    "  select \"<list>\" \"<item>\" ... select items of a list or drop-down\n"
    "  double \"<label>\" [\"<item>\"]  double-click a control or an item\n"
    "  tab \"<caption>\"              go to a tab\n"
    "  ok, cancel                   close the dialog (Enter presses OK, Esc cancels)\n"
    "  show                         show the form again";

}  // namespace

ConsoleChannel::ConsoleChannel(FILE* in, FILE* out)
    : in_(in), out_(out), tty_(isatty(fileno(out)) != 0), echoInput_(isatty(fileno(in)) == 0) {
  struct sigaction sa {};
  sa.sa_handler = onConsoleInterrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: Ctrl-C interrupts a read at a prompt
  sigaction(SIGINT, &sa, &g_previous);
  // A parent may have blocked SIGINT for us: Ctrl-C must reach the host.
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
  // Presses made before this channel existed are not counted as a break.
  g_breaks = 0;
  // The editor's interrupt check takes a pending press and resets the count, so a Ctrl-C while a
  // line is being edited cancels that line rather than a later loop.
  if (isatty(fileno(in)) && isatty(fileno(out)))
    editor_ = std::make_unique<LineEditor>(in, out, LineEditor::defaultHistoryFile(), [] {
      if (g_breaks == 0) return false;
      g_breaks = 0;
      return true;
    });
  if (editor_) editor_->setCompleter([this](const std::string& before) { return complete(before); });
}

// The bar is erased and a pending prompt written out before the former SIGINT action comes back,
// so the terminal is left with complete lines.
ConsoleChannel::~ConsoleChannel() {
  clearBar();
  flushTail();
  sigaction(SIGINT, &g_previous, nullptr);
}

// Any number of presses since the last poll counts as one break.
bool ConsoleChannel::breakRequested() {
  if (g_breaks == 0) return false;
  g_breaks = 0;
  print("\n*Break*");
  return true;
}

void ConsoleChannel::clearBar() {
  if (!barShown_) return;
  // Carriage return and the ANSI erase-to-end-of-line sequence wipe the bar in place.
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  barShown_ = false;
  // Reset so the next progress call always draws, even at the same percentage.
  barPercent_ = -1;
}

void ConsoleChannel::progress(const ProgressView& view) {
  if (!tty_) return;
  if (!view.active) {
    clearBar();
    return;
  }
  int span = view.upper - view.lower;
  // With lower 0, upper 200 and position 50, percent is 25; an empty or inverted range shows 0.
  int percent = span > 0 ? static_cast<int>(100.0 * (view.position - view.lower) / span) : 0;
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  // Redrawing only on a changed percentage keeps frequent progress calls from flooding the
  // terminal.
  if (barShown_ && percent == barPercent_) return;
  flushTail();
  // The bar is drawn on a line of its own so it never overwrites text left mid-line.
  if (!barShown_ && !atLineStart_) std::fputc('\n', out_);
  constexpr int kWidth = 30;
  // Integer division: at 25% the bar has 25 * 30 / 100 = 7 '#' and 23 '.'.
  int filled = percent * kWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  std::fprintf(out_, "\r\033[K%s [%s] %3d%%%s", view.caption.c_str(), bar.c_str(), percent,
               view.cancellable ? "  (Ctrl-C cancels)" : "");
  std::fflush(out_);
  barShown_ = true;
  barPercent_ = percent;
}

void ConsoleChannel::write(std::string_view text) {
  if (text.empty()) return;
  clearBar();
  // Tracks whether the cursor sits at a line start, so progress knows when a line break is needed
  // first.
  atLineStart_ = text.back() == '\n';
  if (editor_) {
    // The text after the last line end may be a prompt: the line editor
    // shows it itself once it has the terminal, so that nothing typed
    // before that is echoed raw (an Esc as ^[). It is written out when
    // other output comes first.
    const size_t lineEnd = text.rfind('\n');
    if (lineEnd == std::string_view::npos) {
      lineTail_ += text;
      return;
    }
    // With lineTail_ "Command: " and text "done\nSelect: ", "Command: done\n" is written and
    // "Select: " becomes the new tail.
    std::string shown = std::move(lineTail_);
    shown.append(text.substr(0, lineEnd + 1));
    lineTail_ = text.substr(lineEnd + 1);
    std::fwrite(shown.data(), 1, shown.size(), out_);
    std::fflush(out_);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void ConsoleChannel::flushTail() {
  if (lineTail_.empty()) return;
  std::fwrite(lineTail_.data(), 1, lineTail_.size(), out_);
  std::fflush(out_);
  lineTail_.clear();
}

std::optional<std::string> ConsoleChannel::readLine() {
  clearBar();
  // Presses made while no line was being read are dropped, so they do not cancel this read.
  g_breaks = 0;
  if (editor_) {
    // The held tail is handed to the editor as the prompt it shows.
    LineEditor::Result r = editor_->read(lineTail_);
    lineTail_.clear();
    atLineStart_ = true;
    if (r.end == LineEditor::End::EndOfInput) {
      write("\n");
      return std::nullopt;
    }
    if (r.end == LineEditor::End::Cancel) {
      write("*Cancel*\n");
      return std::string("*cancel*");
    }
    // Only a line actually entered goes into history; a cancel or end of input does not.
    editor_->remember(r.line);
    return r.line;
  }
  char* buf = nullptr;
  size_t cap = 0;
  // Cleared first so the EINTR test reflects only this getline call.
  errno = 0;
  ssize_t n = getline(&buf, &cap, in_);
  std::string line = n >= 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  std::free(buf);
  if (n < 0) {
    // Because the handler is installed without SA_RESTART, Ctrl-C makes getline fail with EINTR,
    // which is answered as a cancel; any other failure, end of file included, ends the input.
    bool interrupted = errno == EINTR;
    // The stream's error and end-of-file flags are cleared so a later read is tried again.
    clearerr(in_);
    if (!interrupted) {
      write("\n");
      return std::nullopt;
    }
    g_breaks = 0;
    write("*Cancel*\n");
    return std::string("*cancel*");
  }
  atLineStart_ = true;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

void ConsoleChannel::echo(std::string_view line) {
  if (echoInput_) write(std::string(line) + "\n");
}

std::optional<std::string> ConsoleChannel::command(std::string_view promptText) {
  asking_ = Asking::Command;
  // asking_ goes back to Other afterwards, so Tab outside any question offers nothing.
  std::optional<std::string> r = TextChannel::command(promptText);
  asking_ = Asking::Other;
  return r;
}

PromptReply ConsoleChannel::prompt(const PromptRequest& request) {
  // The former state is saved and put back, so a prompt asked while another is open leaves the
  // outer prompt's completion intact when it returns.
  const Asking was = asking_;
  const PromptRequest* before = promptAsked_;
  asking_ = Asking::Prompt;
  promptAsked_ = &request;
  PromptReply r = TextChannel::prompt(request);
  asking_ = was;
  promptAsked_ = before;
  return r;
}

std::optional<std::string> ConsoleChannel::fileDialog(const FileRequest& request) {
  const Asking was = asking_;
  asking_ = Asking::File;
  fileAsked_ = &request;
  std::optional<std::string> r = TextChannel::fileDialog(request);
  asking_ = was;
  fileAsked_ = nullptr;
  return r;
}

// Candidates are names that begin with the word being completed, compared without regard to case,
// each offered once; c.start marks where that word begins in the line.
LineEditor::Completion ConsoleChannel::complete(const std::string& before) const {
  LineEditor::Completion c;
  auto startsWith = [](const std::string& name, const std::string& word) {
    return name.size() >= word.size() && base::iequals(std::string_view(name).substr(0, word.size()), word);
  };
  auto offer = [&](const std::vector<std::string>& names) {
    const std::string word = before.substr(c.start);
    for (const std::string& n : names)
      if (startsWith(n, word) && std::find(c.candidates.begin(), c.candidates.end(), n) == c.candidates.end())
        c.candidates.push_back(n);
  };
  switch (asking_) {
    case Asking::Command:
      if (commandNames_) offer(commandNames_());
      break;
    case Asking::File:
      if (fileAsked_) c.candidates = listFileNames(*fileAsked_, before);
      break;
    case Asking::Prompt: {
      if (!promptAsked_) break;
      // Layer lists are comma lists: the word is the last name.
      const size_t cut = before.find_last_of(", ");
      c.start = cut == std::string::npos ? 0 : cut + 1;
      const std::string text = base::toUpper(promptAsked_->text);
      // Layer names are offered only when the prompt text contains "LAYER" in any case.
      if (text.find("LAYER") != std::string::npos && layerNames_) offer(layerNames_());
      std::vector<std::string> keywords;
      for (const std::string& k : base::split(promptAsked_->keywords, ' '))
        if (!k.empty()) keywords.push_back(k.substr(0, k.find(',')));
      offer(keywords);
      break;
    }
    case Asking::Other: break;
  }
  return c;
}

bool ConsoleChannel::dialogCommand(const std::string& line, const DialogView& view) {
  // Only "help" (any case) and "?" are handled here; any other line answers false.
  if (base::iequals(line, "help") || line == "?") {
    write(std::string("\n") + kDirectiveHelp);
    return true;
  }
  return false;
}

}  // namespace io
