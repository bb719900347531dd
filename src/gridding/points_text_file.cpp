#include "gridding/points_text_file.h"

#include <cerrno>
#include <cmath>
#include <fstream>

#include "base/text.h"

namespace gridding {

namespace {

// The three numbers of a sample line, finite or not.
std::optional<geom::Point3d> splitSampleLine(std::string_view line) {
  const char sep = line.find(',') != std::string_view::npos ? ',' : ' ';
  std::string text(base::trim(line));
  // Collapse runs of blanks: "a  b" and "a b" split alike.
  std::string collapsed;
  collapsed.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed += c;
  }
  const std::vector<std::string> fields = base::split(collapsed, sep);
  if (fields.size() != 3) return std::nullopt;
  return geom::Point3d{base::leadingReal(fields[0]), base::leadingReal(fields[1]), base::leadingReal(fields[2])};
}

bool isFinite(const geom::Point3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

std::optional<geom::Point3d> parseSampleLine(std::string_view line) {
  auto p = splitSampleLine(line);
  if (p && !isFinite(*p)) return std::nullopt;
  return p;
}

bool readSampleFile(const std::string& fileName, SampleList& out, unsigned& error, size_t* notFiniteLine) {
  errno = 0;
  std::ifstream in(fileName);
  if (!in) {
    error = static_cast<unsigned>(errno != 0 ? errno : ENOENT);
    return false;
  }
  std::string line;
  size_t lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    auto p = splitSampleLine(line);
    if (!p) continue;
    if (!isFinite(*p)) {
      error = EDOM;
      if (notFiniteLine) *notFiniteLine = lineNumber;
      return false;
    }
    out.push_back(*p);
  }
  error = 0;
  return true;
}

}  // namespace gridding
