#include "gridding/points_text_file.h"

#include <cerrno>
#include <cmath>
#include <fstream>

#include "base/text.h"

namespace gridding {

std::optional<geom::Point3d> parseSampleLine(std::string_view line) {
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
  const geom::Point3d p{base::leadingReal(fields[0]), base::leadingReal(fields[1]), base::leadingReal(fields[2])};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return std::nullopt;
  return p;
}

bool readSampleFile(const std::string& fileName, SampleList& out, unsigned& error) {
  errno = 0;
  std::ifstream in(fileName);
  if (!in) {
    error = static_cast<unsigned>(errno != 0 ? errno : ENOENT);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (auto p = parseSampleLine(line)) out.push_back(*p);
  }
  error = 0;
  return true;
}

}  // namespace gridding
