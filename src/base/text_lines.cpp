/*
 * Reads a whole file into one string, then LineReader hands out views of its lines without copying
 * them. The views point into that string, so it must outlive them. lineReal reads a number from a
 * line quickly with from_chars and falls back to leadingReal, and appendFixed writes a double as
 * "%f" would.
 */
#include "base/text_lines.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "base/text.h"

namespace base {

bool readTextFile(const std::string& fileName, std::string& text) {
  text.clear();
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  struct stat st {};
  // fopen can succeed on a folder, so fstat rejects folders here instead of leaving it to fread.
  if (::fstat(::fileno(f.get()), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // Only a regular file's size says how much is coming; pipes and devices grow the string as they
  // are read.
  if (S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const size_t got = std::fread(buf, 1, sizeof buf, f.get());
    text.append(buf, got);
    // A short read means end of file or an error; ferror below tells the two apart.
    if (got < sizeof buf) break;
  }
  return !std::ferror(f.get());
}

bool LineReader::next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const char* start = text_.data() + pos_;
  const void* nl = std::memchr(start, '\n', text_.size() - pos_);
  size_t len = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : text_.size() - pos_;
  // Moves past the newline; a last line without one moves to the end, so the next call answers
  // false.
  pos_ += len + (nl ? 1 : 0);
  // A CR before the newline is dropped, so CRLF files give the same lines.
  if (len > 0 && start[len - 1] == '\r') --len;
  line = std::string_view(start, len);
  ++lineNo_;
  return true;
}

size_t LineReader::remaining() const {
  if (pos_ >= text_.size()) return 0;
  size_t n = 0;
  const char* p = text_.data() + pos_;
  const char* end = text_.data() + text_.size();
  while (const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
    ++n;
    p = static_cast<const char*>(nl) + 1;
  }
  // An unterminated last line counts too: "a\nb" gives 2, "a\n" gives 1.
  return n + (p < end ? 1 : 0);
}

double lineReal(std::string_view line) {
  size_t b = 0;
  while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) ++b;
  size_t e = line.size();
  while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t' || line[e - 1] == '\r')) --e;
  double v = 0.0;
  // The fast path counts only when it reads every trimmed character, for example "12.5" but not
  // "12.5m".
  const auto [ptr, ec] = std::from_chars(line.data() + b, line.data() + e, v);
  if (ec == std::errc() && ptr == line.data() + e) return v;
  // Anything else (a sign "+", trailing text, out of range, hex): the slow,
  // general reading.
  return base::leadingReal(line);
}

void appendFixed(std::string& out, double v) {
  // "%f" of the largest double needs 309 digits, the point, 6 decimals and a sign.
  char buf[330];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  if (ec == std::errc()) {
    out.append(buf, ptr);
  } else {
    // Reached only if to_chars fails; a negative snprintf answer appends nothing.
    const int n = std::snprintf(buf, sizeof buf, "%f", v);
    out.append(buf, static_cast<size_t>(n > 0 ? n : 0));
  }
}

}  // namespace base
