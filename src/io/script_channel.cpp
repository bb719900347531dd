/*
 * Serves a script's lines one at a time from lines_, with next_ as the cursor past the lines used,
 * and copies all output into transcript_ and, when set, a FILE. Comment lines are skipped by
 * nextLine, which moves next_ past them for good. The first failure sticks: after it readLine
 * answers nothing and breakRequested answers true, so every request winds down.
 */
#include "io/script_channel.h"

#include "base/format.h"
#include "base/text.h"

namespace io {

ScriptChannel::ScriptChannel(std::string_view script, std::string name) : name_(std::move(name)) { add(script); }

// Example: "a", CR, LF, "b", LF becomes the two lines "a" and "b".
void ScriptChannel::add(std::string_view lines) {
  if (lines.empty()) return;
  std::vector<std::string> parts = base::split(lines, '\n');
  // A final line end does not start another line.
  if (!parts.empty() && parts.back().empty()) parts.pop_back();
  for (std::string& p : parts) {
    if (!p.empty() && p.back() == '\r') p.pop_back();
    lines_.push_back(std::move(p));
  }
}

size_t ScriptChannel::nextLine() {
  while (next_ < lines_.size() && base::startsWith(base::trim(lines_[next_]), ";")) ++next_;
  return next_;
}

// Looks past next_ without moving it, so a script with only comments left counts as finished.
bool ScriptChannel::finished() const {
  for (size_t k = next_; k < lines_.size(); ++k)
    if (!base::startsWith(base::trim(lines_[k]), ";")) return false;
  return true;
}

std::optional<std::string> ScriptChannel::readLine() {
  if (failed() || nextLine() >= lines_.size()) return std::nullopt;
  // Set before next_ moves, so it holds the 1-based number of the line being returned.
  lastRead_ = next_ + 1;
  return std::string(base::trim(lines_[next_++]));
}

// Takes "*break*" only when it is the very next line; one further on waits for its turn.
bool ScriptChannel::breakRequested() {
  if (failed()) return true;
  size_t k = nextLine();
  if (k < lines_.size() && base::iequals(base::trim(lines_[k]), "*break*")) {
    ++next_;
    print("\n*Break*");
    return true;
  }
  return false;
}

void ScriptChannel::write(std::string_view text) {
  transcript_ += text;
  if (out_) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
  }
}

void ScriptChannel::echo(std::string_view line) { write(std::string(line) + "\n"); }

// Only the first failure is kept and written.
void ScriptChannel::fail(const std::string& message) {
  if (failed()) return;
  failure_ = message;
  write("\n" + message + "\n");
}

// With wrongSoFar 1 the prompt is asked again; at 2 the run fails with a message naming the
// script, the line number and the typed text.
bool ScriptChannel::mayRetry(int wrongSoFar, const std::string& what, const std::string& typed,
                             const std::string& complaint) {
  if (wrongSoFar < 2) return true;
  fail(base::cformat("%s:%zu: \"%s\" does not answer %s%s%s; the script stops.", name_.c_str(), lastRead_,
                     typed.c_str(), what.c_str(), complaint.empty() ? "" : ": ", complaint.c_str()));
  return false;
}

// A script gets no second try after a directive mistake.
bool ScriptChannel::mayRetryDirective(const std::string& what, const std::string& line, const std::string& error) {
  fail(base::cformat("%s:%zu: %s; the script stops.", name_.c_str(), lastRead_, error.c_str()));
  return false;
}

void ScriptChannel::endedAt(const std::string& what) {
  if (failed()) return;
  fail(base::cformat("%s: the script ended while %s was open.", name_.c_str(), what.c_str()));
}

}  // namespace io
