// Reading and writing the grid file formats of myGrid.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_check.h"
#include "base/format.h"
#include "base/text.h"
#include "grid/my_grid.h"
#include "base/text_lines.h"
#include "host/feedback.h"

namespace grid {

using base::appendFixed;
using base::LineReader;
using base::lineReal;
using base::readTextFile;

namespace {

constexpr const char* kMarker = "TORV Stability Application";

// "N" (either case, blanks around it allowed) marks a cell without data.
bool isNoDataText(std::string_view line) {
  if (line.empty() || (line[0] >= '0' && line[0] <= '9') || line[0] == '-') return false;
  const std::string_view t = base::trim(line);
  return t.size() == 1 && (t[0] == 'N' || t[0] == 'n');
}

bool fail(const char* message) {
  host::messageBox(message);
  return false;
}

// A value that is not a finite number ("nan", "inf", "1e309") is refused:
// the message names the file and the line.
bool failNotFinite(const std::string& fileName, size_t lineNumber) {
  host::messageBox(base::cformat("%s, line %zu: the value is not a finite number.", fileName.c_str(), lineNumber));
  return false;
}

// The writer's failure message, then the file and the cause.
bool failToWrite(const base::AtomicFile& file) {
  host::messageBox("File could not be opened to write\n" + file.target() + ": " + file.whyFailed());
  return false;
}

// The readers' open-failure message, then the file and the cause.
bool failToOpen(const std::string& fileName) {
  std::string why = base::whyNotReadable(fileName);
  if (why.empty()) why = "it cannot be read";
  host::messageBox("File could not be opened: " + fileName + " (" + why + ")");
  return false;
}

// Writes `text` through `file` once it has grown past a chunk, and at the end.
void flushIfFull(base::AtomicFile& file, std::string& text, bool last = false) {
  if (last || text.size() >= (1u << 20)) {
    file.write(text);
    text.clear();
  }
}

}  // namespace

bool myGrid::SaveGrd(const std::string& fileName) const {
  if (!IsDefined()) return fail("Grid is not defined!");
  base::AtomicFile file(fileName);
  if (!file.ok()) return failToWrite(file);

  std::string text;
  text += base::cformat("%f\n", origin_.y);
  text += base::cformat("%f\n", origin_.x);
  text += base::cformat("%f\n", origin_.y + nY_ * dY_);
  text += base::cformat("%f\n", origin_.x + nX_ * dX_);
  text += base::cformat("%d\n", nX_);
  text += base::cformat("%d\n", nY_);
  for (int j = 0; j <= nY_; ++j) {
    for (int i = 0; i <= nX_; ++i) {
      const double v = at(i, j);
      if (isNoData(v))
        text += 'N';
      else
        appendFixed(text, v);
      text += '\n';
    }
    flushIfFull(file, text);
  }
  text += title_;
  text += '\n';
  text += kMarker;
  flushIfFull(file, text, true);
  if (!file.commit()) {
    // A place that cannot take the file (a folder in the way) says so;
    // otherwise it was opened but not written (a full disk, a size limit):
    // say which file and the system's reason.
    if (!base::whyNotWritable(fileName).empty()) return failToWrite(file);
    host::messageBox(base::cformat("%s could not be written: %s", fileName.c_str(),
                                   std::strerror(file.error() ? file.error() : EIO)));
    return false;
  }
  return true;
}

bool myGrid::LoadGrd(const std::string& fileName, bool readValues) {
  std::string text;
  if (!readTextFile(fileName, text)) return failToOpen(fileName);
  LineReader lines(text);
  std::string_view line;

  static const char* const kHeaderErrors[] = {
      "Error in reading first line!", "Error in reading second line!", "Error in reading third line!",
      "Error in reading fourth line!", "Error in reading fifth line!",  "Error in reading sixth line!"};
  std::string_view header[6];
  for (int k = 0; k < 6; ++k)
    if (!lines.next(header[k])) return fail(kHeaderErrors[k]);
  const double minY = base::leadingReal(header[0]);
  const double minX = base::leadingReal(header[1]);
  const double maxY = base::leadingReal(header[2]);
  const double maxX = base::leadingReal(header[3]);
  const int nX = base::leadingInt(header[4]);
  const int nY = base::leadingInt(header[5]);
  if (nX < 1 || nY < 1) return fail("Error in calculating number of cells!");
  const double corners[4] = {minY, minX, maxY, maxX};
  for (size_t k = 0; k < 4; ++k)
    if (!std::isfinite(corners[k])) return failNotFinite(fileName, k + 1);

  // Read into a fresh grid and take it over only when the whole file has
  // been read, so a failed load leaves this grid as it was.
  myGrid loaded;
  loaded.fillValue_ = fillValue_;
  loaded.title_ = title_;
  const double dX = (maxX - minX) / nX, dY = (maxY - minY) / nY;
  if (!CanSetUp(nX, nY, dX, dY, 0.0)) return fail("Error in setting up grid!");
  // Cells of no width (or turned inside out) have no place on the drawing.
  if (!(dX > 0.0)) {
    host::messageBox(base::cformat("%s: the cell width in X is zero or negative.", fileName.c_str()));
    return false;
  }
  // A file too short to hold its values fails below anyway; finding out
  // first keeps a damaged header from allocating a huge grid for nothing.
  const int64_t nodes = (int64_t{nX} + 1) * (int64_t{nY} + 1);
  if (readValues && lines.remaining() < static_cast<size_t>(nodes)) return false;
  loaded.SetOrigin2d({minX, minY});
  if (!loaded.SetUp(nX, nY, dX, dY, 0.0)) return fail("Error in setting up grid!");
  if (!readValues) {
    takeLoaded(std::move(loaded));
    return true;
  }

  // The file runs along rows (i inner) while the grid is stored along
  // columns (j inner): rows are read a few at a time and stored together, so
  // each stored cache line is filled at once.
  constexpr int kRows = 8;
  std::vector<double> rows(static_cast<size_t>(kRows) * static_cast<size_t>(nX + 1));
  host::progressStart("Loading grid ...", 0, nY);
  for (int j0 = 0; j0 <= nY; j0 += kRows) {
    const int count = std::min(kRows, nY + 1 - j0);
    for (int b = 0; b < count; ++b) {
      host::progressPosition(j0 + b);
      double* row = rows.data() + static_cast<size_t>(b) * static_cast<size_t>(nX + 1);
      for (int i = 0; i <= nX; ++i) {
        if (!lines.next(line)) {
          host::progressRestore();
          return false;
        }
        row[i] = isNoDataText(line) ? kNoData : lineReal(line);
        if (!std::isfinite(row[i])) {
          host::progressRestore();
          return failNotFinite(fileName, lines.lineNumber());
        }
      }
    }
    for (int i = 0; i <= nX; ++i)
      for (int b = 0; b < count; ++b) loaded.at(i, j0 + b) = rows[static_cast<size_t>(b) * static_cast<size_t>(nX + 1) + i];
  }
  host::progressRestore();

  std::string_view marker;
  if (lines.next(line)) loaded.title_ = std::string(line);
  if (!lines.next(marker)) marker = {};
  const bool markerAsTitle = base::iequals(base::trim(loaded.title_), kMarker);
  if (markerAsTitle) loaded.title_.clear();  // no title line: the marker is not a title
  if (!base::iequals(base::trim(marker), kMarker) && !markerAsTitle) {
    // Node values (corners of the cells): each cell takes the mean of its
    // four corners. Walking up in i and j, every average still reads
    // neighbours that have not been replaced.
    for (int j = 0; j < nY; ++j)
      for (int i = 0; i < nX; ++i)
        loaded.at(i, j) = (loaded.at(i, j) + loaded.at(i + 1, j) + loaded.at(i + 1, j + 1) + loaded.at(i, j + 1)) * 0.25;
  }
  takeLoaded(std::move(loaded));
  return true;
}

namespace {

// Reads the fields of a comma-separated line as sscanf does with a format of
// "%d" and "%f" fields separated by ","; `kinds` names the fields ('d' or
// 'f'). Reading stops at the first field that does not match, leaving that
// field and the rest at 0. Reals are read as 32-bit floats and widened.
// Answers the number of fields read.
int scanFields(std::string_view line, const char* kinds, double* out) {
  std::string buf(line.substr(0, 4096));
  const char* p = buf.c_str();
  int n = 0;
  for (int k = 0; kinds[k]; ++k) {
    if (k > 0) {
      if (*p != ',') return n;
      ++p;
    }
    char* end = nullptr;
    errno = 0;
    if (kinds[k] == 'd') {
      const long v = std::strtol(p, &end, 10);
      if (end == p) return n;
      out[k] = static_cast<double>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    } else {
      const float v = std::strtof(p, &end);
      if (end == p) return n;
      out[k] = static_cast<double>(v);
    }
    p = end;
    ++n;
  }
  return n;
}

}  // namespace

bool myGrid::ImportTop(const std::string& fileName, bool readValues) {
  std::string text;
  if (!readTextFile(fileName, text)) return failToOpen(fileName);
  LineReader lines(text);
  std::string_view line;
  if (!lines.next(line)) return fail("Could not read from input file.");

  // total cells, cell width, nX, nY, origin x, origin y, mean
  double f[8] = {};
  std::string_view skipped;
  if (base::startsWith(line, "1,")) {
    scanFields(line, "ddfddfff", f);
    lines.next(skipped);  // title
    lines.next(skipped);  // units
  } else {
    scanFields(line, "dfddfff", f + 1);
  }
  const double total = f[1], width = f[2];
  const int nX = static_cast<int>(f[3]), nY = static_cast<int>(f[4]);
  if (nX < 1 || nY < 1 || !(width >= 0.0001) || !std::isfinite(width) || nX > total) return fail(" bad grid definition -- 2!");
  if (nX > 2000 || nY > 2000) return fail("bad grid definition -- 3!");
  if (!std::isfinite(f[5]) || !std::isfinite(f[6]) || !std::isfinite(f[7])) return failNotFinite(fileName, 1);

  myGrid loaded;
  loaded.fillValue_ = fillValue_;
  loaded.title_ = title_;
  loaded.SetOrigin(f[5], f[6], 0.0);
  if (!loaded.SetUp(nX, nY, width, width, 0.0)) return false;
  if (readValues) {
    for (int i = 0; i < nX; ++i)
      for (int j = 0; j < nY; ++j) {
        if (!lines.next(line)) return false;
        loaded.at(i, j) = lineReal(line);
        if (!std::isfinite(loaded.at(i, j))) return failNotFinite(fileName, lines.lineNumber());
      }
  }
  takeLoaded(std::move(loaded));
  return true;
}

}  // namespace grid
