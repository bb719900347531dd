#include "grid/result_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/format.h"
#include "base/text.h"
#include "base/text_lines.h"

namespace grid {

namespace {

// A whole field as a finite real (blanks around it allowed).
bool realField(std::string_view field, double& v) {
  const std::string t(base::trim(field));
  if (t.empty()) return false;
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  // strtod must consume the whole trimmed field, so "1.5x" fails; "inf" and "nan" parse but
  // isfinite refuses them.
  return *end == '\0' && std::isfinite(v);
}

// A whole field as an integer.
bool intField(std::string_view field, int& v) {
  const std::string t(base::trim(field));
  if (t.empty()) return false;
  char* end = nullptr;
  // errno is cleared so ERANGE afterwards can only come from this strtol; the bounds keep values
  // outside int out where long is wider.
  errno = 0;
  const long n = std::strtol(t.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || n < -2147483647L || n > 2147483647L) return false;
  v = static_cast<int>(n);
  return true;
}

// The fields of line 1 that read as the layout asks, in order; the count
// stops at the first that does not.
int headerFields(std::string_view line, ResultHeader& h) {
  const std::vector<std::string> f = base::split(line, ',');
  // Field n is read as an int where ints[n] is set and as a real otherwise: steps, points, width,
  // countX, countY, originX, originY. E.g. "2,6,0.5,3,2,10,20" gives 7, while "2,6,x,3,2,10,20"
  // stops at 2.
  int* ints[] = {&h.steps, &h.points, nullptr, &h.countX, &h.countY, nullptr, nullptr};
  double* reals[] = {nullptr, nullptr, &h.width, nullptr, nullptr, &h.originX, &h.originY};
  int n = 0;
  for (; n < 7 && n < static_cast<int>(f.size()); ++n) {
    const bool ok = ints[n] ? intField(f[n], *ints[n]) : realField(f[n], *reals[n]);
    if (!ok) break;
  }
  return n;
}

// Line 2 or 3: a count, then that many texts.
bool listLine(std::string_view line, int& count, std::vector<std::string>& texts) {
  std::vector<std::string> f = base::split(line, ',');
  if (f.empty() || !intField(f[0], count)) return false;
  // Every text after the count is kept, so there may be more than the count; the caller checks and
  // trims.
  texts.assign(f.begin() + 1, f.end());
  // A line end written as CR LF leaves nothing of the CR in the last text.
  if (!texts.empty() && !texts.back().empty() && texts.back().back() == '\r') texts.back().pop_back();
  return true;
}

bool readText(const std::string& path, std::string& text, std::string& error) {
  if (base::readTextFile(path, text)) return true;
  // errno is saved at once, before building the message can change it; when it is zero the message
  // uses ENOENT's text.
  const int e = errno;
  error = "File could not be opened: " + path + " (" + std::strerror(e ? e : ENOENT) + ")";
  return false;
}

// Everything ReadResultHeader checks, on the file's text.
bool parseHeader(const std::string& path, std::string_view text, ResultHeader& h, std::string& error) {
  // Builds into a local header and moves it to `h` only once all three lines pass, so `h` is
  // unchanged on failure.
  base::LineReader lines(text);
  std::string_view line;
  if (!lines.next(line) || base::trim(line).empty()) {
    error = "Read an empty line in the input file - CHR2-1";
    return false;
  }
  ResultHeader r;
  if (const int n = headerFields(line, r); n < 7) {
    error = base::cformat("Only Read %2i Fields from Header Buffer", n);
    return false;
  }
  if (r.steps < 1 || r.countX < 1 || r.countY < 1 || !(r.width > 0.0)) {
    error = base::cformat("%s: line 1: %d steps of %d x %d cells %g wide cannot be transferred", path.c_str(), r.steps,
                          r.countX, r.countY, r.width);
    return false;
  }
  // Multiplied in long long so large counts cannot overflow before the comparison; e.g. 3 by 2
  // cells need points = 6.
  if (static_cast<long long>(r.countX) * r.countY != r.points) {
    error = base::cformat("%s: line 1: %d points do not make %d x %d cells", path.c_str(), r.points, r.countX,
                          r.countY);
    return false;
  }
  if (!lines.next(line) || base::trim(line).empty()) {
    error = "Read an empty line in the input file - CHR2-2";
    return false;
  }
  // Fewer names than items fail; extra names are cut off below.
  if (!listLine(line, r.items, r.names) || r.items < 1 || static_cast<int>(r.names.size()) < r.items) {
    error = base::cformat("%s: line 2: expected the number of items and as many names", path.c_str());
    return false;
  }
  if (!lines.next(line) || base::trim(line).empty()) {
    error = "Read an empty line in the input file - CHR2-3";
    return false;
  }
  int unitCount = 0;
  if (!listLine(line, unitCount, r.units) || unitCount != r.items || static_cast<int>(r.units.size()) < r.items) {
    error = base::cformat("%s: line 3: expected %d units, one for each item", path.c_str(), r.items);
    return false;
  }
  // After this, names and units hold exactly `items` entries, so index k − 1 is valid for every
  // item k.
  r.names.resize(static_cast<size_t>(r.items));
  r.units.resize(static_cast<size_t>(r.items));
  // The length label decides the units of width and origin.
  for (const std::string& u : r.units) {
    const std::string_view t = base::trim(u);
    if (t == "in" || t == "ft" || t == "m") {
      r.lengthUnit = std::string(t);
      // The first of in, ft or m among the units sets label and factor; in and ft both get 1/12.
      // With none of them, the header's defaults stay.
      r.lengthFactor = t == "m" ? 1.0 : 1.0 / 12.0;
      break;
    }
  }
  h = std::move(r);
  return true;
}

}  // namespace

bool ReadResultHeader(const std::string& path, ResultHeader& header, std::string& error) {
  std::string text;
  return readText(path, text, error) && parseHeader(path, text, header, error);
}

bool LooksLikeResultFile(const std::string& path) {
  std::string text, error;
  ResultHeader h;
  if (!base::readTextFile(path, text)) return false;
  // A topography grid's header has an eighth field (the datum): not this layout.
  base::LineReader lines(text);
  std::string_view first;
  if (!lines.next(first) || base::split(first, ',').size() != 7) return false;
  return parseHeader(path, text, h, error);
}

// One row per step and item, steps outer, numbered from 1 without gaps. E.g. 2 steps of 3 items
// give rows 1 to 6, row 4 being step 2, item 1.
std::vector<ResultItem> ResultItems(const ResultHeader& h) {
  std::vector<ResultItem> rows;
  for (int s = 1; s <= h.steps; ++s)
    for (int k = 1; k <= h.items; ++k)
      rows.push_back({static_cast<int>(rows.size()) + 1, s, k, h.names[static_cast<size_t>(k - 1)],
                      h.units[static_cast<size_t>(k - 1)]});
  return rows;
}

// An item outside 1..items shows with no name, e.g. "<5> in step 1".
std::string ResultItemText(const ResultHeader& h, int step, int item) {
  const std::string name = item >= 1 && item <= h.items ? h.names[static_cast<size_t>(item - 1)] : std::string();
  return base::cformat("%s<%d> in step %d", name.c_str(), item, step);
}

// Points are stored x-major: all y lines for x = 0, then x = 1, each line holding one field per
// item, item k in field k. Step s begins after the 3 header lines and (s − 1) × points data lines;
// e.g. points = 6, step 2 skips 9 lines. `g` is assigned only on success.
bool ReadResultItem(const std::string& path, const ResultHeader& h, int step, int item, const std::string& title,
                    myGrid& g, std::string& error) {
  if (step < 1 || step > h.steps || item < 1 || item > h.items) {
    error = base::cformat("%s: there is no item %d of step %d (the file has %d steps of %d items)", path.c_str(), item,
                          step, h.steps, h.items);
    return false;
  }
  myGrid out;
  out.SetOrigin(h.gridOriginX(), h.gridOriginY(), 0.0);
  if (!out.SetUp(h.countX, h.countY, h.cellWidth(), h.cellWidth(), 0.0)) {
    error = base::cformat("%s: a grid of %d x %d cells %g wide cannot be made", path.c_str(), h.countX, h.countY,
                          h.cellWidth());
    return false;
  }
  out.SetTitle(title);
  std::string text;
  if (!readText(path, text, error)) return false;
  base::LineReader lines(text);
  std::string_view line;
  const long long skip = 3 + static_cast<long long>(step - 1) * h.points;
  // A short file ends the skip early; the first data read then fails with the empty-line error.
  for (long long k = 0; k < skip; ++k)
    if (!lines.next(line)) break;
  for (int x = 0; x < h.countX; ++x)
    for (int y = 0; y < h.countY; ++y) {
      if (!lines.next(line) || base::trim(line).empty()) {
        error = base::cformat("Read an empty line in the input file for row %d col %d", y, x);
        return false;
      }
      const std::vector<std::string> fields = base::split(line, ',');
      double v = 0;
      if (static_cast<int>(fields.size()) < item || !realField(fields[static_cast<size_t>(item - 1)], v)) {
        error = base::cformat("%s: line %zu: field %d is not a number: \"%s\"", path.c_str(), lines.lineNumber(), item,
                              std::string(base::trim(line)).c_str());
        return false;
      }
      out.SetValue(x, y, v);
    }
  // The nodes past the last cells take their neighbours' values.
  for (int y = 0; y < h.countY; ++y) out.SetValue(h.countX, y, out.Value(h.countX - 1, y));
  // This row runs to countX, so the corner node copies the value just set at (countX, countY − 1).
  for (int x = 0; x <= h.countX; ++x) out.SetValue(x, h.countY, out.Value(x, h.countY - 1));
  g = std::move(out);
  return true;
}

}  // namespace grid
