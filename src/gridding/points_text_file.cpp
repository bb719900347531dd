/*
 * Reads survey samples from a text file line by line. fields splits a line, number turns each
 * field into a value, and classifySampleLine sorts the line into a SampleLineKind. readSampleFile
 * appends the samples and records the skipped lines in a SampleFileReport. sampleFileNotes turns
 * that report into messages. A header can only be found on the first line that holds text, which
 * readSampleFile tracks with its first flag.
 */
#include "gridding/points_text_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "base/format.h"
#include "base/text.h"

namespace gridding {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The whole field as a decimal number (blanks around it allowed).
std::optional<double> number(std::string_view field) {
  // Trimmed because comma splitting keeps the blanks next to commas: "1, 2" gives " 2".
  const std::string text(base::trim(field));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // No characters were consumed, so the field does not start with a number.
  if (end == text.c_str()) return std::nullopt;
  while (*end != '\0' && isSpace(*end)) ++end;
  // Anything after the number other than blanks, as in "12abc", rejects the whole field.
  if (*end != '\0') return std::nullopt;
  return v;
}

std::vector<std::string> fields(std::string_view line) {
  // The separator is chosen once for the whole line; with a comma present, blanks stay inside the
  // fields.
  const bool comma = line.find(',') != std::string_view::npos;
  std::string collapsed;
  collapsed.reserve(line.size());
  // Trim, and shrink every run of blanks and tabs to one blank.
  for (char c : line) {
    if (c == '\r' || c == '\n') continue;
    if (isSpace(c)) {
      if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
      continue;
    }
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  if (collapsed.empty()) return {};
  // Example: "\t1  2\t3\r" collapses to "1 2 3" and splits into three fields.
  return base::split(collapsed, comma ? ',' : ' ');
}

}  // namespace

SampleLine classifySampleLine(std::string_view line, bool first) {
  const std::vector<std::string> f = fields(line);
  if (f.empty()) return {};
  std::vector<std::optional<double>> n;
  for (const std::string& field : f) n.push_back(number(field));
  bool anyNumber = false;
  for (const auto& v : n) anyNumber = anyNumber || v.has_value();
  // A first line such as "x y z" is a header, while the same line further down is NotNumbers.
  if (first && !anyNumber && (f.size() == 3 || f.size() == 4)) return {SampleLineKind::Header, {}};
  // Four numbers are not x, y, z and a name: the line says something else.
  if (f.size() != 3 && !(f.size() == 4 && !n[3])) return {SampleLineKind::OtherFields, {}};
  // strtod accepts nan and inf, so they are rejected here.
  if (!n[0] || !n[1] || !n[2] || !std::isfinite(*n[0]) || !std::isfinite(*n[1]) || !std::isfinite(*n[2]))
    return {SampleLineKind::NotNumbers, {}};
  return {SampleLineKind::Sample, {*n[0], *n[1], *n[2]}};
}

std::optional<geom::Point3d> parseSampleLine(std::string_view line) {
  // Called with first = false, so a header-looking line is answered as nothing.
  const SampleLine s = classifySampleLine(line, false);
  if (s.kind != SampleLineKind::Sample) return std::nullopt;
  return s.point;
}

bool readSampleFile(const std::string& fileName, SampleList& out, unsigned& error, SampleFileReport* report) {
  struct stat st {};
  // A folder is caught before opening, so it always reports EISDIR.
  if (::stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = EISDIR;
    return false;
  }
  // errno is cleared so that a code left over from an earlier call is not reported; when the
  // stream sets none, ENOENT is used.
  errno = 0;
  std::ifstream in(fileName);
  if (!in) {
    error = static_cast<unsigned>(errno != 0 ? errno : ENOENT);
    return false;
  }
  SampleFileReport local;
  SampleFileReport& r = report ? *report : local;
  // Any earlier contents of the report are discarded, while out is only appended to.
  r = {};
  std::string line;
  bool first = true;
  int number = 0;
  while (std::getline(in, line)) {
    // Line numbers start at 1 and count every line, empty ones included.
    ++number;
    const SampleLine s = classifySampleLine(line, first);
    switch (s.kind) {
      case SampleLineKind::Empty:
        continue;
      case SampleLineKind::Sample:
        out.push_back(s.point);
        break;
      case SampleLineKind::Header:
        r.headerLine = number;
        break;
      case SampleLineKind::NotNumbers:
        r.notNumberLines.push_back(number);
        break;
      case SampleLineKind::OtherFields:
        ++r.otherSkipped;
        break;
    }
    // Empty lines skip this step, so first stays true until a line with text has been read.
    first = false;
  }
  error = 0;
  return true;
}

std::string sampleFileNotes(const std::string& fileName, const SampleFileReport& report, int listed) {
  std::string notes;
  if (report.headerLine > 0)
    notes += base::cformat("\nLine %d of %s is a header line; skipped.", report.headerLine, fileName.c_str());
  const int bad = static_cast<int>(report.notNumberLines.size());
  // With listed = 5 and 7 bad lines, five line numbers are named and then "... and 2 more".
  for (int k = 0; k < bad && k < listed; ++k)
    notes += base::cformat("\nLine %d of %s: x, y or z is not a number; the line is skipped.",
                           report.notNumberLines[static_cast<size_t>(k)], fileName.c_str());
  if (bad > listed) notes += base::cformat("\n... and %d more lines whose x, y or z is not a number.", bad - listed);
  if (report.otherSkipped > 0)
    notes += base::cformat("\n%d line%s of %s %s not x, y, z (or x, y, z and a name); skipped.", report.otherSkipped,
                           report.otherSkipped == 1 ? "" : "s", fileName.c_str(), report.otherSkipped == 1 ? "is" : "are");
  // The total counts the not-number lines and the other skipped lines; the header is not included.
  if (report.skipped() > 0)
    notes += base::cformat("\n%d line%s skipped in all.", report.skipped(), report.skipped() == 1 ? "" : "s");
  return notes;
}

}  // namespace gridding
