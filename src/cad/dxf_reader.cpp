/*
 * Parses ASCII DXF text into a new Drawing, along with a report of what was repaired and what was
 * skipped. A Lexer splits the text into (code, value) pairs with one pair of look-back, and can
 * release pages of a mapped file behind it. Reader::run walks the sections, and each section
 * reader gathers the groups up to the next 0 group and turns them into table records, blocks,
 * entities or raw objects. Entities go through readHead and then a per-type reader from
 * entityReaders(); unhandled types, paper-space entities, unknown sections and unknown objects are
 * kept as text records in ForeignData. Objects are only indexed during the pass and resolved in
 * finish(); any error is thrown as DxfError and turned into a "DXF error at line N" message by
 * readDxf.
 */
#include "cad/dxf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "cad/dxf_text.h"

namespace cad {
namespace {

// A failure inside the reader; turned into the error text at readDxf.
struct DxfError {
  // The line shown to the user; readDxf shows 0 as 1.
  size_t line;
  std::string what;
};

// Handles beyond this are refused: the drawing hands out handles above the
// largest one read, and must never run past the end of the range.
constexpr Handle kMaxHandle = 0xFFFFFFFFFFFFull;

// One pair; value is a view into the lexer's text and stays valid only as long as that text does.
struct Group {
  int code = 0;
  std::string_view value;
  size_t line = 0;  // line of the value
};

// Splits the text into (group code, value) pairs, one pair at a time, with
// one pair of look-back.
class Lexer {
 public:
  // The release callback is held by pointer, so the function object it points to must outlive the
  // lexer.
  Lexer(std::string_view text, const std::function<void(size_t)>* release) : text_(text), release_(release) {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // a byte-order mark some Windows programs write
  }

  // The next pair; false at the end of the text.
  bool next(Group& g) {
    // A pair pushed back by unread() is answered again, with its start offset, before any new text
    // is read.
    if (hasPending_) {
      g = pending_;
      hasPending_ = false;
      start_ = pendingStart_;
      return true;
    }
    if (pos_ >= text_.size()) return false;
    start_ = pos_;
    // Each pair takes two lines and line_ counts both, so a group's code sits on g.line - 1, which
    // is why errors about the code use that line.
    const size_t codeLine = ++line_;
    const std::string_view codeText = base::trim(takeLine());
    int code = 0;
    const auto [p, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    // The code must be a whole non-negative integer with nothing after it once trimmed: " 10"
    // passes, while "10a", "" and "-1" throw.
    if (codeText.empty() || ec != std::errc() || p != codeText.data() + codeText.size() || code < 0)
      throw DxfError{codeLine, "group code expected, found \"" + printable(codeText) + "\""};
    // A code on the last line has no value line after it.
    if (pos_ >= text_.size()) throw DxfError{codeLine + 1, base::cformat("unexpected end of file after group code %d", code)};
    g.line = ++line_;
    g.code = code;
    g.value = takeLine();
    // For CRLF text only the value's '\r' needs stripping here; trim has already removed the
    // code's.
    if (!g.value.empty() && g.value.back() == '\r') g.value.remove_suffix(1);
    // The callback runs at most once per kReleaseStep bytes of progress, each time with the offset
    // just past the pair answered.
    if (release_ && *release_ && pos_ - released_ >= kReleaseStep) {
      released_ = pos_;
      (*release_)(pos_);
    }
    return true;
  }
  // The next pair, which must exist.
  Group need() {
    Group g;
    // line_ + 1 is the line where the missing pair should have started.
    if (!next(g)) throw DxfError{line_ + 1, "unexpected end of file"};
    return g;
  }
  // Only one pair can be pushed back; a second unread before next() overwrites the first.
  void unread(const Group& g) {
    pending_ = g;
    pendingStart_ = start_;
    hasPending_ = true;
  }
  size_t line() const { return line_; }
  // Offset of the pair last answered by next().
  size_t groupStart() const { return start_; }
  // Offset of the pair next() answers next.
  size_t nextStart() const { return hasPending_ ? pendingStart_ : pos_; }
  // Offsets come from groupStart and nextStart, so a slice spans whole pairs of the original text.
  std::string_view slice(size_t from, size_t to) const { return text_.substr(from, to - from); }

  // A value shortened and stripped of control characters, for messages.
  static std::string printable(std::string_view v) {
    std::string out;
    // Control characters become '?' so a binary or garbled value cannot break the message; a
    // 50-character value shows its first 40 characters and "...".
    for (char c : v.substr(0, 40)) out += (static_cast<unsigned char>(c) < 32 || c == 127) ? '?' : c;
    if (v.size() > 40) out += "...";
    return out;
  }

 private:
  std::string_view takeLine() {
    // A last line without '\n' runs to the end of the text.
    const size_t end = text_.find('\n', pos_);
    std::string_view l = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    return l;
  }

  // 4 << 20 bytes is 4 MiB.
  static constexpr size_t kReleaseStep = 4 << 20;
  std::string_view text_;
  const std::function<void(size_t)>* release_ = nullptr;
  size_t released_ = 0;
  size_t pos_ = 0;
  size_t line_ = 0;
  size_t start_ = 0, pendingStart_ = 0;
  Group pending_;
  bool hasPending_ = false;
};

// The groups of a stretch of DXF text that the lexer has read once (so it
// is well formed): its first 0 group names the record.
// With `named` false every pair is a group and the type is left empty.
ForeignRecord foreignRecord(std::string_view text, bool named = true) {
  ForeignRecord r;
  size_t pos = 0;
  bool first = named;
  // The same line splitting as the lexer, with '\r' stripped from code and value alike.
  auto line = [&] {
    const size_t end = text.find('\n', pos);
    std::string_view l = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
  };
  if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
  while (pos < text.size()) {
    const std::string_view codeText = base::trim(line());
    int code = 0;
    std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    const std::string_view value = line();
    // With `named`, the first pair's value becomes the record type (e.g. "LINE") and is not stored
    // as a group; the rest are kept as raw values, not decoded.
    if (first) {
      r.type = std::string(base::trim(value));
      first = false;
    } else {
      r.groups.push_back({code, std::string(value)});
    }
  }
  return r;
}

double real(const Group& g) {
  const std::string_view v = base::trim(g.value);
  double d = 0.0;
  const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // Only a whole finite number is accepted after trimming: "1e3" gives 1000, while "", "1.5x",
  // "nan" and "inf" throw with the value shown.
  if (v.empty() || ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d))
    throw DxfError{g.line, base::cformat("group code %d: not a number: \"%s\"", g.code, Lexer::printable(g.value).c_str())};
  return d;
}

std::int64_t integer(const Group& g) {
  const std::string_view v = base::trim(g.value);
  std::int64_t i = 0;
  const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
  // An exact integer is answered as it is.
  if (!v.empty() && ec == std::errc() && p == v.data() + v.size()) return i;
  // Some writers put integers as reals ("1.0").
  const double d = real(g);
  // A real is accepted only when it is whole and within 9e15, where every whole double converts
  // exactly: "1.0" gives 1, while "1.5" and "1e20" throw.
  if (d != std::floor(d) || std::fabs(d) > 9e15)
    throw DxfError{g.line, base::cformat("group code %d: not an integer: \"%s\"", g.code, Lexer::printable(g.value).c_str())};
  return static_cast<std::int64_t>(d);
}

int int32(const Group& g) {
  const std::int64_t i = integer(g);
  // Values outside int range throw instead of wrapping, e.g. 3000000000.
  if (i < INT32_MIN || i > INT32_MAX)
    throw DxfError{g.line, base::cformat("group code %d: integer out of range: \"%s\"", g.code, Lexer::printable(g.value).c_str())};
  return static_cast<int>(i);
}

Handle handle(const Group& g) {
  const Handle h = parseHandle(g.value);
  // A handle past kMaxHandle reads as kNoHandle, so it is neither reserved nor kept.
  return h > kMaxHandle ? kNoHandle : h;
}

// DXF angles are in degrees; the drawing keeps radians, e.g. 90 becomes pi/2.
double degrees(const Group& g) { return real(g) * std::numbers::pi / 180.0; }

// Text values go through decodeDxfText, while codes and handles use the raw value.
std::string text(const Group& g) { return decodeDxfText(g.value); }

// Sets the x, y or z of `p` from a point group: `base` is the x code.
bool setCoord(Point3d& p, const Group& g, int base) {
  // With base 10, codes 10, 20 and 30 set x, y and z; any other code answers false, which lets
  // callers chain several setCoord calls with ||.
  if (g.code == base) p.x = real(g);
  else if (g.code == base + 10) p.y = real(g);
  else if (g.code == base + 20) p.z = real(g);
  else return false;
  return true;
}

// Reads a data list (xrecord data, xdata items) from groups[from, to):
// points take their y and z from the groups that follow.
DataList readDataList(const std::vector<Group>& groups, size_t from, size_t to) {
  DataList out;
  for (size_t i = from; i < to; ++i) {
    const Group& g = groups[i];
    switch (valueKind(g.code)) {
      case ValueKind::Point: {
        Point3d p{real(g), 0.0, 0.0};
        // y and z are taken only when their codes follow at once: 1010 then 1020 gives a point
        // with z 0, and a lone 1010 keeps y and z 0.
        if (i + 1 < to && groups[i + 1].code == g.code + 10) p.y = real(groups[++i]);
        if (i + 1 < to && groups[i + 1].code == g.code + 20) p.z = real(groups[++i]);
        out.push_back(DataItem::point(g.code, p));
        break;
      }
      case ValueKind::Real: out.push_back(DataItem::real(g.code, real(g))); break;
      case ValueKind::Int:
      case ValueKind::Bool: out.push_back(DataItem::integer(g.code, integer(g))); break;
      // Handles are kept as trimmed text and not parsed, so they are written back as read.
      case ValueKind::Handle: out.push_back(DataItem::text(g.code, std::string(base::trim(g.value)))); break;
      case ValueKind::Text:
      // A code that valueKind does not know is kept as decoded text.
      case ValueKind::Invalid: out.push_back(DataItem::text(g.code, text(g))); break;
    }
  }
  return out;
}

// Reads the xdata that starts at groups[from] (a 1001 group).
XDataList readXData(const std::vector<Group>& groups, size_t from) {
  XDataList out;
  size_t i = from;
  while (i < groups.size()) {
    if (groups[i].code != 1001) {  // stray group after the xdata: ignore it
      ++i;
      continue;
    }
    const std::string app(base::trim(groups[i].value));
    // One application's part runs up to the next 1001 group.
    size_t end = i + 1;
    while (end < groups.size() && groups[end].code != 1001) ++end;
    // Its items end at the first code below 1000; any groups after that, before the next 1001, are
    // not read.
    size_t dataEnd = i + 1;
    while (dataEnd < end && groups[dataEnd].code >= 1000) ++dataEnd;
    // An empty application name drops that application's items.
    if (!app.empty()) setXData(out, app, readDataList(groups, i + 1, dataEnd));
    i = end;
  }
  return out;
}

// Common entity properties and the groups that carry the geometry.
struct EntityHead {
  Entity entity;
  bool paperSpace = false;
  std::vector<Group> geometry;  // the groups of the type's own data
};

// The head is reused from one entity to the next, so every field is reset first.
void readHead(const std::vector<Group>& groups, EntityHead& head) {
  head.entity = Entity();
  head.paperSpace = false;
  head.geometry.clear();
  // Inside a "{NAME ... }" block of application groups; only the
  // persistent reactors of ACAD_REACTORS are kept.
  bool inBlock = false, inReactors = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    const Group& g = groups[i];
    if (g.code == 102) {
      const std::string_view v = base::trim(g.value);
      // A 102 value starting with '{' opens an application block and any other 102 value closes
      // it; only the 330 handles inside ACAD_REACTORS are kept.
      inBlock = !v.empty() && v[0] == '{';
      inReactors = v == "{ACAD_REACTORS";
      continue;
    }
    if (inBlock) {
      if (inReactors && g.code == 330 && handle(g) != kNoHandle) head.entity.reactors.push_back(handle(g));
      continue;
    }
    switch (g.code) {
      // Xdata is taken as the end of the entity: readXData consumes all remaining groups and the
      // loop stops.
      case 1001: head.entity.xdata = readXData(groups, i); return;
      case 5: head.entity.handle = handle(g); break;
      case 8: head.entity.layer = text(g); break;
      case 62: {
        const int c = int32(g);
        // Colours 0 to 256 are kept, and a negative colour is taken as its positive (-5 gives 5);
        // anything else, such as 300 or -300, becomes kByLayer.
        head.entity.colour = (c >= 0 && c <= 256) ? c : (c < 0 && c >= -255 ? -c : kByLayer);
        break;
      }
      case 6: head.entity.linetype = text(g); break;
      case 67: head.paperSpace = integer(g) != 0; break;
      // Common entity codes that the drawing does not model are dropped here rather than passed to
      // the type readers.
      case 100: case 330: case 360: case 370: case 420: case 430: case 440: case 390: case 347: case 348:
      case 284: case 48: case 60: case 310: case 160:
        break;
      // Everything else is left for the type reader, in file order.
      default: head.geometry.push_back(g); break;
    }
  }
}

// Object coordinates with the normal (0, 0, -1) mirror x (the arbitrary
// axis rule); other normals are taken as (0, 0, 1).
bool mirroredNormal(const std::vector<Group>& geometry) {
  // Only the z of the normal is looked at; its x and y are ignored.
  for (const Group& g : geometry)
    if (g.code == 230) return real(g) < 0.0;
  return false;
}

// Walks groups in order for the entities whose data comes in sequences.
class Cursor {
 public:
  // The cursor holds a reference to the group vector, which must outlive it.
  explicit Cursor(const std::vector<Group>& g, std::string_view type) : groups_(g), type_(type) {}
  bool done() const { return i_ >= groups_.size(); }
  const Group* peek(size_t ahead = 0) const { return i_ + ahead >= groups_.size() ? nullptr : &groups_[i_ + ahead]; }
  bool at(int code) const { return !done() && groups_[i_].code == code; }
  // The group with `code` if it comes next.
  const Group* take(int code) { return at(code) ? &groups_[i_++] : nullptr; }
  const Group& need(int code) {
    if (!at(code)) {
      // The error line is the code line of the group found, or just past the last group when the
      // groups ran out.
      const size_t line = done() ? (groups_.empty() ? 0 : groups_.back().line + 1) : groups_[i_].line - 1;
      throw DxfError{line, base::cformat("%s: group code %d expected", std::string(type_).c_str(), code)};
    }
    return groups_[i_++];
  }
  // x and y are required and z is optional and dropped; e.g. 10, 20, 30 reads (x, y) and consumes
  // the 30.
  Point2d need2d(int code) {
    Point2d p;
    p.x = real(need(code));
    p.y = real(need(code + 10));
    take(code + 20);
    return p;
  }
  void skip() { ++i_; }
  size_t remaining() const { return done() ? 0 : groups_.size() - i_; }

 private:
  const std::vector<Group>& groups_;
  std::string_view type_;
  size_t i_ = 0;
};

std::vector<double> needReals(Cursor& c, int code, std::int64_t n) {
  std::vector<double> out;
  // Each value takes a group or throws, so a huge n stops at the first missing group.
  for (std::int64_t k = 0; k < n; ++k) out.push_back(real(c.need(code)));
  return out;
}

// A count the file promises for what follows in `c`. Every loop over a
// count takes at least one group a turn or stops, so that a huge count
// cannot keep it going; a loop over groups that may be missing is bounded
// by the groups left (`bounded`).
std::int64_t count(const Group& g, const Cursor& c, bool bounded = false) {
  const std::int64_t n = integer(g);
  if (n < 0) throw DxfError{g.line, base::cformat("group code %d: negative count", g.code)};
  // With bounded, a count of 1000000 with 12 groups left becomes 12.
  return bounded ? std::min<std::int64_t>(n, static_cast<std::int64_t>(c.remaining())) : n;
}

HatchEdge readHatchEdge(Cursor& c) {
  const Group& t = c.need(72);
  // Edge types 1 to 4 are read as line, circular arc, elliptic arc and spline; any other type
  // throws below.
  switch (int32(t)) {
    case 1: {
      HatchLineEdge e;
      e.start = c.need2d(10);
      e.end = c.need2d(11);
      return e;
    }
    case 2: {
      HatchArcEdge e;
      e.centre = c.need2d(10);
      e.radius = real(c.need(40));
      e.startAngle = degrees(c.need(50));
      e.endAngle = degrees(c.need(51));
      // 73 is optional here; without it the edge keeps its default direction.
      if (auto g = c.take(73)) e.counterClockwise = integer(*g) != 0;
      return e;
    }
    case 3: {
      HatchEllipseEdge e;
      e.centre = c.need2d(10);
      e.majorAxis = c.need2d(11);
      e.ratio = real(c.need(40));
      e.startAngle = degrees(c.need(50));
      e.endAngle = degrees(c.need(51));
      if (auto g = c.take(73)) e.counterClockwise = integer(*g) != 0;
      return e;
    }
    case 4: {
      HatchSplineEdge e;
      e.degree = int32(c.need(94));
      if (auto g = c.take(73)) e.rational = integer(*g) != 0;
      if (auto g = c.take(74)) e.periodic = integer(*g) != 0;
      // Both counts come before the knots and control points they size.
      const std::int64_t nk = count(c.need(95), c);
      const std::int64_t nc = count(c.need(96), c);
      e.knots = needReals(c, 40, nk);
      for (std::int64_t k = 0; k < nc; ++k) {
        e.controlPoints.push_back(c.need2d(10));
        // A weight is taken only when a 42 follows the point, so the weights may be fewer than the
        // control points.
        if (auto w = c.take(42)) e.weights.push_back(real(*w));
      }
      // Newer files add fit data: 97 count, 11/21 points, 12/22 and 13/23
      // tangents. A 97 not followed by fit data is the loop's source count.
      if (c.at(97)) {
        // The 97 is only peeked at, not consumed, until it is known to start fit data; otherwise
        // readHatch reads it as the loop's source count.
        const std::int64_t nf = count(*c.peek(), c);
        const Group* after = c.peek(1);
        // It starts fit data when a positive count is followed by an 11 point, or a zero count by
        // another 97 or a 12 tangent.
        const bool fit = after && ((nf > 0 && after->code == 11) || (nf == 0 && (after->code == 97 || after->code == 12)));
        if (fit) {
          c.skip();
          for (std::int64_t k = 0; k < nf; ++k) e.fitPoints.push_back(c.need2d(11));
          if (c.at(12)) e.startTangent = c.need2d(12);
          if (c.at(13)) e.endTangent = c.need2d(13);
        }
      }
      return e;
    }
    // An unknown edge type throws, since its size, and so where the next edge starts, cannot be
    // known.
    default: throw DxfError{t.line, base::cformat("HATCH: unknown edge type %d", int32(t))};
  }
}

class Reader {
 public:
  Reader(std::string_view text, DxfReadReport& report, const std::function<void(size_t)>* release)
      : lex_(text, release), report_(report) {
    // The drawing starts with the defaults of a new drawing; records read later replace the ones
    // of the same name.
    drawing_ = std::make_unique<Drawing>();
  }

  std::unique_ptr<Drawing> run() {
    Group g;
    bool sawEof = false, sawSection = false;
    std::string last;  // the section read last
    while (lex_.next(g)) {
      // 999 comment groups are skipped between sections.
      if (g.code == 999) continue;
      if (g.code != 0) {
        // Before the first section a non-zero group means the text is not DXF; after it, stray
        // groups are passed over.
        if (!sawSection) throw DxfError{g.line - 1, base::cformat("group code 0 expected, found %d", g.code)};
        passStray(g, last);
        continue;
      }
      const std::string_view v = base::trim(g.value);
      if (v == "EOF") {
        sawEof = true;
        break;
      }
      // Tolerated only once a section has been read; before that it falls through to the SECTION
      // check below and throws.
      if (v == "ENDSEC" && sawSection) {  // one ENDSEC too many
        report_.repaired.push_back(base::cformat("line %zu: stray ENDSEC passed over", g.line - 1));
        continue;
      }
      if (v != "SECTION") throw DxfError{g.line, "SECTION expected, found \"" + Lexer::printable(v) + "\""};
      sawSection = true;
      const Group name = lex_.need();
      // name.line - 1 is the line of its group code.
      if (name.code != 2) throw DxfError{name.line - 1, "section name (group code 2) expected"};
      const std::string_view n = base::trim(name.value);
      last = std::string(n);
      if (n == "HEADER") readHeader();
      else if (n == "TABLES") readTables();
      else if (n == "BLOCKS") readBlocks();
      else if (n == "ENTITIES") readEntities(nullptr, "ENDSEC");
      else if (n == "OBJECTS") readObjects();
      else keepSection(last);
    }
    // Text with no section at all is not DXF, and text with sections but no EOF was cut short;
    // both throw.
    if (!sawSection) throw DxfError{lex_.line() + 1, "not a DXF file (no SECTION)"};
    if (!sawEof) throw DxfError{lex_.line() + 1, "unexpected end of file (EOF missing)"};
    // finish resolves the objects once every entity is in the drawing.
    finish();
    return std::move(drawing_);
  }

 private:
  // Reads the groups up to (not including) the next group 0.
  void readUntilZero(std::vector<Group>& out) {
    out.clear();
    Group g;
    while (lex_.next(g)) {
      if (g.code == 0) {
        // The 0 group is pushed back so the caller reads the next record's type itself.
        lex_.unread(g);
        return;
      }
      out.push_back(g);
    }
    // Running out of text before a 0 group means the record was cut off.
    throw DxfError{lex_.line() + 1, "unexpected end of file"};
  }

  // The next group, which must be a 0 group; answers its value.
  std::string_view needZero() {
    const Group g = lex_.need();
    if (g.code != 0) throw DxfError{g.line - 1, base::cformat("group code 0 expected, found %d", g.code)};
    return base::trim(g.value);
  }

  // Groups between sections, where only a 0 group may stand: passed over
  // up to the next 0 group, as a CAD program's recover mode does.
  void passStray(const Group& first, const std::string& after) {
    // n already counts `first`, so a lone stray group reports 1.
    size_t n = 1;
    Group g;
    while (lex_.next(g)) {
      if (g.code == 0) {
        lex_.unread(g);
        break;
      }
      ++n;
    }
    report_.repaired.push_back(base::cformat("line %zu: %zu stray group%s after the %s section passed over",
                                             first.line - 1, n, n == 1 ? "" : "s",
                                             after.empty() ? "previous" : after.c_str()));
  }

  // A section the drawing does not model (a thumbnail image, classes,
  // application data): its groups, whatever they are, kept as read up to
  // its ENDSEC.
  void keepSection(const std::string& name) {
    // The start is taken before reading, so the kept text begins with the section's first group
    // after its name.
    const size_t start = lex_.nextStart();
    Group g;
    for (;;) {
      // Every non-zero group is passed over unread, whatever its code.
      if (!lex_.next(g)) throw DxfError{lex_.line() + 1, "unexpected end of file in section " + Lexer::printable(name)};
      if (g.code != 0) continue;
      const std::string_view v = base::trim(g.value);
      if (v == "ENDSEC") break;
      if (v == "EOF" || v == "SECTION") {  // ENDSEC left out: the section ends here
        lex_.unread(g);
        report_.repaired.push_back(base::cformat("line %zu: ENDSEC of section %s missing", g.line - 1,
                                                 Lexer::printable(name).c_str()));
        break;
      }
    }
    // The slice runs up to, but not including, the ENDSEC (or the pushed-back SECTION or EOF), and
    // holds no type pair, so the section name is set as the type.
    ForeignRecord r = foreignRecord(lex_.slice(start, lex_.groupStart()), false);
    r.type = name;
    if (!r.groups.empty()) drawing_->foreign().sections.push_back(std::move(r));  // an empty one is nothing to keep
  }

  void reserve(Handle h) {
    // kNoHandle, which a missing or out-of-range handle reads as, reserves nothing.
    if (h != kNoHandle) drawing_->reserveHandle(h);
  }

  // --- HEADER ---------------------------------------------------------------

  void readHeader() {
    std::string var;
    Point3d point;
    Group g;
    for (;;) {
      g = lex_.need();
      if (g.code == 0) {
        if (base::trim(g.value) == "ENDSEC") {
          // Variables after the end (some writers put an early ENDSEC):
          // the header goes on, as a recover would read it.
          Group after;
          if (!lex_.next(after)) return;
          lex_.unread(after);
          // Only a 9 group (a variable name) reopens the header; anything else means the ENDSEC
          // really ended it.
          if (after.code != 9) return;
          report_.repaired.push_back(base::cformat(
              "line %zu: HEADER variables after its ENDSEC read into the header", after.line - 1));
          continue;
        }
        if (base::trim(g.value) == "SECTION" || base::trim(g.value) == "EOF") {
          lex_.unread(g);
          report_.repaired.push_back(base::cformat("line %zu: ENDSEC of section HEADER missing", g.line - 1));
          return;
        }
        // Any other 0 group inside the header is an error.
        throw DxfError{g.line, "ENDSEC expected in HEADER"};
      }
      if (g.code == 9) {
        // A 9 group names the variable that the following groups belong to, until the next 9.
        var = std::string(base::trim(g.value));
        continue;
      }
      // Only these variables are read; the groups of any other variable are passed over.
      if (var == "$ACADVER" && g.code == 1) drawing_->header().version = std::string(base::trim(g.value));
      else if (var == "$INSUNITS" && g.code == 70) {
        drawing_->header().insUnits = int32(g);
        // INSUNITS is stored in the header and also set as a system variable.
        drawing_->vars().set("INSUNITS", drawing_->header().insUnits, true);
      } else if (var == "$CLAYER" && g.code == 8) clayer_ = text(g);
      else if (var == "$ELEVATION" && g.code == 40) drawing_->vars().set("ELEVATION", real(g), true);
      else if (var == "$LUPREC" && g.code == 70) drawing_->vars().set("LUPREC", int32(g), true);
      else if (var == "$HANDSEED" && g.code == 5) {
        // $HANDSEED is the next handle to give, so the one before it is reserved: seed 0x1A0
        // reserves 0x19F, and a seed of 0 or 1 reserves nothing.
        const Handle h = handle(g);
        if (h > 1) reserve(h - 1);
      } else if ((var == "$EXTMIN" || var == "$EXTMAX") && g.code >= 10 && g.code <= 30 && g.code % 10 == 0) {
        // The first coordinate read creates the point at the origin, so a missing y or z stays 0.
        auto& slot = var == "$EXTMIN" ? drawing_->header().extMin : drawing_->header().extMax;
        if (!slot) slot = Point3d{};
        setCoord(*slot, g, 10);
      }
    }
  }

  // --- TABLES ---------------------------------------------------------------

  void readTables() {
    for (;;) {
      // Each table is TABLE with its own groups, then its records, then ENDTAB.
      const std::string_view v = needZero();
      if (v == "ENDSEC") return;
      if (v != "TABLE") throw DxfError{lex_.line(), "TABLE expected, found \"" + Lexer::printable(v) + "\""};
      readUntilZero(groups_);
      std::string table;
      for (const Group& g : groups_)
        if (g.code == 2) table = std::string(base::trim(g.value));
      for (;;) {
        const std::string_view type = needZero();
        if (type == "ENDTAB") {
          // ENDTAB's own groups are read and dropped.
          readUntilZero(groups_);
          break;
        }
        // A table still open at ENDSEC throws.
        if (type == "ENDSEC") throw DxfError{lex_.line(), "ENDTAB expected"};
        const std::string recordType(type);
        readUntilZero(groups_);
        readTableRecord(recordType);
      }
    }
  }

  void readTableRecord(const std::string& type) {
    std::string name;
    Handle h = kNoHandle;
    for (const Group& g : groups_) {
      // For DIMSTYLE the handle is in code 105 rather than 5.
      if (g.code == 2) name = text(g);
      else if (g.code == 5 || (g.code == 105 && type == "DIMSTYLE")) h = handle(g);
    }
    // The handle is reserved even for a record that is not kept, so new handles do not repeat it.
    reserve(h);
    // A record without a name is not kept.
    if (name.empty()) return;
    if (type == "LAYER") {
      Layer layer;
      layer.name = name;
      layer.handle = h;
      for (const Group& g : groups_) {
        if (g.code == 62) {
          const int c = int32(g);
          // A negative colour marks the layer off, and its absolute value is the colour, with
          // anything outside 1 to 255 taken as 7: -3 gives colour 3 and off, 0 gives 7 and on.
          layer.on = c >= 0;
          layer.colour = std::abs(c);
          if (layer.colour < 1 || layer.colour > 255) layer.colour = 7;
        } else if (g.code == 70) {
          const int f = int32(g);
          // Flag bit 1 is frozen and bit 4 locked; other bits are ignored.
          layer.frozen = (f & 1) != 0;
          layer.locked = (f & 4) != 0;
        } else if (g.code == 6) layer.linetype = text(g);
        else if (g.code == 290) layer.plot = integer(g) != 0;
      }
      // A layer already present, such as "0" of a new drawing, is replaced in place and keeps its
      // handle when the record has none.
      if (Layer* old = drawing_->layers().find(name)) {
        if (h == kNoHandle) layer.handle = old->handle;
        *old = layer;
      } else {
        // A new layer without a handle gets a fresh one, so every layer added here has a handle.
        if (layer.handle == kNoHandle) layer.handle = drawing_->newHandle();
        drawing_->layers().add(std::move(layer));
      }
    } else if (type == "LTYPE") {
      Linetype lt;
      lt.name = name;
      lt.handle = h;
      // Only the description (3) and the pattern lengths (49, in file order) are read.
      for (const Group& g : groups_) {
        if (g.code == 3) lt.description = text(g);
        else if (g.code == 49) lt.pattern.push_back(real(g));
      }
      put(drawing_->linetypes(), std::move(lt));
    } else if (type == "STYLE") {
      TextStyle st;
      st.name = name;
      st.handle = h;
      for (const Group& g : groups_) {
        switch (g.code) {
          case 3: st.font = text(g); break;
          case 4: st.bigFont = text(g); break;
          case 40: st.height = real(g); break;
          case 41: st.widthFactor = real(g); break;
          case 50: st.oblique = real(g); break;
          case 70: st.flags = int32(g); break;
          default: break;
        }
      }
      put(drawing_->textStyles(), std::move(st));
    } else if (type == "APPID") {
      if (base::iequals(name, kRegionApp)) return;  // our own marker: rewritten on save
      put(drawing_->regApps(), RegApp{name, h});
    } else if (type == "BLOCK_RECORD") {
      // A block record only lends its handle to the block of the same name read later in BLOCKS;
      // the upper-case key makes that match ignore case.
      blockRecords_[base::toUpper(name)] = h;
    }
  }

  template <class Table, class Record>
  void put(Table& table, Record r) {
    // A record of an existing name replaces the old one and keeps its handle when it has none; a
    // new record without a handle gets a fresh one.
    if (auto* old = table.find(r.name)) {
      if (r.handle == kNoHandle) r.handle = old->handle;
      *old = std::move(r);
    } else {
      if (r.handle == kNoHandle) r.handle = drawing_->newHandle();
      table.add(std::move(r));
    }
  }

  // --- BLOCKS ---------------------------------------------------------------

  void readBlocks() {
    for (;;) {
      const std::string_view v = needZero();
      if (v == "ENDSEC") return;
      readUntilZero(groups_);
      if (v != "BLOCK") continue;  // stray entity between blocks
      Block block;
      for (const Group& g : groups_) {
        switch (g.code) {
          case 2: block.name = text(g); break;
          case 70: block.flags = int32(g); break;
          case 4: block.description = text(g); break;
          case 5: block.beginHandle = handle(g); break;
          // Codes 10, 20 and 30 set the base point; any other code is ignored.
          default: setCoord(block.base, g, 10); break;
        }
      }
      reserve(block.beginHandle);
      const std::string upper = base::toUpper(block.name);
      // Model- and paper-space block definitions hold entities as the ENTITIES section does; they
      // are read into the drawing, or kept as paper-space foreign records, and are not kept as
      // blocks.
      if (upper.starts_with("*MODEL_SPACE")) {
        readEntities(nullptr, "ENDBLK");
      } else if (upper.starts_with("*PAPER_SPACE")) {
        // With paper set, every entity of this block goes to the foreign list.
        readEntities(nullptr, "ENDBLK", true);
      } else {
        readEntities(&block, "ENDBLK");
      }
      readUntilZero(groups_);  // the ENDBLK's own groups
      for (const Group& g : groups_)
        if (g.code == 5) block.endHandle = handle(g);
      reserve(block.endHandle);
      if (block.name.empty() || upper.starts_with("*MODEL_SPACE") || upper.starts_with("*PAPER_SPACE")) continue;
      // The block takes its BLOCK_RECORD's handle when one was read; otherwise put() gives it a
      // fresh one.
      if (auto it = blockRecords_.find(upper); it != blockRecords_.end()) block.handle = it->second;
      put(drawing_->blocks(), std::move(block));
    }
  }

  // --- ENTITIES -------------------------------------------------------------

  // Reads entities up to the 0 group `end` (consumed). Model-space entities
  // go into the drawing; with `into`, into that block instead. Entities the
  // drawing does not hold go as read into `foreign` (the block's list, or
  // the drawing's when null); `paper` marks a paper-space block.
  void readEntities(Block* into, std::string_view end, bool paper = false) {
    for (;;) {
      const std::string_view v = needZero();
      if (v == end) break;
      // The section or file ending before the terminator throws.
      if (v == "ENDSEC" || v == "EOF") throw DxfError{lex_.line(), std::string(end) + " expected"};
      // The record's text starts at its 0 group, so a kept foreign record carries its type.
      const size_t start = lex_.groupStart();
      const std::string type(v);
      readUntilZero(groups_);
      readHead(groups_, head_);
      Entity& e = head_.entity;
      const auto& readers = entityReaders();
      const auto reader = readers.find(type);
      // A reader answers false for a kind it does not hold (polygon and polyface meshes); those
      // are counted and kept like unknown types.
      const bool known = reader != readers.end() && (this->*(reader->second))(type, e);
      std::string why;
      if (!known) why = type;
      else if (auto ins = e.as<InsertData>(); ins && base::trim(ins->block).empty()) why = "INSERT (no block name)";
      else if (head_.paperSpace || paper) why = type + " (paper space)";
      if (!why.empty()) {
        ++report_.skipped[why];
        // A reference that names no block is no valid entity: not kept.
        if (why != "INSERT (no block name)")
          keepForeign(start, into ? &into->foreign : &drawing_->foreign().entities, paper && !head_.paperSpace);
        continue;
      }
      // Entities of a block definition go into the block, not into model space.
      if (into) {
        into->entities.push_back(std::move(e));
        continue;
      }
      addModel(std::move(e));
    }
    // A region still being gathered when the section or block ends is added now.
    if (!into) flushRegion();
  }

  // Keeps the text from `start` up to the next group as one record, its
  // handles reserved. `markPaper` adds the paper-space flag an entity of a
  // paper-space block leaves out.
  void keepForeign(size_t start, std::vector<ForeignRecord>* list, bool markPaper) {
    ForeignRecord r = foreignRecord(lex_.slice(start, lex_.nextStart()));
    // Handles of kept records are reserved as well, capped at kMaxHandle so that an oversized one
    // still takes the top of the range.
    for (const DxfGroup& g : r.groups)
      if (g.code == 5) reserve(std::min(parseHandle(g.value), kMaxHandle));
    if (markPaper) {
      // The 67 group goes before the first layer (8) or 0 group, and at the end when there is
      // neither.
      auto at = std::find_if(r.groups.begin(), r.groups.end(), [](const DxfGroup& g) { return g.code == 8 || g.code == 0; });
      r.groups.insert(at, DxfGroup{67, "1"});
    }
    list->push_back(std::move(r));
  }

  void addModel(Entity e) {
    if (auto* lw = e.as<LwPolylineData>()) {
      // A polyline carrying kRegionApp xdata is one ring of a region; it is gathered into the
      // region instead of being added.
      if (const DataList* mark = findXData(e.xdata, kRegionApp)) {
        takeRegionRing(std::move(e), *mark);
        return;
      }
      (void)lw;
    }
    // Any other entity closes an open region first, so the region stays before it in drawing
    // order.
    flushRegion();
    ++report_.entities;
    drawing_->add(std::move(e));
  }

  // A closed polyline standing for ring `index` of `count` of a region.
  void takeRegionRing(Entity e, const DataList& mark) {
    std::int64_t index = 0, total = 1;
    // The marker holds the ring's index and the region's ring count; missing or non-integer items
    // leave index 0 and count 1.
    if (mark.size() >= 1 && mark[0].asInt()) index = *mark[0].asInt();
    if (mark.size() >= 2 && mark[1].asInt()) total = *mark[1].asInt();
    const auto& lw = *e.as<LwPolylineData>();
    geom::PointList ring;
    for (const auto& v : lw.vertices) ring.push_back(v.point);
    // A ring continues the open region only when its index equals the number of rings held: with 2
    // rings held, index 2 continues, while 0 or 5 closes that region and starts a new one.
    const bool continues = region_ && index > 0 && region_->as<RegionData>()->rings.size() == static_cast<size_t>(index);
    if (!continues) {
      flushRegion();
      RegionData r;
      r.elevation = lw.elevation;
      Entity re(std::move(r));
      // The region takes the first ring's handle and properties, without the marker xdata.
      re.handle = e.handle;
      re.layer = e.layer;
      re.colour = e.colour;
      re.linetype = e.linetype;
      re.reactors = e.reactors;
      re.xdata = e.xdata;
      removeXData(re.xdata, kRegionApp);
      region_ = std::move(re);
      regionRings_ = total;
    }
    region_->as<RegionData>()->rings.push_back(std::move(ring));
    // The region is added as soon as it holds its promised count of rings; a count of 1 or less
    // adds it at once.
    if (static_cast<std::int64_t>(region_->as<RegionData>()->rings.size()) >= regionRings_) flushRegion();
  }

  void flushRegion() {
    if (!region_) return;
    ++report_.entities;
    // A region counts as one entity in the report, however many rings it had.
    drawing_->add(std::move(*region_));
    region_.reset();
  }

  // The ATTRIB records that follow a block reference with group 66 set, up
  // to their SEQEND, kept as read.
  void readAttributes(InsertData& insert) {
    bool follow = false;
    for (const Group& g : head_.geometry)
      if (g.code == 66) follow = integer(g) != 0;
    if (!follow) return;
    for (;;) {
      const Group g = lex_.need();
      if (g.code != 0) throw DxfError{g.line - 1, "group code 0 expected"};
      const std::string_view v = base::trim(g.value);
      // Any other type means the SEQEND is missing; that group is pushed back and the attributes
      // read so far stay with the reference.
      if (v != "ATTRIB" && v != "SEQEND") {
        lex_.unread(g);
        return;
      }
      const size_t start = lex_.groupStart();
      readUntilZero(scratch_);
      if (v == "ATTRIB") ++report_.skipped["ATTRIB"];
      // ATTRIB and SEQEND records alike are kept as text on the reference.
      keepForeign(start, &insert.attributes, false);
      if (v == "SEQEND") return;
    }
  }

  bool readPolyline(const std::string&, Entity& e) {
    int flags = 0;
    double elevation = 0.0, sw = 0.0, ew = 0.0;
    int smooth = 0;
    for (const Group& g : head_.geometry) {
      switch (g.code) {
        case 70: flags = int32(g); break;
        case 30: elevation = real(g); break;
        case 40: sw = real(g); break;
        case 41: ew = real(g); break;
        case 75: smooth = int32(g); break;
        default: break;
      }
    }
    std::vector<PolylineVertex> vertices;
    for (;;) {
      const Group g = lex_.need();
      if (g.code != 0) throw DxfError{g.line - 1, "group code 0 expected"};
      const std::string_view v = base::trim(g.value);
      if (v == "VERTEX") {
        readUntilZero(scratch_);
        PolylineVertex vx;
        // Each vertex starts from the polyline's default widths and replaces them with its own.
        vx.startWidth = sw;
        vx.endWidth = ew;
        for (const Group& vg : scratch_) {
          switch (vg.code) {
            case 40: vx.startWidth = real(vg); break;
            case 41: vx.endWidth = real(vg); break;
            case 42: vx.bulge = real(vg); break;
            case 70: vx.flags = int32(vg); break;
            // Codes 10, 20 and 30 set the point; other vertex codes are ignored.
            default: setCoord(vx.point, vg, 10); break;
          }
        }
        vertices.push_back(vx);
      } else if (v == "SEQEND") {
        readUntilZero(scratch_);
        break;
      } else {
        lex_.unread(g);
        break;
      }
    }
    // The vertices are read even for meshes, so the lexer is past them before the entity is
    // refused.
    if (flags & (16 | 64)) return false;  // polygon and polyface meshes are not held
    // Flag 4 marks a spline-fit polyline: smooth type 5 is quadratic, 8 Bezier, and any other
    // value cubic.
    const PolylineFit fit = (flags & 4) ? (smooth == 5 ? PolylineFit::Quadratic
                                           : smooth == 8 ? PolylineFit::Bezier : PolylineFit::Cubic)
                                        : PolylineFit::None;
    // Flag 8 marks a 3D polyline; otherwise it is 2D and every vertex takes the polyline's
    // elevation as its z.
    if (flags & 8) {
      Polyline3dData p;
      p.vertices = std::move(vertices);
      p.closed = (flags & 1) != 0;
      p.spline = fit;
      e.geometry = std::move(p);
    } else {
      Polyline2dData p;
      p.vertices = std::move(vertices);
      p.closed = (flags & 1) != 0;
      p.elevation = elevation;
      p.defaultStartWidth = sw;
      p.defaultEndWidth = ew;
      // Flag 2 marks a curve-fit polyline.
      p.curveFit = (flags & 2) != 0;
      p.spline = fit;
      for (auto& vx : p.vertices) vx.point.z = elevation;
      // Mirroring x also flips each bulge, since the arc now turns the other way: vertex (3, 4)
      // with bulge 0.5 becomes (-3, 4) with bulge -0.5.
      if (mirroredNormal(head_.geometry))
        for (auto& vx : p.vertices) {
          vx.point.x = -vx.point.x;
          vx.bulge = -vx.bulge;
        }
      e.geometry = std::move(p);
    }
    return true;
  }

  // --- one function per entity type, found through entityReaders() -----------
  // Each reads head_.geometry into `e` (and any sub-entities from the lexer)
  // and answers false when the entity is of a kind the drawing does not hold.

  bool readPoint(const std::string&, Entity& e) {
    PointData d;
    // Missing coordinates stay 0.
    for (const Group& g : head_.geometry) setCoord(d.position, g, 10);
    e.geometry = d;
    return true;
  }

  bool readLine(const std::string&, Entity& e) {
    LineData d;
    // || stops at the first setCoord that takes the group, so the end point is tried only when the
    // group is not a start coordinate.
    for (const Group& g : head_.geometry) setCoord(d.start, g, 10) || setCoord(d.end, g, 11);
    e.geometry = d;
    return true;
  }

  bool readCircleOrArc(const std::string& type, Entity& e) {
    const auto& gs = head_.geometry;
    Point3d c;
    // The default angles give a full turn, 0 to 2 pi; a CIRCLE has no angle groups.
    double r = 0.0, a0 = 0.0, a1 = 2.0 * std::numbers::pi;
    for (const Group& g : gs) {
      if (g.code == 40) r = real(g);
      else if (g.code == 50) a0 = degrees(g);
      else if (g.code == 51) a1 = degrees(g);
      else setCoord(c, g, 10);
    }
    if (mirroredNormal(gs)) {
      c.x = -c.x;
      // z is negated with x because, under the normal (0, 0, -1), object z runs opposite to world
      // z.
      c.z = -c.z;
      // Mirroring maps an angle a to pi - a and swaps the ends so the arc still runs
      // counter-clockwise: 0 to 90 degrees becomes 90 to 180 degrees.
      const double s = std::numbers::pi - a1, t = std::numbers::pi - a0;
      a0 = s;
      a1 = t;
    }
    if (type == "CIRCLE") e.geometry = CircleData{c, r};
    else e.geometry = ArcData{c, r, a0, a1};
    return true;
  }

  // Centre and major axis are in world coordinates; the normal (0, 0, -1)
  // turns the parameter the other way round.
  bool readEllipse(const std::string&, Entity& e) {
    EllipseData d;
    double normalZ = 1.0;
    for (const Group& g : head_.geometry) {
      if (g.code == 40) d.ratio = real(g);
      else if (g.code == 41) d.startParam = real(g);
      else if (g.code == 42) d.endParam = real(g);
      else if (g.code == 230) normalZ = real(g);
      else setCoord(d.centre, g, 10) || setCoord(d.majorAxis, g, 11);
    }
    if (normalZ < 0.0) {
      // A reversed normal runs the parameter the other way, so the range is negated and its ends
      // swapped: 0 to pi/2 becomes -pi/2 to 0.
      const double s = -d.endParam, t = -d.startParam;
      d.startParam = s;
      d.endParam = t;
    }
    // The ratio is kept within (0, 1]: 0 or a negative ratio becomes 1e-6, and 2 becomes 1.
    if (!(d.ratio > 0.0) || d.ratio > 1.0) d.ratio = std::clamp(d.ratio, 1e-6, 1.0);
    e.geometry = d;
    return true;
  }

  bool readLwPolyline(const std::string&, Entity& e) {
    const auto& gs = head_.geometry;
    LwPolylineData d;
    bool mirrored = false;
    for (const Group& g : gs) {
      switch (g.code) {
        case 70: {
          const int f = int32(g);
          d.closed = (f & 1) != 0;
          // Bit 1 closes the polyline, and bit 128 turns on linetype generation.
          d.linetypeGeneration = (f & 128) != 0;
          break;
        }
        case 43: d.defaultWidth = real(g); break;
        case 38: d.elevation = real(g); break;
        // Each 10 starts a vertex; the 20, 40, 41 and 42 after it fill that vertex and are ignored
        // before the first 10, and a default width applies only to vertices after its 43.
        case 10: d.vertices.push_back({{real(g), 0.0}, 0.0, d.defaultWidth, d.defaultWidth}); break;
        case 20: if (!d.vertices.empty()) d.vertices.back().point.y = real(g); break;
        case 40: if (!d.vertices.empty()) d.vertices.back().startWidth = real(g); break;
        case 41: if (!d.vertices.empty()) d.vertices.back().endWidth = real(g); break;
        case 42: if (!d.vertices.empty()) d.vertices.back().bulge = real(g); break;
        case 230: mirrored = real(g) < 0.0; break;
        default: break;
      }
    }
    if (mirrored) {
      // Under the normal (0, 0, -1) the elevation runs opposite to world z, so it is negated along
      // with x and the bulges.
      d.elevation = -d.elevation;
      for (auto& v : d.vertices) {
        v.point.x = -v.point.x;
        v.bulge = -v.bulge;
      }
    }
    e.geometry = std::move(d);
    return true;
  }

  bool readSpline(const std::string&, Entity& e) {
    const auto& gs = head_.geometry;
    SplineData d;
    Point3d st, en;
    bool hasSt = false, hasEn = false;
    for (const Group& g : gs) {
      switch (g.code) {
        case 70: {
          const int f = int32(g);
          d.closed = (f & 1) != 0;
          d.periodic = (f & 2) != 0;
          d.rational = (f & 4) != 0;
          break;
        }
        case 71: d.degree = int32(g); break;
        case 42: d.knotTolerance = real(g); break;
        case 43: d.controlTolerance = real(g); break;
        case 44: d.fitTolerance = real(g); break;
        case 40: d.knots.push_back(real(g)); break;
        case 41: d.weights.push_back(real(g)); break;
        case 10: d.controlPoints.push_back({real(g), 0.0, 0.0}); break;
        case 20: if (!d.controlPoints.empty()) d.controlPoints.back().y = real(g); break;
        case 30: if (!d.controlPoints.empty()) d.controlPoints.back().z = real(g); break;
        case 11: d.fitPoints.push_back({real(g), 0.0, 0.0}); break;
        case 21: if (!d.fitPoints.empty()) d.fitPoints.back().y = real(g); break;
        case 31: if (!d.fitPoints.empty()) d.fitPoints.back().z = real(g); break;
        default:
          if (setCoord(st, g, 12)) hasSt = true;
          else if (setCoord(en, g, 13)) hasEn = true;
          break;
      }
    }
    // A degree outside 1 to 25 falls back to 3.
    if (d.degree < 1 || d.degree > 25) d.degree = 3;
    if (hasSt) d.startTangent = st;
    if (hasEn) d.endTangent = en;
    // Weights are kept only when there is one for each control point; otherwise the spline is read
    // as having none.
    if (d.weights.size() != d.controlPoints.size()) d.weights.clear();
    e.geometry = std::move(d);
    return true;
  }

  bool readCorners(const std::string& type, Entity& e) {
    const auto& gs = head_.geometry;
    std::array<Point3d, 4> c{};
    bool has4 = false;
    int flags = 0;
    double thickness = 0.0;
    // Corners use codes 10 to 13 with their 20s and 30s; has4 records whether a fourth corner was
    // given.
    for (const Group& g : gs) {
      if (g.code == 70) flags = int32(g);
      else if (g.code == 39) thickness = real(g);
      else
        for (int k = 0; k < 4; ++k)
          if (setCoord(c[k], g, 10 + k)) has4 = has4 || k == 3;
    }
    // With three corners the fourth repeats the third, making a triangle.
    if (!has4) c[3] = c[2];
    // TRACE is stored as a solid, with its thickness.
    if (type == "3DFACE") e.geometry = Face3dData{c, flags};
    else e.geometry = SolidData{c, thickness};
    return true;
  }

  bool readText(const std::string&, Entity& e) {
    const auto& gs = head_.geometry;
    TextData d;
    for (const Group& g : gs) {
      switch (g.code) {
        case 1: d.text = text(g); break;
        case 7: d.style = text(g); break;
        case 40: d.height = real(g); break;
        case 41: d.widthFactor = real(g); break;
        case 50: d.rotation = degrees(g); break;
        case 51: d.oblique = degrees(g); break;
        case 72: d.horizontal = int32(g); break;
        case 73: d.vertical = int32(g); break;
        // Code 10 sets the position and code 11 the alignment point.
        default: setCoord(d.position, g, 10) || setCoord(d.alignment, g, 11); break;
      }
    }
    e.geometry = std::move(d);
    return true;
  }

  bool readMText(const std::string&, Entity& e) {
    const auto& gs = head_.geometry;
    MTextData d;
    std::string chunks, last;
    Point3d xdir;
    bool hasDir = false;
    for (const Group& g : gs) {
      switch (g.code) {
        case 1: last = text(g); break;
        // Chunks of 3 groups come before the final 1 value whatever the group order: 3 "abc", 3
        // "def", 1 "gh" gives "abcdefgh".
        case 3: chunks += text(g); break;
        case 7: d.style = text(g); break;
        case 40: d.height = real(g); break;
        case 41: d.width = real(g); break;
        case 44: d.lineSpacing = real(g); break;
        case 50: d.rotation = degrees(g); break;
        case 71: d.attachment = int32(g); break;
        default:
          if (setCoord(xdir, g, 11)) hasDir = true;
          else setCoord(d.position, g, 10);
          break;
      }
    }
    // An x-axis direction (11/21) replaces the rotation angle; a zero direction is ignored.
    if (hasDir && (xdir.x != 0.0 || xdir.y != 0.0)) d.rotation = std::atan2(xdir.y, xdir.x);
    // An attachment point outside 1 to 9 becomes 1.
    if (d.attachment < 1 || d.attachment > 9) d.attachment = 1;
    d.text = chunks + last;
    e.geometry = std::move(d);
    return true;
  }

  bool readHatchEntity(const std::string&, Entity& e) {
    e.geometry = readHatch(head_.geometry);
    return true;
  }

  bool readMlineEntity(const std::string&, Entity& e) {
    e.geometry = readMline(head_.geometry);
    return true;
  }

  bool readInsert(const std::string&, Entity& e) {
    const auto& gs = head_.geometry;
    InsertData d;
    for (const Group& g : gs) {
      switch (g.code) {
        case 2: d.block = text(g); break;
        case 41: d.scale.x = real(g); break;
        case 42: d.scale.y = real(g); break;
        case 43: d.scale.z = real(g); break;
        case 50: d.rotation = degrees(g); break;
        // Column and row counts below 1 become 1.
        case 70: d.columns = std::max(1, int32(g)); break;
        case 71: d.rows = std::max(1, int32(g)); break;
        case 44: d.columnSpacing = real(g); break;
        case 45: d.rowSpacing = real(g); break;
        default: setCoord(d.position, g, 10); break;
      }
    }
    e.geometry = std::move(d);
    // The attributes are separate records after the reference, so they are read from the lexer
    // once the geometry is set.
    readAttributes(*e.as<InsertData>());
    return true;
  }

  using EntityReader = bool (Reader::*)(const std::string& type, Entity& e);

  // The entity types the drawing holds, by DXF type name.
  static const std::unordered_map<std::string_view, EntityReader>& entityReaders() {
    // Built once, on first use; the string_view keys refer to string literals.
    static const std::unordered_map<std::string_view, EntityReader> table{
        {"POINT", &Reader::readPoint},           {"LINE", &Reader::readLine},
        {"CIRCLE", &Reader::readCircleOrArc},    {"ARC", &Reader::readCircleOrArc},
        {"ELLIPSE", &Reader::readEllipse},       {"LWPOLYLINE", &Reader::readLwPolyline},
        {"POLYLINE", &Reader::readPolyline},     {"SPLINE", &Reader::readSpline},
        {"3DFACE", &Reader::readCorners},        {"SOLID", &Reader::readCorners},
        {"TRACE", &Reader::readCorners},         {"TEXT", &Reader::readText},
        {"MTEXT", &Reader::readMText},           {"HATCH", &Reader::readHatchEntity},
        {"MLINE", &Reader::readMlineEntity},     {"INSERT", &Reader::readInsert},
    };
    return table;
  }

  HatchData readHatch(const std::vector<Group>& gs) {
    HatchData d;
    Cursor c(gs, "HATCH");
    // Head: up to the loop count.
    while (!c.done() && !c.at(91)) {
      const Group& g = *c.peek();
      switch (g.code) {
        case 30: d.elevation = real(g); break;
        case 210: d.normal.x = real(g); break;
        case 220: d.normal.y = real(g); break;
        case 230: d.normal.z = real(g); break;
        case 2: d.pattern = text(g); break;
        case 70: d.solid = integer(g) != 0; break;
        case 71: d.associative = integer(g) != 0; break;
        default: break;
      }
      c.skip();
    }
    // c.need(91) consumes the loop count.
    const std::int64_t loops = c.done() ? 0 : count(c.need(91), c);
    for (std::int64_t k = 0; k < loops; ++k) {
      HatchLoop loop;
      loop.flags = int32(c.need(92));
      // A polyline loop is one list of vertices; any other loop is a list of edges.
      if (loop.isPolyline()) {
        bool bulges = false;
        if (auto g = c.take(72)) bulges = integer(*g) != 0;
        if (auto g = c.take(73)) loop.closed = integer(*g) != 0;
        const std::int64_t n = count(c.need(93), c);
        for (std::int64_t v = 0; v < n; ++v) {
          LwVertex vx;
          vx.point = c.need2d(10);
          // A bulge is read only when 72 announced them, and only when a 42 follows the point.
          if (bulges)
            if (auto g = c.take(42)) vx.bulge = real(*g);
          loop.polyline.push_back(vx);
        }
      } else {
        const std::int64_t n = count(c.need(93), c);
        for (std::int64_t v = 0; v < n; ++v) loop.edges.push_back(readHatchEdge(c));
      }
      if (auto g = c.take(97)) {
        // The source count is bounded by the groups left and each 330 is taken only when present,
        // so a large count does not throw.
        const std::int64_t n = count(*g, c, true);
        for (std::int64_t s = 0; s < n; ++s)
          if (auto h = c.take(330)) loop.sources.push_back(handle(*h));
      }
      d.loops.push_back(std::move(loop));
    }
    // Tail: style, pattern definition, seeds.
    while (!c.done()) {
      const Group& g = *c.peek();
      switch (g.code) {
        case 75: d.style = int32(g); break;
        case 76: d.patternType = int32(g); break;
        case 52: d.patternAngle = degrees(g); break;
        case 41: d.patternScale = real(g); break;
        case 77: d.patternDouble = integer(g) != 0; break;
        // Each 53 starts a pattern line, and the 43 to 49 groups after it fill that line.
        case 53: d.patternLines.push_back({degrees(g), {}, {}, {}}); break;
        case 43: if (!d.patternLines.empty()) d.patternLines.back().base.x = real(g); break;
        case 44: if (!d.patternLines.empty()) d.patternLines.back().base.y = real(g); break;
        case 45: if (!d.patternLines.empty()) d.patternLines.back().offset.x = real(g); break;
        case 46: if (!d.patternLines.empty()) d.patternLines.back().offset.y = real(g); break;
        case 49: if (!d.patternLines.empty()) d.patternLines.back().dashes.push_back(real(g)); break;
        // Seed points come as 10/20 pairs.
        case 10: d.seeds.push_back({real(g), 0.0}); break;
        case 20: if (!d.seeds.empty()) d.seeds.back().y = real(g); break;
        default: break;
      }
      c.skip();
    }
    return d;
  }

  MLineData readMline(const std::vector<Group>& gs) {
    MLineData d;
    Point3d start;
    for (const Group& g : gs) {
      MlineVertex* v = d.vertices.empty() ? nullptr : &d.vertices.back();
      switch (g.code) {
        case 2: d.style = text(g); break;
        case 40: d.scale = real(g); break;
        case 70: {
          const int j = int32(g);
          // Justification 1 is zero, 2 bottom, and any other value top.
          d.justification = j == 1 ? MlineJustification::Zero : j == 2 ? MlineJustification::Bottom : MlineJustification::Top;
          break;
        }
        case 71: {
          const int f = int32(g);
          // Flag bit 2 closes the line; bits 4 and 8 suppress the start and end caps.
          d.closed = (f & 2) != 0;
          d.suppressStartCaps = (f & 4) != 0;
          d.suppressEndCaps = (f & 8) != 0;
          break;
        }
        // The element count drives the saved per-vertex lists: never more
        // than the entity's groups could describe.
        case 73: d.elementCount = static_cast<int>(std::clamp<std::int64_t>(int32(g), 0, static_cast<std::int64_t>(gs.size()))); break;
        case 210: d.normal.x = real(g); break;
        case 220: d.normal.y = real(g); break;
        case 230: d.normal.z = real(g); break;
        // Each 11 starts a vertex with direction (1, 0, 0) and miter (0, 1, 0) until its own 12
        // and 13 groups arrive.
        case 11: d.vertices.push_back({{real(g), 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {}, {}}); break;
        // Each 74 starts an element's parameter list, filled by the 41s after it; 75 and 42 do the
        // same for fill parameters.
        case 74: if (v) v->elementParams.emplace_back(); break;
        case 41: if (v && !v->elementParams.empty()) v->elementParams.back().push_back(real(g)); break;
        case 75: if (v) v->fillParams.emplace_back(); break;
        case 42: if (v && !v->fillParams.empty()) v->fillParams.back().push_back(real(g)); break;
        default:
          if (v && (setCoord(v->point, g, 11) || setCoord(v->direction, g, 12) || setCoord(v->miter, g, 13))) break;
          setCoord(start, g, 10);
          break;
      }
    }
    return d;
  }

  // --- OBJECTS --------------------------------------------------------------

  struct RawObject {
    std::string type;
    std::vector<Group> groups;
  };

  void readObjects() {
    for (;;) {
      const std::string_view v = needZero();
      if (v == "ENDSEC") return;
      const std::string type(v);
      // The offset of the object's 0 group, used if the object is kept as a foreign record.
      const size_t start = lex_.groupStart();
      readUntilZero(groups_);
      Handle h = kNoHandle;
      for (const Group& g : groups_)
        if (g.code == 5) {
          h = handle(g);
          break;
        }
      reserve(h);
      // Only dictionaries, xrecords, groups and multiline styles are modelled; they are indexed
      // here and resolved in finish().
      if (type != "DICTIONARY" && type != "XRECORD" && type != "GROUP" && type != "MLINESTYLE") {
        if (!writerMakesItsOwn(type)) keepForeign(start, &drawing_->foreign().objects, false);
        continue;
      }
      // A modelled object without a handle cannot be reached from any dictionary and is dropped.
      if (h == kNoHandle) continue;
      // The first dictionary of the section is taken as the named-object root.
      if (type == "DICTIONARY" && root_ == kNoHandle) root_ = h;
      // emplace keeps the first object for a handle that appears twice.
      objects_.emplace(h, RawObject{type, groups_});
    }
  }

  // Objects a save makes afresh (the layouts and the defaults a CAD program
  // adds); any other object the drawing does not model is kept as read.
  static bool writerMakesItsOwn(std::string_view type) {
    static constexpr std::string_view kOwn[] = {
        "LAYOUT",   "PLOTSETTINGS", "DICTIONARYVAR", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "MATERIAL",
        "VISUALSTYLE", "SCALE",     "TABLESTYLE",    "MLEADERSTYLE",        "CELLSTYLEMAP",    "SUN",
        "SORTENTSTABLE"};
    return std::find(std::begin(kOwn), std::end(kOwn), type) != std::end(kOwn);
  }

  // The (key, handle) entries of a dictionary object.
  static std::vector<std::pair<std::string, Handle>> entries(const RawObject& o) {
    std::vector<std::pair<std::string, Handle>> out;
    std::string key;
    bool haveKey = false;
    for (const Group& g : o.groups) {
      // A key (3) and a handle (350 or 360) make a pair; a handle with no key before it is
      // ignored, and a key without a handle is replaced by the next key.
      if (g.code == 3) {
        key = text(g);
        haveKey = true;
      } else if ((g.code == 350 || g.code == 360) && haveKey) {
        out.emplace_back(key, handle(g));
        haveKey = false;
      }
    }
    return out;
  }

  const RawObject* object(Handle h, std::string_view type) const {
    auto it = objects_.find(h);
    // An object of another type answers null, so a handle naming the wrong kind of object is
    // ignored.
    return it == objects_.end() || it->second.type != type ? nullptr : &it->second;
  }

  void finish() {
    // A region left open at the very end is added before anything looks at the entities.
    flushRegion();
    std::unordered_set<Handle> groupHandles;
    if (const RawObject* root = object(root_, "DICTIONARY")) {
      drawing_->namedObjects().handle = root_;
      for (const auto& [key, h] : entries(*root)) {
        // Dictionary keys are compared without regard to case.
        if (base::iequals(key, "ACAD_GROUP")) {
          if (const RawObject* dict = object(h, "DICTIONARY"))
            for (const auto& [name, gh] : entries(*dict))
              if (const RawObject* g = object(gh, "GROUP")) {
                readGroup(name, gh, *g);
                groupHandles.insert(gh);
              }
        } else if (base::iequals(key, "ACAD_MLINESTYLE")) {
          if (const RawObject* dict = object(h, "DICTIONARY"))
            for (const auto& [name, sh] : entries(*dict))
              if (const RawObject* s = object(sh, "MLINESTYLE")) readMlineStyle(name, sh, *s);
        } else if (!base::startsWith(base::toUpper(key), "ACAD_") && !base::startsWith(base::toUpper(key), "ACDB")) {
          // The root is on the path from the start, so an entry pointing back at it is not
          // followed.
          std::unordered_set<Handle> path{root_};
          importEntry(drawing_->namedObjects(), key, h, path);
        }
      }
    }
    // An entity lists the groups it belongs to among its reactors; the
    // drawing keeps membership in the groups themselves.
    if (!groupHandles.empty())
      for (Handle h : drawing_->handles()) {
        // edit() is called only for entities that have reactors, so no other entity is handed out
        // for change.
        Entity* e = drawing_->find(h)->reactors.empty() ? nullptr : drawing_->edit(h);
        if (e) std::erase_if(e->reactors, [&](Handle r) { return groupHandles.count(r) != 0; });
      }
    // CLAYER is applied last, once every layer is read; a missing or frozen layer is refused and
    // "0" stays current.
    if (!clayer_.empty()) drawing_->setCurrentLayer(clayer_);
    // Applications used in xdata are registered.
    drawing_->forEach([&](const Entity& e) {
      // Every application named in entity xdata gets a registration record, added without a
      // handle.
      for (const auto& x : e.xdata)
        if (!drawing_->regApps().contains(x.application))
          drawing_->regApps().add(RegApp{x.application, kNoHandle});
    });
    // Every application without a handle, read or added, then gets a fresh one.
    for (auto& app : drawing_->regApps())
      if (app.handle == kNoHandle) app.handle = drawing_->newHandle();
  }

  void readGroup(const std::string& name, Handle h, const RawObject& o) {
    cad::Group group;
    group.name = name;
    group.handle = h;
    for (const auto& g : o.groups) {
      if (g.code == 300) group.description = text(g);
      else if (g.code == 71) group.selectable = integer(g) != 0;
      else if (g.code == 340) {
        const Handle eh = handle(g);
        // Only handles naming an entity in the drawing become members; the rest are dropped.
        if (drawing_->find(eh)) group.entities.push_back(eh);
      }
    }
    // When a group name comes twice, the first one is kept.
    if (!drawing_->groups().contains(name)) drawing_->groups().add(std::move(group));
  }

  void readMlineStyle(const std::string& key, Handle h, const RawObject& o) {
    MlineStyle s;
    s.name = key;
    s.handle = h;
    bool inElements = false;
    for (const auto& g : o.groups) {
      switch (g.code) {
        // The name comes from the dictionary key unless the object gives a non-blank one.
        case 2: if (!base::trim(g.value).empty()) s.name = text(g); break;
        case 3: s.description = text(g); break;
        case 70: s.flags = int32(g); break;
        case 51: s.startAngle = real(g); break;
        case 52: s.endAngle = real(g); break;
        // 71 marks the start of the elements: a 62 before it is the fill colour, after it the
        // colour of the last element.
        case 71: inElements = true; break;
        // Each 49 (an offset) starts an element that is ByLayer until its own 62 and 6 follow.
        case 49: s.elements.push_back({real(g), kByLayer, "ByLayer"}); break;
        case 62:
          if (inElements && !s.elements.empty()) s.elements.back().colour = int32(g);
          else s.fillColour = int32(g);
          break;
        case 6: if (!s.elements.empty()) s.elements.back().linetype = text(g); break;
        default: break;
      }
    }
    put(drawing_->mlineStyles(), std::move(s));
  }

  // Copies a dictionary or xrecord of the file into `into` under `key`;
  // `path` holds the dictionaries above it (a cycle is not followed).
  void importEntry(Dictionary& into, const std::string& key, Handle h, std::unordered_set<Handle>& path) {
    // A handle already on the path is a cycle and is skipped, and nesting stops at 64
    // dictionaries.
    if (path.count(h) || path.size() > 64) return;
    if (const RawObject* x = object(h, "XRECORD")) {
      size_t from = 0;
      // The data starts after the last subclass marker (100).
      for (size_t i = 0; i < x->groups.size(); ++i)
        if (x->groups[i].code == 100) from = i + 1;
      if (from == 0) {  // no subclass marker: skip the object's own groups
        bool inBlock = false;
        while (from < x->groups.size()) {
          const int c = x->groups[from].code;
          // Without a marker, leading 102 blocks and the handle (5) and owner (330) groups are
          // skipped; the data starts at the first other group.
          if (c == 102) inBlock = !inBlock;
          else if (!inBlock && c != 5 && c != 330) break;
          ++from;
        }
      }
      if (from < x->groups.size() && x->groups[from].code == 280) ++from;  // the cloning flag
      // The xrecord keeps the file's handle when setXrecord accepts the key.
      if (Xrecord* xr = into.setXrecord(key, readDataList(x->groups, from, x->groups.size()))) xr->handle = h;
      return;
    }
    const RawObject* d = object(h, "DICTIONARY");
    if (!d) return;
    Dictionary* sub = into.addDictionary(key);
    // addDictionary may refuse the key, and then the whole branch is dropped.
    if (!sub) return;
    sub->handle = h;
    // A dictionary is on the path only while its own entries are read, so two branches may share
    // an entry without it counting as a cycle.
    path.insert(h);
    for (const auto& [k, eh] : entries(*d)) importEntry(*sub, k, eh, path);
    path.erase(h);
  }

  Lexer lex_;
  DxfReadReport& report_;
  std::unique_ptr<Drawing> drawing_;
  // Buffers reused across records: groups_ holds the current record and scratch_ its sub-records
  // (vertices, attributes), so that reading them does not overwrite it.
  std::vector<Group> groups_, scratch_;
  EntityHead head_;
  std::string clayer_;
  std::unordered_map<std::string, Handle> blockRecords_;
  // The region being gathered from ring polylines, with the ring count its marker promised.
  std::optional<Entity> region_;
  std::int64_t regionRings_ = 0;
  Handle root_ = kNoHandle;
  // Modelled objects by handle, waiting for finish().
  std::unordered_map<Handle, RawObject> objects_;
};

}  // namespace

std::unique_ptr<Drawing> readDxf(std::string_view text, std::string& error, DxfReadReport* report) {
  // With an empty function, the lexer never calls a release.
  return readDxf(text, error, report, {});
}

std::unique_ptr<Drawing> readDxf(std::string_view text, std::string& error, DxfReadReport* report,
                                 const std::function<void(size_t)>& release) {
  DxfReadReport local;
  DxfReadReport& r = report ? *report : local;
  // The report is reset so it describes only this read, even when the caller passed one in.
  r = DxfReadReport();
  try {
    // A binary file is recognised by its signature and refused with a hint.
    if (text.starts_with("AutoCAD Binary DXF")) throw DxfError{1, "binary DXF is not supported (save the drawing as ASCII DXF)"};
    if (text.empty()) throw DxfError{1, "empty file"};
    // release is passed by pointer; it stays alive for the whole read because it is a parameter of
    // this call.
    Reader reader(text, r, &release);
    return reader.run();
  } catch (const DxfError& e) {
    // A line of 0 is shown as 1.
    error = base::cformat("DXF error at line %zu: %s", std::max<size_t>(e.line, 1), e.what.c_str());
  } catch (const std::bad_alloc&) {
    // An allocation failure, such as one set off by a huge count, turns into an error message
    // instead of leaving the function.
    error = "DXF error at line 1: out of memory";
  }
  return nullptr;
}

}  // namespace cad
