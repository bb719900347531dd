#include "io/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace io {

namespace {

// The key the reader hands libedit for Ctrl-C and a lone Esc. With the
// terminal's signal keys on, Ctrl-C never arrives as this character itself.
constexpr wchar_t kCancelKey = 3;
// How long an Esc waits for the rest of a key sequence (arrow keys send
// Esc [ A at once); nothing following means the Esc key itself.
constexpr int kEscWaitMs = 40;

}  // namespace

struct LineEditor::Impl {
  LineEditor* owner = nullptr;
  FILE* in = nullptr;
  FILE* out = nullptr;
  EditLine* el = nullptr;
  History* history = nullptr;
  std::string historyFile;
  std::function<bool()> interrupted;
  std::string prompt;
  bool cancelled = false;

  static Impl* of(EditLine* el) {
    void* data = nullptr;
    el_get(el, EL_CLIENTDATA, &data);
    return static_cast<Impl*>(data);
  }

  static char* promptText(EditLine* el) { return const_cast<char*>(of(el)->prompt.c_str()); }

  // Reads one character for libedit: UTF-8 decoded; Ctrl-C (a read broken
  // by SIGINT) and a lone Esc come back as kCancelKey.
  static int readChar(EditLine* el, wchar_t* c) {
    Impl* self = of(el);
    const int fd = fileno(self->in);
    // Ctrl-C may come at any moment, also just before the wait for a key
    // begins: SIGINT is held back while the break is checked, and let
    // through only inside ppoll, which it then ends.
    auto readByte = [&](unsigned char& b) -> int {
      sigset_t interrupt, previous;
      sigemptyset(&interrupt);
      sigaddset(&interrupt, SIGINT);
      for (;;) {
        pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
        if (self->interrupted && self->interrupted()) {
          pthread_sigmask(SIG_SETMASK, &previous, nullptr);
          return 2;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, nullptr, &previous);
        const int pollError = errno;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        if (ready < 0) {
          if (pollError != EINTR) return -1;
          continue;  // the break is checked at the top
        }
        const ssize_t n = ::read(fd, &b, 1);
        if (n == 1) return 1;
        if (n == 0) return 0;
        if (errno != EINTR) return -1;
      }
    };
    unsigned char b = 0;
    const int r = readByte(b);
    if (r == 2) {
      *c = kCancelKey;
      return 1;
    }
    if (r <= 0) return r;
    if (b == 0x1b) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, kEscWaitMs) == 0) {
        *c = kCancelKey;
        return 1;
      }
    }
    if (b < 0x80) {
      *c = static_cast<wchar_t>(b);
      return 1;
    }
    // A multi-byte UTF-8 character: its lead byte says how many follow.
    int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    wchar_t code = more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
    for (; more > 0; --more) {
      unsigned char next = 0;
      if (readByte(next) != 1) break;
      code = (code << 6) | (next & 0x3F);
    }
    *c = code;
    return 1;
  }

  static unsigned char cancel(EditLine* el, int) {
    of(el)->cancelled = true;
    return CC_NEWLINE;
  }

  static unsigned char complete(EditLine* el, int) {
    Impl* self = of(el);
    if (!self->owner->completer_) return CC_REFRESH_BEEP;
    const LineInfo* li = el_line(el);
    const std::string before(li->buffer, li->cursor);
    Completion c = self->owner->completer_(before);
    if (c.candidates.empty() || c.start > before.size()) return CC_REFRESH_BEEP;
    const std::string word = before.substr(c.start);
    // The longest start the candidates share (ignoring case; spelled as the first).
    std::string common = c.candidates.front();
    for (const std::string& cand : c.candidates) {
      size_t k = 0;
      while (k < common.size() && k < cand.size() &&
             std::tolower(static_cast<unsigned char>(common[k])) == std::tolower(static_cast<unsigned char>(cand[k])))
        ++k;
      common.resize(k);
    }
    if (common.size() >= word.size() && common != word) {
      el_deletestr(el, static_cast<int>(word.size()));
      el_insertstr(el, common.c_str());
      if (c.candidates.size() == 1 || common.size() > word.size()) return CC_REFRESH;
    }
    if (c.candidates.size() == 1) return CC_REFRESH;
    // Several ways on: list them under the line, then show the line again.
    size_t width = 0;
    for (const std::string& cand : c.candidates) width = std::max(width, cand.size());
    width += 2;
    const size_t perRow = std::max<size_t>(1, 78 / width);
    std::fputc('\n', self->out);
    for (size_t k = 0; k < c.candidates.size(); ++k) {
      std::fprintf(self->out, "%-*s", static_cast<int>(width), c.candidates[k].c_str());
      if ((k + 1) % perRow == 0 || k + 1 == c.candidates.size()) std::fputc('\n', self->out);
    }
    std::fflush(self->out);
    return CC_REDISPLAY;
  }
};

LineEditor::LineEditor(FILE* in, FILE* out, std::string historyFile, std::function<bool()> interrupted)
    : impl_(std::make_unique<Impl>()) {
  // Typed characters beyond ASCII are read as the terminal's locale has them.
  std::setlocale(LC_CTYPE, "");
  Impl& m = *impl_;
  m.owner = this;
  m.in = in;
  m.out = out;
  m.historyFile = std::move(historyFile);
  m.interrupted = std::move(interrupted);
  m.el = el_init("vestrel", in, out, stderr);
  el_set(m.el, EL_CLIENTDATA, &m);
  el_set(m.el, EL_EDITOR, "emacs");
  el_set(m.el, EL_PROMPT, &Impl::promptText);
  el_set(m.el, EL_GETCFN, &Impl::readChar);
  el_set(m.el, EL_ADDFN, "vestrel-cancel", "cancel the line", &Impl::cancel);
  el_set(m.el, EL_BIND, "^C", "vestrel-cancel", nullptr);
  el_set(m.el, EL_ADDFN, "vestrel-complete", "complete the word", &Impl::complete);
  el_set(m.el, EL_BIND, "^I", "vestrel-complete", nullptr);
  m.history = history_init();
  HistEvent ev;
  history(m.history, &ev, H_SETSIZE, 1000);
  history(m.history, &ev, H_SETUNIQUE, 1);
  if (!m.historyFile.empty()) history(m.history, &ev, H_LOAD, m.historyFile.c_str());
  el_set(m.el, EL_HIST, history, m.history);
}

LineEditor::~LineEditor() {
  history_end(impl_->history);
  el_end(impl_->el);
}

LineEditor::Result LineEditor::read(const std::string& prompt) {
  Impl& m = *impl_;
  m.prompt = prompt;
  m.cancelled = false;
  int count = 0;
  // The terminal in edit mode before the prompt shows (libedit leaves it
  // to the caller when the characters are read by a function of ours), so
  // that keys typed after the prompt are never echoed raw.
  el_set(m.el, EL_PREP_TERM, 1);
  const char* line = el_gets(m.el, &count);
  el_set(m.el, EL_PREP_TERM, 0);
  if (m.cancelled) return {End::Cancel, {}};
  if (!line || count <= 0) return {End::EndOfInput, {}};
  std::string text(line, static_cast<size_t>(count));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return {End::Line, text};
}

void LineEditor::remember(const std::string& line) {
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  HistEvent ev;
  history(impl_->history, &ev, H_ENTER, line.c_str());
  if (impl_->historyFile.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(impl_->historyFile).parent_path(), ec);
  history(impl_->history, &ev, H_SAVE, impl_->historyFile.c_str());
}

std::string LineEditor::defaultHistoryFile() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return std::string(state) + "/vestrel/history";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/vestrel/history";
  return {};
}

}  // namespace io
