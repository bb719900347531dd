/*
 * Reads the seam grid file into a SeamGridText: the header's two counts and two origin
 * coordinates, then exactly nY rows of nX printable codes. Only blank lines may follow the rows.
 * Every refusal goes through fail, which names the file, the line (0 when no line applies) and
 * error number 1.
 */
#include "model/seam_grid_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/format.h"
#include "base/text.h"
#include "base/text_lines.h"

namespace model {

namespace {

InputError fail(const std::string& path, std::size_t line, std::string message) {
  InputError e;
  e.file = path;
  e.line = line;
  e.number = 1;
  e.message = std::move(message);
  return e;
}

// A whole field as an integer or a finite real; false when it is not one.
bool wholeInt(std::string_view field, int& out) {
  const std::string s(base::trim(field));
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // Accepts only a number in 0..1000000 with nothing after it; errno catches a value too large for
  // long. Zero passes here and is refused by the caller.
  if (*end != '\0' || errno != 0 || v < 0 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool wholeReal(std::string_view field, double& out) {
  const std::string s(base::trim(field));
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod turns an overflowing number into an infinity, which isfinite refuses.
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

ReadResult<SeamGridText> readSeamGridText(const std::string& path) {
  std::string text;
  // errno may be 0 after a failed read, so the message then gives the text for EIO.
  if (!base::readTextFile(path, text))
    return fail(path, 0, base::cformat("cannot read the seam grid file: %s", std::strerror(errno ? errno : EIO)));
  base::LineReader lines(text);
  std::string_view line;
  if (!lines.next(line)) return fail(path, 0, "the seam grid file is empty");
  SeamGridText grid;
  const std::vector<std::string> fields = base::split(line, ',');
  if (fields.size() != 4 || !wholeInt(fields[0], grid.nX) || !wholeInt(fields[1], grid.nY) ||
      !wholeReal(fields[2], grid.originX) || !wholeReal(fields[3], grid.originY))
    return fail(path, 1, "the first line must be \"nX,nY,origin x,origin y\" (two counts and two numbers)");
  if (grid.nX < 1 || grid.nY < 1) return fail(path, 1, "the element counts must be at least 1");
  while (static_cast<int>(grid.rows.size()) < grid.nY) {
    // The missing row would be the line after the last one read.
    if (!lines.next(line))
      return fail(path, lines.lineNumber() + 1,
                  base::cformat("the file ends after %zu of its %d rows", grid.rows.size(), grid.nY));
    if (static_cast<int>(line.size()) != grid.nX)
      return fail(path, lines.lineNumber(),
                  base::cformat("a row must hold %d codes, this one holds %zu characters", grid.nX, line.size()));
    // Only characters 33..126 count as codes: the space is tested apart because it is 32, and the
    // tab is already below 32.
    for (std::size_t k = 0; k < line.size(); ++k)
      if (line[k] == ' ' || line[k] == '\t' || static_cast<unsigned char>(line[k]) < 32 ||
          static_cast<unsigned char>(line[k]) > 126)
        return fail(path, lines.lineNumber(), base::cformat("column %zu holds no element code", k + 1));
    grid.rows.emplace_back(line);
  }
  while (lines.next(line))
    if (!base::trim(line).empty())
      return fail(path, lines.lineNumber(), base::cformat("more rows than the %d the first line gives", grid.nY));
  return grid;
}

}  // namespace model
