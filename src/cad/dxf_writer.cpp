/*
 * Writes a Drawing as an ASCII DXF file in the R2000 (AC1015) layout, either to a stdio stream or
 * into a string. Out buffers the text of each group. Handles hands out the file's object handles
 * without clashes. Writer::run first plans every handle, the extents and the extra layers,
 * applications and blocks the drawing's references need. Only then does it write HEADER, CLASSES,
 * TABLES, BLOCKS, ENTITIES, OBJECTS, any other sections kept as read, and EOF. Planning must come
 * first because $HANDSEED and many cross-references written early point at records written later;
 * the maps filled by plan() are keyed by the addresses of objects inside the drawing, so the
 * drawing must not change while a write runs.
 */
#include "cad/dxf_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "cad/dxf_reader.h"
#include "cad/dxf_text.h"
#include "cad/geometry.h"

namespace cad {
namespace {

// Radians to degrees: the drawing stores angles in radians, while DXF angle groups such as 50 and
// 51 are in degrees; pi/2 * kDeg gives 90.
constexpr double kDeg = 180.0 / std::numbers::pi;

// Buffered group output to a stdio stream or to a string.
class Out {
 public:
  // File mode keeps its own buffer. maybeFlush empties it once it reaches kChunk, so it holds a
  // chunk plus at most one more group; the extra 4096 bytes usually absorb that group without a
  // reallocation.
  explicit Out(std::FILE* f) : file_(f) { buf_.reserve(kChunk + 4096); }
  // String mode appends every group straight to *s. file_ stays null, so flush() writes nothing
  // and always answers true.
  explicit Out(std::string* s) : str_(s) {}
  // Flushes whatever is left; a failure here is only recorded, so callers that need the result
  // call flush() themselves first, as writeDxf does.
  ~Out() { flush(); }

  // Writes the buffer once and then fflushes the stream. After the first failure later chunks are
  // dropped, but the buffer is still cleared so memory stays bounded; errno is captured at that
  // first failure, and every later call answers false.
  bool flush() {
    if (file_ && !buf_.empty()) {
      if (!failed_ && std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) {
        failed_ = true;
        errno_ = errno;
      }
      buf_.clear();
    }
    if (file_ && !failed_ && std::fflush(file_) != 0) {
      failed_ = true;
      errno_ = errno;
    }
    return !failed_;
  }
  // The system's error number of the failed write (0 when none is known).
  int error() const { return errno_; }

  // Writes only the code line, with no flush check: every public writer calls this first and
  // checks for a flush after appending the value, so a group's two lines always land in the same
  // chunk.
  void code(int c) {
    char tmp[16];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, c);
    const size_t n = static_cast<size_t>(r.ptr - tmp);
    // Right-aligns the code in three columns: 0 becomes "  0", 10 becomes " 10", and 1001 is
    // written as it stands.
    if (n < 3) buf().append(3 - n, ' ');
    buf().append(tmp, n);
    buf() += '\n';
  }
  // A value written as it stands (names we made, handles, keywords).
  void raw(int c, std::string_view v) {
    code(c);
    buf().append(v);
    buf() += '\n';
    maybeFlush();
  }
  // A text of the drawing: encoded to one ASCII line.
  void text(int c, std::string_view v) {
    code(c);
    encodeDxfText(v, buf());
    buf() += '\n';
    maybeFlush();
  }
  void real(int c, double v) {
    code(c);
    // A non-finite value becomes 0, so the file never holds nan or inf, which the reader refuses.
    if (!std::isfinite(v)) v = 0.0;
    char tmp[32];
    // to_chars without a precision gives the shortest text that reads back as the same double: 0.1
    // is written as "0.1".
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf().append(tmp, static_cast<size_t>(r.ptr - tmp));
    buf() += '\n';
    maybeFlush();
  }
  void integer(int c, std::int64_t v) {
    code(c);
    char tmp[32];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf().append(tmp, static_cast<size_t>(r.ptr - tmp));
    buf() += '\n';
    maybeFlush();
  }
  void handle(int c, Handle h) { raw(c, handleText(h)); }
  // A 3D point takes three groups, with y and z at codes 10 and 20 above x: point(10, p) writes
  // codes 10, 20 and 30.
  void point(int c, Point3d p) {
    real(c, p.x);
    real(c + 10, p.y);
    real(c + 20, p.z);
  }
  // The 2D form writes only codes c and c + 10.
  void point2(int c, Point2d p) {
    real(c, p.x);
    real(c + 10, p.y);
  }

 private:
  // One mebibyte: the buffer size at which file output is written out.
  static constexpr size_t kChunk = 1 << 20;
  // The target of every append: the caller's string in string mode, the internal buffer otherwise.
  std::string& buf() { return str_ ? *str_ : buf_; }
  // Only file mode flushes; in string mode buf_ is never used.
  void maybeFlush() {
    if (file_ && buf_.size() >= kChunk) flush();
  }

  std::FILE* file_ = nullptr;
  std::string* str_ = nullptr;
  std::string buf_;
  bool failed_ = false;
  int errno_ = 0;
};

// Handles of everything written, unique within the file. Model-space
// entities keep theirs (the drawing keeps them unique); everything else
// keeps its handle when no entity and nothing written before has it.
class Handles {
 public:
  // Fresh handles start at the drawing's handle seed, and at 1 or above, so fresh() never answers
  // 0.
  explicit Handles(const Drawing& d) : d_(d), next_(std::max<Handle>(d.handleSeed(), 1)) {}
  // Model-space entities keep their handles unconditionally. The counter is only moved past each
  // one, and fresh() also skips any handle d_.find knows, so no later handle can collide with an
  // entity's.
  Handle entity(Handle h) {
    if (h >= next_) next_ = h + 1;
    return h;
  }
  // `h` when it is a handle not yet given out, a fresh one otherwise.
  Handle claim(Handle h) {
    // A handle is kept only when it is set, fits in 48 bits, belongs to no entity of the drawing
    // and has not been claimed yet. Of two layers both read with handle 20, the first claimed
    // keeps it and the second gets a fresh one.
    if (h != kNoHandle && h <= 0xFFFFFFFFFFFFull && !d_.find(h) && used_.insert(h).second) {
      if (h >= next_) next_ = h + 1;
      return h;
    }
    return fresh();
  }
  // Steps past handles already given out or owned by entities. After planning, every such handle
  // lies below next_, so the calls made while writing come out consecutive.
  Handle fresh() {
    while (used_.count(next_) || d_.find(next_)) ++next_;
    used_.insert(next_);
    return next_++;
  }
  // The lowest handle not yet given out; plan() builds $HANDSEED from it.
  Handle next() const { return next_; }

 private:
  const Drawing& d_;
  std::unordered_set<Handle> used_;
  Handle next_;
};

// Handles an entity needs beyond its own while it is written (vertices and
// end markers of old-style polylines, rings after a region's first).
size_t extraHandles(const Entity& e) {
  // An old-style polyline needs one VERTEX handle per vertex plus one for its SEQEND: four
  // vertices take 5.
  if (auto p = e.as<Polyline2dData>()) return p->vertices.size() + 1;
  if (auto p = e.as<Polyline3dData>()) return p->vertices.size() + 1;
  // A region's first ring is written under the region's own handle, so only the other rings need
  // new ones: three rings take 2.
  if (auto r = e.as<RegionData>()) return r->rings.empty() ? 0 : r->rings.size() - 1;
  return 0;
}

// Writes one drawing through one Out. run() is meant to be called once, because plan() only adds
// to the maps and counters and never clears them.
class Writer {
 public:
  Writer(const Drawing& d, Out& out) : d_(d), out_(out), h_(d) {}

  // plan() must come first: the header's $HANDSEED and the table counts depend on what it finds.
  void run() {
    plan();
    header();
    const ForeignRecord* classes = nullptr;
    // The file's own CLASSES section, if one was kept, is written in the usual place right after
    // the header.
    for (const auto& sct : d_.foreign().sections)
      if (sct.type == "CLASSES") classes = &sct;
    classesSection(classes);
    tables();
    blocks();
    entities();
    objects();
    // The other kept sections follow OBJECTS, in the order they were read; CLASSES is skipped here
    // because it has already been written.
    for (const auto& sct : d_.foreign().sections)
      if (&sct != classes) section(sct.type, &sct);
    out_.raw(0, "EOF");
  }

 private:
  // --- planning: every handle is known before the header is written ---------

  void plan() {
    // Entities first: groups and reactors refer to them by handle.
    // The extents are gathered entity by entity: a spatial index is not
    // worth building for one pass.
    std::optional<Box3> ext;
    // Model-space entities are visited before anything claims a handle, so every entity handle is
    // reserved first. The same pass gathers the extents, the layers, blocks and applications the
    // tables lack, the count of extra handles, and whether any regions exist.
    d_.forEach([&](const Entity& e) {
      h_.entity(e.handle);
      if (!d_.layers().contains(e.layer)) noteLayer(e.layer);
      // Entities for which extents() gives nothing do not affect the drawing's extents.
      if (auto box = extents(d_, e)) {
        if (ext) ext->include(*box);
        else ext = box;
      }
      // extra_ counts the handles that writing will take from fresh() one at a time, for polyline
      // vertices, SEQENDs and later region rings.
      extra_ += extraHandles(e);
      noteBlock(e);
      for (const auto& x : e.xdata) noteApp(x.application);
      if (e.type() == EntityType::Region) hasRegions_ = true;
    });
    // Records kept as read claim their handles before anything new is
    // given out.
    d_.forEach([&](const Entity& e) {
      if (auto ins = e.as<InsertData>())
        for (const auto& r : ins->attributes) planForeign(r);
    });
    for (const auto& r : d_.foreign().entities) planForeign(r);
    for (const auto& r : d_.foreign().objects) planForeign(r);
    // For each entity handle, the groups that list it; head() turns this into the entity's reactor
    // list.
    for (const auto& g : d_.groups())
      for (Handle m : g.entities) memberOf_[m].push_back(&g);
    // Table records keep their read handles when free. Their order decides who wins a duplicate:
    // layers first, then linetypes, text styles, applications, mline styles and groups.
    for (const auto& l : d_.layers()) handleOf_[&l] = h_.claim(l.handle);
    for (const auto& l : d_.linetypes()) handleOf_[&l] = h_.claim(l.handle);
    for (const auto& s : d_.textStyles()) handleOf_[&s] = h_.claim(s.handle);
    for (const auto& a : d_.regApps()) handleOf_[&a] = h_.claim(a.handle);
    for (const auto& s : d_.mlineStyles()) handleOf_[&s] = h_.claim(s.handle);
    for (const auto& g : d_.groups()) handleOf_[&g] = h_.claim(g.handle);
    // Each block has three handles: its BLOCK_RECORD, its BLOCK and its ENDBLK.
    for (const auto& b : d_.blocks()) {
      handleOf_[&b] = h_.claim(b.handle);
      blockBegin_[&b] = h_.claim(b.beginHandle);
      blockEnd_[&b] = h_.claim(b.endHandle);
      for (const auto& r : b.foreign) planForeign(r);
      // Entities inside blocks are claimed rather than kept outright, so one that shares a handle
      // with a model-space entity is given a fresh handle.
      for (const auto& e : b.entities) {
        handleOf_[&e] = h_.claim(e.handle);
        if (auto ins = e.as<InsertData>())
          for (const auto& r : ins->attributes) planForeign(r);
        extra_ += extraHandles(e);
        for (const auto& x : e.xdata) noteApp(x.application);
        if (!d_.layers().contains(e.layer)) noteLayer(e.layer);
        noteBlock(e);
        if (e.type() == EntityType::Region) hasRegions_ = true;
      }
    }
    // The named-object dictionary and, recursively, its sub-dictionaries and xrecords claim their
    // handles.
    root_ = h_.claim(d_.namedObjects().handle);
    planDictionary(d_.namedObjects());
    // Regions are written as closed LWPOLYLINEs carrying kRegionApp xdata, so that application
    // needs an APPID record. It has to be noted before the extra applications get their handles
    // below.
    if (hasRegions_) noteApp(kRegionApp);
    // Extra layers, applications and blocks get fresh handles only after all claims, so none of
    // them takes a handle a kept record asked for.
    for (size_t i = 0; i < extraLayers_.size(); ++i) extraLayerHandle_.push_back(h_.fresh());
    for (size_t i = 0; i < extraApps_.size(); ++i) extraAppHandle_.push_back(h_.fresh());
    for (auto& b : extraBlocks_) b.handles = {h_.fresh(), h_.fresh(), h_.fresh()};
    // The 22 structural records the writer makes itself (tables, the active viewport, the Standard
    // dimension style, the model and paper space records, the fixed dictionaries and the two
    // layouts) always get fresh handles.
    for (Handle* fixed : {&vportTable_, &ltypeTable_, &layerTable_, &styleTable_, &viewTable_, &ucsTable_, &appTable_,
                          &dimTable_, &brTable_, &vport_, &dimStandard_, &modelRecord_, &paperRecord_, &modelBegin_,
                          &modelEnd_, &paperBegin_, &paperEnd_, &groupDict_, &layoutDict_, &mlineDict_, &modelLayout_,
                          &paperLayout_})
      *fixed = h_.fresh();
    // Writing calls fresh() once for each handle counted in extra_, and those calls return next()
    // onwards in order, so the seed lies past every handle in the file. With next() at 256 and 12
    // extras the seed is 269.
    handSeed_ = h_.next() + extra_ + 1;
    // Extents are flattened to z = 0. A drawing with no measurable entity gets the origin for both
    // corners.
    extMin_ = ext ? Point3d{ext->min.x, ext->min.y, 0.0} : Point3d{};
    extMax_ = ext ? Point3d{ext->max.x, ext->max.y, 0.0} : Point3d{};
  }

  // One handle per record and sub-entity of `r`: its own where free.
  void planForeign(const ForeignRecord& r) {
    // A record's groups hold its own data first, then any sub-records, each starting with a code 0
    // group. The record gets one handle per segment, taken from the segment's first code 5 group
    // when that handle is free. Example: groups [5 A, …, 0 ATTRIB, 5 B, …, 0 SEQEND] give three
    // handles: A, B and a fresh one for the SEQEND, which has no 5 group.
    auto& hs = foreignHandles_[&r];
    Handle own = kNoHandle;
    bool seen = false;
    auto close = [&] {
      hs.push_back(seen ? h_.claim(own) : h_.fresh());
      own = kNoHandle;
      seen = false;
    };
    for (const DxfGroup& g : r.groups) {
      // A code 0 group ends the segment before it. The final close() after the loop ends the last
      // segment, so a record without sub-records still gets its single handle.
      if (g.code == 0) close();
      else if (g.code == 5 && !seen) {
        own = parseHandle(g.value);
        seen = true;
      }
    }
    close();
  }

  // Walks the dictionary tree depth first. Every sub-dictionary and xrecord is keyed by its
  // address, which is how dictionaryEntries() and dictionaryObjects() find the same handles again.
  void planDictionary(const Dictionary& dict) {
    for (const auto& key : dict.keys()) {
      if (const Dictionary* sub = dict.dictionary(key)) {
        handleOf_[sub] = h_.claim(sub->handle);
        planDictionary(*sub);
      } else if (const Xrecord* x = dict.xrecord(key)) {
        handleOf_[x] = h_.claim(x->handle);
      }
    }
  }

  // Records an xdata application the APPID table lacks, once, comparing names without regard to
  // case.
  void noteApp(std::string_view name) {
    if (d_.regApps().contains(name)) return;
    for (const auto& a : extraApps_)
      if (base::iequals(a, name)) return;
    extraApps_.emplace_back(name);
  }
  // A reference to a block the drawing lacks gets an empty block, so that
  // the file stays valid and the reference is kept.
  void noteBlock(const Entity& e) {
    // An INSERT with an empty block name is skipped here because write(InsertData) writes nothing
    // for it.
    const auto* ins = e.as<InsertData>();
    if (!ins || ins->block.empty() || d_.blocks().contains(ins->block)) return;
    for (const auto& b : extraBlocks_)
      if (base::iequals(b.name, ins->block)) return;
    extraBlocks_.push_back({ins->block, {}});
  }
  // Layers are collected in first-seen order, without regard to case; tables() writes them after
  // the drawing's own layers.
  void noteLayer(std::string_view name) {
    for (const auto& l : extraLayers_)
      if (base::iequals(l, name)) return;
    extraLayers_.emplace_back(name);
  }

  // Any address plan() did not record answers kNoHandle, for example the style pointer of an MLINE
  // whose style is missing.
  Handle of(const void* p) const {
    auto it = handleOf_.find(p);
    return it == handleOf_.end() ? kNoHandle : it->second;
  }

  // --- HEADER ------------------------------------------------------------------

  void var(std::string_view name) { out_.raw(9, name); }

  void header() {
    // The header names AC1015 and code page ANSI_1252. Texts beyond ASCII still go out as \U+
    // escapes through Out::text, so the file itself stays ASCII.
    out_.raw(0, "SECTION");
    out_.raw(2, "HEADER");
    var("$ACADVER");
    out_.raw(1, "AC1015");
    var("$ACADMAINTVER");
    out_.integer(70, 6);
    var("$DWGCODEPAGE");
    out_.raw(3, "ANSI_1252");
    var("$INSBASE");
    out_.point(10, {});
    var("$EXTMIN");
    out_.point(10, extMin_);
    var("$EXTMAX");
    out_.point(10, extMax_);
    var("$LIMMIN");
    // Limits are the xy of the extents.
    out_.point2(10, extMin_.xy());
    var("$LIMMAX");
    out_.point2(10, extMax_.xy());
    var("$TEXTSIZE");
    // A text size that is zero, negative or unset is written as 2.5.
    out_.real(40, d_.vars().getReal("TEXTSIZE") > 0 ? d_.vars().getReal("TEXTSIZE") : 2.5);
    var("$TEXTSTYLE");
    out_.text(7, "Standard");
    var("$CLAYER");
    out_.text(8, d_.currentLayer());
    var("$CELTYPE");
    out_.raw(6, "ByLayer");
    var("$CECOLOR");
    out_.integer(62, 256);
    var("$DIMSTYLE");
    out_.raw(2, "Standard");
    var("$ELEVATION");
    out_.real(40, d_.vars().getReal("ELEVATION"));
    var("$LUNITS");
    // LUNITS falls back to 2 only when the variable is undefined, so a defined 0 is kept.
    out_.integer(70, d_.vars().isDefined("LUNITS") ? d_.vars().getInt("LUNITS") : 2);
    var("$LUPREC");
    out_.integer(70, d_.vars().getInt("LUPREC"));
    var("$CMLSTYLE");
    out_.raw(2, "Standard");
    var("$INSUNITS");
    out_.integer(70, d_.header().insUnits);
    var("$HANDSEED");
    // The seed computed by plan(), past every handle this writer gives out.
    out_.handle(5, handSeed_);
    var("$MEASUREMENT");
    out_.integer(70, 1);
    out_.raw(0, "ENDSEC");
  }

  // --- TABLES ------------------------------------------------------------------

  void tableHead(std::string_view name, Handle h, size_t count) {
    // The 330 group of "0" gives a symbol table no owner, and group 70 carries the number of
    // records that follow.
    out_.raw(0, "TABLE");
    out_.raw(2, name);
    out_.handle(5, h);
    out_.raw(330, "0");
    out_.raw(100, "AcDbSymbolTable");
    out_.integer(70, static_cast<std::int64_t>(count));
  }
  // handleCode exists for DIMSTYLE records, which carry their handle in group 105 instead of 5.
  void recordHead(std::string_view type, Handle h, Handle table, std::string_view subclass, int handleCode = 5) {
    out_.raw(0, type);
    out_.handle(handleCode, h);
    out_.handle(330, table);
    out_.raw(100, "AcDbSymbolTableRecord");
    out_.raw(100, subclass);
  }

  // Each record's 330 points to its table's handle, and every count written in a table head
  // includes the extra records plan() added.
  void tables() {
    out_.raw(0, "SECTION");
    out_.raw(2, "TABLES");

    // The active viewport shows the drawing's extents.
    tableHead("VPORT", vportTable_, 1);
    // A single *Active viewport, centred on the extents.
    recordHead("VPORT", vport_, vportTable_, "AcDbViewportTableRecord");
    out_.raw(2, "*Active");
    out_.integer(70, 0);
    out_.point2(10, {0, 0});
    out_.point2(11, {1, 1});
    const Point2d centre{(extMin_.x + extMax_.x) / 2, (extMin_.y + extMax_.y) / 2};
    // The height keeps the whole extents visible at the 4:3 aspect written in group 41: width
    // times 0.75 is the height a 4:3 view needs to show that width. The 1.0 floor covers an empty
    // drawing, and the result gets 10% margin. Extents 200 by 100 give max(100, 150, 1) * 1.1 =
    // 165.
    const double height = std::max({extMax_.y - extMin_.y, (extMax_.x - extMin_.x) * 0.75, 1.0}) * 1.1;
    out_.point2(12, centre);
    out_.point2(13, {0, 0});
    out_.point2(14, {1, 1});
    out_.point2(15, {1, 1});
    out_.point(16, {0, 0, 1});
    out_.point(17, {0, 0, 0});
    out_.real(40, height);
    out_.real(41, 1.333333333333);
    out_.real(42, 50.0);
    out_.real(43, 0.0);
    out_.real(44, 0.0);
    out_.real(50, 0.0);
    out_.real(51, 0.0);
    out_.integer(71, 0);
    out_.integer(72, 1000);
    out_.integer(73, 1);
    out_.integer(74, 3);
    out_.integer(75, 0);
    out_.integer(76, 0);
    out_.integer(77, 0);
    out_.integer(78, 0);
    out_.raw(0, "ENDTAB");

    // For each linetype: alignment code 65, the number of dash elements, and in group 40 the
    // pattern length as the sum of absolute dash lengths. A pattern {0.5, -0.25} gives 0.75.
    tableHead("LTYPE", ltypeTable_, d_.linetypes().size());
    for (const auto& lt : d_.linetypes()) {
      recordHead("LTYPE", of(&lt), ltypeTable_, "AcDbLinetypeTableRecord");
      out_.text(2, lt.name);
      out_.integer(70, 0);
      out_.text(3, lt.description);
      out_.integer(72, 65);
      out_.integer(73, static_cast<std::int64_t>(lt.pattern.size()));
      double total = 0.0;
      for (double v : lt.pattern) total += std::fabs(v);
      out_.real(40, total);
      for (double v : lt.pattern) {
        out_.real(49, v);
        out_.integer(74, 0);
      }
    }
    out_.raw(0, "ENDTAB");

    tableHead("LAYER", layerTable_, d_.layers().size() + extraLayers_.size());
    for (const auto& l : d_.layers()) {
      recordHead("LAYER", of(&l), layerTable_, "AcDbLayerTableRecord");
      out_.text(2, l.name);
      // Frozen sets bit 1 and locked sets bit 4, so a frozen, locked layer gets 5.
      out_.integer(70, (l.frozen ? 1 : 0) | (l.locked ? 4 : 0));
      // An off layer is written with its colour negated: colour 3 when off becomes -3.
      out_.integer(62, l.on ? l.colour : -l.colour);
      // A layer whose linetype is not in the table is written with Continuous, so it never names a
      // missing record.
      out_.text(6, d_.linetypes().contains(l.linetype) ? l.linetype : "Continuous");
      // Group 290 is written only for layers that do not plot.
      if (!l.plot) out_.integer(290, 0);
      out_.integer(370, -3);
    }
    // Layers that entities name but the table lacks are written with colour 7 and Continuous.
    for (size_t i = 0; i < extraLayers_.size(); ++i) {
      recordHead("LAYER", extraLayerHandle_[i], layerTable_, "AcDbLayerTableRecord");
      out_.text(2, extraLayers_[i]);
      out_.integer(70, 0);
      out_.integer(62, 7);
      out_.raw(6, "Continuous");
      out_.integer(370, -3);
    }
    out_.raw(0, "ENDTAB");

    tableHead("STYLE", styleTable_, d_.textStyles().size());
    for (const auto& s : d_.textStyles()) {
      recordHead("STYLE", of(&s), styleTable_, "AcDbTextStyleTableRecord");
      out_.text(2, s.name);
      out_.integer(70, s.flags);
      out_.real(40, s.height);
      out_.real(41, s.widthFactor);
      out_.real(50, s.oblique);
      out_.integer(71, 0);
      // Group 42 repeats the style's height, or 2.5 when that height is not positive.
      out_.real(42, s.height > 0 ? s.height : 2.5);
      out_.text(3, s.font);
      out_.text(4, s.bigFont);
    }
    out_.raw(0, "ENDTAB");

    // VIEW and UCS tables are written empty, with a count of 0.
    tableHead("VIEW", viewTable_, 0);
    out_.raw(0, "ENDTAB");
    tableHead("UCS", ucsTable_, 0);
    out_.raw(0, "ENDTAB");

    // The drawing's applications come first, then those planned from xdata and from regions.
    tableHead("APPID", appTable_, d_.regApps().size() + extraApps_.size());
    for (const auto& a : d_.regApps()) {
      recordHead("APPID", of(&a), appTable_, "AcDbRegAppTableRecord");
      out_.text(2, a.name);
      out_.integer(70, 0);
    }
    for (size_t i = 0; i < extraApps_.size(); ++i) {
      recordHead("APPID", extraAppHandle_[i], appTable_, "AcDbRegAppTableRecord");
      out_.text(2, extraApps_[i]);
      out_.integer(70, 0);
    }
    out_.raw(0, "ENDTAB");

    // One Standard dimension style record, the one $DIMSTYLE names.
    tableHead("DIMSTYLE", dimTable_, 1);
    out_.raw(100, "AcDbDimStyleTable");
    recordHead("DIMSTYLE", dimStandard_, dimTable_, "AcDbDimStyleTableRecord", 105);
    out_.raw(2, "Standard");
    out_.integer(70, 0);
    out_.raw(0, "ENDTAB");

    // Two space records, plus one per block and one per empty block made for dangling references.
    tableHead("BLOCK_RECORD", brTable_, 2 + d_.blocks().size() + extraBlocks_.size());
    recordHead("BLOCK_RECORD", modelRecord_, brTable_, "AcDbBlockTableRecord");
    out_.raw(2, "*Model_Space");
    // Only the two space records point to layouts; block records carry "0".
    out_.handle(340, modelLayout_);
    recordHead("BLOCK_RECORD", paperRecord_, brTable_, "AcDbBlockTableRecord");
    out_.raw(2, "*Paper_Space");
    out_.handle(340, paperLayout_);
    for (const auto& b : d_.blocks()) {
      recordHead("BLOCK_RECORD", of(&b), brTable_, "AcDbBlockTableRecord");
      out_.text(2, b.name);
      out_.raw(340, "0");
    }
    for (const auto& b : extraBlocks_) {
      recordHead("BLOCK_RECORD", b.handles[0], brTable_, "AcDbBlockTableRecord");
      out_.text(2, b.name);
      out_.raw(340, "0");
    }
    out_.raw(0, "ENDTAB");

    out_.raw(0, "ENDSEC");
  }

  // --- records kept as read ------------------------------------------------------

  void section(std::string_view name, const ForeignRecord* r) {
    // A kept section is written back group by group, exactly as read.
    out_.raw(0, "SECTION");
    out_.raw(2, name);
    if (r)
      for (const DxfGroup& g : r->groups) out_.raw(g.code, g.value);
    out_.raw(0, "ENDSEC");
  }

  // The file's class definitions for the records kept as read (the rest
  // describe objects a save makes afresh or leaves out).
  void classesSection(const ForeignRecord* classes) {
    // A class definition is kept only when a kept record uses its type. Each definition runs from
    // a code 0 group to the next one, and its name is the last group 1 inside it. A definition
    // whose type no kept entity, object or block record has is dropped.
    out_.raw(0, "SECTION");
    out_.raw(2, "CLASSES");
    if (classes) {
      std::unordered_set<std::string> used;
      auto note = [&](const ForeignRecord& r) {
        used.insert(r.type);
        for (const DxfGroup& g : r.groups)
          if (g.code == 0) used.insert(std::string(base::trim(g.value)));
      };
      // Sub-record types count as well, such as an ATTRIB inside a kept record.
      for (const auto& r : d_.foreign().entities) note(r);
      for (const auto& r : d_.foreign().objects) note(r);
      for (const auto& b : d_.blocks())
        for (const auto& r : b.foreign) note(r);
      const auto& gs = classes->groups;
      for (size_t i = 0; i < gs.size();) {
        size_t end = i + 1;
        while (end < gs.size() && gs[end].code != 0) ++end;
        std::string name;
        for (size_t k = i; k < end; ++k)
          if (gs[k].code == 1) name = std::string(base::trim(gs[k].value));
        // A leading run that does not start with code 0 is never written.
        if (gs[i].code == 0 && used.count(name))
          for (size_t k = i; k < end; ++k) out_.raw(gs[k].code, gs[k].value);
        i = end;
      }
    }
    out_.raw(0, "ENDSEC");
  }

  // Writes a record as it was read, with the handles planned for it. With
  // `owner`, the record's owner (its first 330 group outside braces) becomes
  // `owner` and each sub-entity's the record's; objects keep theirs.
  void foreign(const ForeignRecord& r, Handle owner) {
    // Writes segment by segment, using the handles planned for this record. Every read code 5
    // group is dropped and replaced by the planned one, so handles stay unique.
    const auto& hs = foreignHandles_.at(&r);
    size_t seg = 0;
    bool ownerDone = false, inBraces = false;
    auto start = [&](std::string_view type) {
      out_.raw(0, type);
      out_.handle(5, hs[seg]);
      ownerDone = false;
      inBraces = false;
    };
    start(r.type);
    for (size_t i = 0; i < r.groups.size(); ++i) {
      const DxfGroup& g = r.groups[i];
      if (g.code == 0) {
        ++seg;
        start(base::trim(g.value));
        continue;
      }
      if (g.code == 5) continue;
      // Braces open at a 102 group starting with "{" and close at any other 102 group, so 330
      // groups inside reactor lists are kept as read.
      if (g.code == 102) inBraces = !g.value.empty() && g.value[0] == '{';
      // With an owner given, the first data group of each segment outside braces decides the
      // owner. The record itself gets `owner` and each sub-record gets the record's own handle. A
      // read 330 there is replaced; any other group gets a 330 written before it.
      if (owner != kNoHandle && !ownerDone && !inBraces && g.code != 102) {
        const Handle to = seg == 0 ? owner : hs[0];
        ownerDone = true;
        if (g.code == 330) {
          out_.handle(330, to);
          continue;
        }
        out_.handle(330, to);  // a record without an owner (R12) gets one
      }
      out_.raw(g.code, g.value);
    }
  }

  // Only the record's own groups, before its first sub-record, are looked at. A 67 group with a
  // value other than "0" or empty marks paper space, so "1" sends the record to the paper-space
  // block record.
  static bool paperSpace(const ForeignRecord& r) {
    for (const DxfGroup& g : r.groups) {
      if (g.code == 0) break;
      if (g.code == 67) return base::trim(g.value) != "0" && !base::trim(g.value).empty();
    }
    return false;
  }

  // --- BLOCKS ------------------------------------------------------------------

  void blockBegin(Handle h, Handle record, std::string_view name, bool paper, Point3d base, int flags,
                  std::string_view description) {
    // Block entities sit on layer "0", with the name repeated in group 3; group 67 marks the
    // paper-space block, and the description is written only when non-empty.
    out_.raw(0, "BLOCK");
    out_.handle(5, h);
    out_.handle(330, record);
    out_.raw(100, "AcDbEntity");
    if (paper) out_.integer(67, 1);
    out_.raw(8, "0");
    out_.raw(100, "AcDbBlockBegin");
    out_.text(2, name);
    out_.integer(70, flags);
    out_.point(10, base);
    out_.text(3, name);
    out_.raw(1, "");
    if (!description.empty()) out_.text(4, description);
  }
  void blockEnd(Handle h, Handle record, bool paper) {
    out_.raw(0, "ENDBLK");
    out_.handle(5, h);
    out_.handle(330, record);
    out_.raw(100, "AcDbEntity");
    if (paper) out_.integer(67, 1);
    out_.raw(8, "0");
    out_.raw(100, "AcDbBlockEnd");
  }

  void blocks() {
    out_.raw(0, "SECTION");
    out_.raw(2, "BLOCKS");
    // The model and paper space blocks are written empty: model-space entities go in ENTITIES, and
    // paper-space ones are kept as foreign entities.
    blockBegin(modelBegin_, modelRecord_, "*Model_Space", false, {}, 0, "");
    blockEnd(modelEnd_, modelRecord_, false);
    blockBegin(paperBegin_, paperRecord_, "*Paper_Space", true, {}, 0, "");
    blockEnd(paperEnd_, paperRecord_, true);
    for (const auto& b : d_.blocks()) {
      const Handle record = of(&b);
      // Bits 4, 8, 16 and 32 of the flags are cleared, so a block read with flags 6 is written
      // with 2.
      blockBegin(blockBegin_.at(&b), record, b.name, false, b.base, b.flags & ~(4 | 8 | 16 | 32), b.description);
      for (const auto& e : b.entities) entity(e, of(&e), record);
      // Kept records follow the block's own entities and are owned by the block's record.
      for (const auto& r : b.foreign) foreign(r, record);
      blockEnd(blockEnd_.at(&b), record, false);
    }
    // Blocks made for dangling references get a begin and an end and nothing else.
    for (const auto& b : extraBlocks_) {
      blockBegin(b.handles[1], b.handles[0], b.name, false, {}, 0, "");
      blockEnd(b.handles[2], b.handles[0], false);
    }
    out_.raw(0, "ENDSEC");
  }

  // --- ENTITIES ----------------------------------------------------------------

  void entities() {
    out_.raw(0, "SECTION");
    out_.raw(2, "ENTITIES");
    // Model-space entities are written under their own handles, which plan() reserved.
    d_.forEach([&](const Entity& e) { entity(e, e.handle, modelRecord_); });
    // Foreign entities go back to the space their 67 group names.
    for (const auto& r : d_.foreign().entities) foreign(r, paperSpace(r) ? paperRecord_ : modelRecord_);
    out_.raw(0, "ENDSEC");
  }

  // Writes the common head of an entity.
  void head(std::string_view type, const Entity& e, Handle h, Handle owner, std::string_view subclass) {
    // Group membership appears as reactors only for model-space entities. Block entities and later
    // region rings are never listed in any group's reactors here.
    out_.raw(0, type);
    out_.handle(5, h);
    auto groups = memberOf_.find(h);
    const bool inGroups = owner == modelRecord_ && groups != memberOf_.end();
    // Reactors name objects of this file: ones to erased entities are left out.
    const bool reactors = std::any_of(e.reactors.begin(), e.reactors.end(), [&](Handle r) { return d_.find(r); });
    // A reactor pointing to an entity the drawing no longer has is dropped. When no group or live
    // reactor remains, the brace block is not written at all.
    if (inGroups || reactors) {
      out_.raw(102, "{ACAD_REACTORS");
      if (inGroups)
        for (const Group* g : groups->second) out_.handle(330, of(g));
      for (Handle r : e.reactors)
        if (d_.find(r)) out_.handle(330, r);
      out_.raw(102, "}");
    }
    out_.handle(330, owner);
    out_.raw(100, "AcDbEntity");
    // An empty layer name is written as "0".
    out_.text(8, e.layer.empty() ? "0" : e.layer);
    // A linetype is written only when it is not ByLayer and the table has it; otherwise the entity
    // falls back to its layer's.
    if (!base::iequals(e.linetype, "ByLayer") && d_.linetypes().contains(e.linetype)) out_.text(6, e.linetype);
    // Colour is written only for values 0 to 256 other than kByLayer, so out-of-range values are
    // left out.
    if (e.colour != kByLayer && e.colour >= 0 && e.colour <= 256) out_.integer(62, e.colour);
    if (!subclass.empty()) out_.raw(100, subclass);
  }

  // Handle-valued text is written raw, because escaping would corrupt a handle; other text is
  // encoded. A point item takes three groups.
  void dataList(const DataList& items) {
    for (const auto& it : items) {
      if (auto s = it.asText()) {
        if (valueKind(it.code) == ValueKind::Handle) out_.raw(it.code, *s);
        else out_.text(it.code, *s);
      } else if (auto r = it.asReal()) {
        out_.real(it.code, *r);
      } else if (auto i = it.asInt()) {
        out_.integer(it.code, *i);
      } else if (auto p = it.asPoint()) {
        out_.point(it.code, *p);
      }
    }
  }

  void xdata(const XDataList& list) {
    for (const auto& x : list) {
      // Read kRegionApp xdata is skipped because write(RegionData) writes that application's items
      // itself, so they never appear twice.
      if (base::iequals(x.application, kRegionApp)) continue;
      out_.text(1001, x.application);
      dataList(x.items);
    }
  }

  void entity(const Entity& e, Handle h, Handle owner) {
    // Dispatches on the entity's geometry type to the matching write() overload.
    std::visit([&](const auto& g) { write(g, e, h, owner); }, e.geometry);
  }

  void write(const PointData& d, const Entity& e, Handle h, Handle owner) {
    head("POINT", e, h, owner, "AcDbPoint");
    out_.point(10, d.position);
    xdata(e.xdata);
  }
  void write(const LineData& d, const Entity& e, Handle h, Handle owner) {
    head("LINE", e, h, owner, "AcDbLine");
    out_.point(10, d.start);
    out_.point(11, d.end);
    xdata(e.xdata);
  }
  void write(const ArcData& d, const Entity& e, Handle h, Handle owner) {
    // An ARC is a circle record with an AcDbArc part holding the angles in degrees.
    head("ARC", e, h, owner, "AcDbCircle");
    out_.point(10, d.centre);
    out_.real(40, d.radius);
    out_.raw(100, "AcDbArc");
    out_.real(50, d.startAngle * kDeg);
    out_.real(51, d.endAngle * kDeg);
    xdata(e.xdata);
  }
  void write(const CircleData& d, const Entity& e, Handle h, Handle owner) {
    head("CIRCLE", e, h, owner, "AcDbCircle");
    out_.point(10, d.centre);
    out_.real(40, d.radius);
    xdata(e.xdata);
  }
  void write(const LwPolylineData& d, const Entity& e, Handle h, Handle owner) {
    head("LWPOLYLINE", e, h, owner, "AcDbPolyline");
    out_.integer(90, static_cast<std::int64_t>(d.vertices.size()));
    // Bit 1 marks closed and bit 128 marks linetype generation, so a closed polyline with
    // generation gets 129.
    out_.integer(70, (d.closed ? 1 : 0) | (d.linetypeGeneration ? 128 : 0));
    const auto constant = d.constantWidth();
    // When constantWidth() gives a width, one 43 group replaces the per-vertex widths. A polyline
    // with no vertices keeps its default width there.
    if (constant) out_.real(43, *constant);
    else if (d.vertices.empty()) out_.real(43, d.defaultWidth);
    // Elevation and bulges are written only when non-zero.
    if (d.elevation != 0.0) out_.real(38, d.elevation);
    for (const auto& v : d.vertices) {
      out_.point2(10, v.point);
      if (!constant) {
        out_.real(40, v.startWidth);
        out_.real(41, v.endWidth);
      }
      if (v.bulge != 0.0) out_.real(42, v.bulge);
    }
    xdata(e.xdata);
  }
  // The fit type goes to `smooth` for group 75, and any fit other than None sets flag 4 in group
  // 70.
  int fitFlags(PolylineFit f, int& smooth) {
    smooth = static_cast<int>(f);
    return f == PolylineFit::None ? 0 : 4;
  }
  // Every VERTEX and the closing SEQEND take a fresh handle and are owned by the polyline. These
  // are the handles extraHandles() counted.
  void vertices(const std::vector<PolylineVertex>& vs, const Entity& e, Handle polyline, bool is3d, double elevation) {
    for (const auto& v : vs) {
      out_.raw(0, "VERTEX");
      out_.handle(5, h_.fresh());
      out_.handle(330, polyline);
      out_.raw(100, "AcDbEntity");
      out_.text(8, e.layer.empty() ? "0" : e.layer);
      out_.raw(100, "AcDbVertex");
      out_.raw(100, is3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
      // 2D vertices take the polyline's elevation as z, while 3D vertices keep their own.
      out_.point(10, {v.point.x, v.point.y, is3d ? v.point.z : elevation});
      if (!is3d) {
        if (v.startWidth != 0.0) out_.real(40, v.startWidth);
        if (v.endWidth != 0.0) out_.real(41, v.endWidth);
        if (v.bulge != 0.0) out_.real(42, v.bulge);
      }
      // The 3D vertex bit is forced on for 3D polylines and cleared for 2D ones, whatever the
      // stored flags say.
      out_.integer(70, is3d ? (v.flags | kVertex3d) : (v.flags & ~kVertex3d));
    }
    out_.raw(0, "SEQEND");
    out_.handle(5, h_.fresh());
    out_.handle(330, polyline);
    out_.raw(100, "AcDbEntity");
    out_.text(8, e.layer.empty() ? "0" : e.layer);
  }
  void write(const Polyline2dData& d, const Entity& e, Handle h, Handle owner) {
    head("POLYLINE", e, h, owner, "AcDb2dPolyline");
    // Group 66 set to 1 says that vertices follow, and the elevation travels as the z of group 10.
    out_.integer(66, 1);
    out_.point(10, {0, 0, d.elevation});
    int smooth = 0;
    out_.integer(70, (d.closed ? 1 : 0) | (d.curveFit ? 2 : 0) | fitFlags(d.spline, smooth));
    if (d.defaultStartWidth != 0.0) out_.real(40, d.defaultStartWidth);
    if (d.defaultEndWidth != 0.0) out_.real(41, d.defaultEndWidth);
    if (smooth) out_.integer(75, smooth);
    // Xdata belongs to the POLYLINE record, so it is written before the VERTEX records.
    xdata(e.xdata);
    vertices(d.vertices, e, h, false, d.elevation);
  }
  void write(const Polyline3dData& d, const Entity& e, Handle h, Handle owner) {
    head("POLYLINE", e, h, owner, "AcDb3dPolyline");
    out_.integer(66, 1);
    out_.point(10, {0, 0, 0});
    int smooth = 0;
    // Flag 8 marks a 3D polyline.
    out_.integer(70, 8 | (d.closed ? 1 : 0) | fitFlags(d.spline, smooth));
    if (smooth) out_.integer(75, smooth);
    xdata(e.xdata);
    vertices(d.vertices, e, h, true, 0.0);
  }
  void write(const SplineData& d, const Entity& e, Handle h, Handle owner) {
    head("SPLINE", e, h, owner, "AcDbSpline");
    out_.point(210, {0, 0, 1});
    // Weights count only when there is one per control point. Four control points with three
    // weights are written as non-rational and the weights are dropped.
    const bool rational = d.rational && d.weights.size() == d.controlPoints.size() && !d.weights.empty();
    // Flag 8 is always set, together with closed 1, periodic 2 and rational 4.
    out_.integer(70, (d.closed ? 1 : 0) | (d.periodic ? 2 : 0) | (rational ? 4 : 0) | 8);
    out_.integer(71, d.degree);
    out_.integer(72, static_cast<std::int64_t>(d.knots.size()));
    out_.integer(73, static_cast<std::int64_t>(d.controlPoints.size()));
    out_.integer(74, static_cast<std::int64_t>(d.fitPoints.size()));
    out_.real(42, d.knotTolerance);
    out_.real(43, d.controlTolerance);
    if (!d.fitPoints.empty()) out_.real(44, d.fitTolerance);
    if (d.startTangent) out_.point(12, *d.startTangent);
    if (d.endTangent) out_.point(13, *d.endTangent);
    for (double k : d.knots) out_.real(40, k);
    if (rational)
      for (double w : d.weights) out_.real(41, w);
    for (const auto& p : d.controlPoints) out_.point(10, p);
    for (const auto& p : d.fitPoints) out_.point(11, p);
    xdata(e.xdata);
  }
  void write(const Face3dData& d, const Entity& e, Handle h, Handle owner) {
    head("3DFACE", e, h, owner, "AcDbFace");
    for (int k = 0; k < 4; ++k) out_.point(10 + k, d.corners[static_cast<size_t>(k)]);
    out_.integer(70, d.invisibleEdges);
    xdata(e.xdata);
  }
  void write(const SolidData& d, const Entity& e, Handle h, Handle owner) {
    // SOLID records use the AcDbTrace subclass. Thickness is written only when non-zero.
    head("SOLID", e, h, owner, "AcDbTrace");
    if (d.thickness != 0.0) out_.real(39, d.thickness);
    for (int k = 0; k < 4; ++k) out_.point(10 + k, d.corners[static_cast<size_t>(k)]);
    xdata(e.xdata);
  }
  // Group 72 gives the edge type: 1 line, 2 arc, 3 ellipse, 4 spline. Arc and ellipse angles go
  // out in degrees.
  void edge(const HatchEdge& edge) {
    if (auto l = std::get_if<HatchLineEdge>(&edge)) {
      out_.integer(72, 1);
      out_.point2(10, l->start);
      out_.point2(11, l->end);
    } else if (auto a = std::get_if<HatchArcEdge>(&edge)) {
      out_.integer(72, 2);
      out_.point2(10, a->centre);
      out_.real(40, a->radius);
      out_.real(50, a->startAngle * kDeg);
      out_.real(51, a->endAngle * kDeg);
      out_.integer(73, a->counterClockwise ? 1 : 0);
    } else if (auto el = std::get_if<HatchEllipseEdge>(&edge)) {
      out_.integer(72, 3);
      out_.point2(10, el->centre);
      out_.point2(11, el->majorAxis);
      out_.real(40, el->ratio);
      out_.real(50, el->startAngle * kDeg);
      out_.real(51, el->endAngle * kDeg);
      out_.integer(73, el->counterClockwise ? 1 : 0);
    } else if (auto s = std::get_if<HatchSplineEdge>(&edge)) {
      // Unlike SPLINE, a hatch spline edge writes each weight in a 42 group right after its
      // control point.
      const bool rational = s->rational && s->weights.size() == s->controlPoints.size();
      out_.integer(72, 4);
      out_.integer(94, s->degree);
      out_.integer(73, rational ? 1 : 0);
      out_.integer(74, s->periodic ? 1 : 0);
      out_.integer(95, static_cast<std::int64_t>(s->knots.size()));
      out_.integer(96, static_cast<std::int64_t>(s->controlPoints.size()));
      for (double k : s->knots) out_.real(40, k);
      for (size_t i = 0; i < s->controlPoints.size(); ++i) {
        out_.point2(10, s->controlPoints[i]);
        if (rational) out_.real(42, s->weights[i]);
      }
    }
  }
  void write(const HatchData& d, const Entity& e, Handle h, Handle owner) {
    head("HATCH", e, h, owner, "AcDbHatch");
    out_.point(10, {0, 0, d.elevation});
    out_.point(210, d.normal);
    out_.text(2, d.pattern);
    out_.integer(70, d.solid ? 1 : 0);
    out_.integer(71, d.associative ? 1 : 0);
    out_.integer(91, static_cast<std::int64_t>(d.loops.size()));
    for (const auto& loop : d.loops) {
      out_.integer(92, loop.flags);
      if (loop.isPolyline()) {
        // The bulge flag is set when any vertex bulges, and then every vertex gets a 42 group,
        // zero bulges included.
        const bool bulges = std::any_of(loop.polyline.begin(), loop.polyline.end(), [](const LwVertex& v) { return v.bulge != 0.0; });
        out_.integer(72, bulges ? 1 : 0);
        out_.integer(73, loop.closed ? 1 : 0);
        out_.integer(93, static_cast<std::int64_t>(loop.polyline.size()));
        for (const auto& v : loop.polyline) {
          out_.point2(10, v.point);
          if (bulges) out_.real(42, v.bulge);
        }
      } else {
        out_.integer(93, static_cast<std::int64_t>(loop.edges.size()));
        for (const auto& ed : loop.edges) edge(ed);
      }
      std::vector<Handle> sources;
      // Source handles are kept only for associative hatches and only when the source entity still
      // exists, so group 97 counts exactly the 330 groups that follow.
      for (Handle s : loop.sources)
        if (d.associative && d_.find(s)) sources.push_back(s);
      out_.integer(97, static_cast<std::int64_t>(sources.size()));
      for (Handle s : sources) out_.handle(330, s);
    }
    out_.integer(75, d.style);
    out_.integer(76, d.patternType);
    // Pattern angle, scale and lines are written only for non-solid hatches, with angles in
    // degrees.
    if (!d.solid) {
      out_.real(52, d.patternAngle * kDeg);
      out_.real(41, d.patternScale);
      out_.integer(77, d.patternDouble ? 1 : 0);
      out_.integer(78, static_cast<std::int64_t>(d.patternLines.size()));
      for (const auto& l : d.patternLines) {
        out_.real(53, l.angle * kDeg);
        out_.real(43, l.base.x);
        out_.real(44, l.base.y);
        out_.real(45, l.offset.x);
        out_.real(46, l.offset.y);
        out_.integer(79, static_cast<std::int64_t>(l.dashes.size()));
        for (double v : l.dashes) out_.real(49, v);
      }
    }
    // Group 98 counts the seed points that follow.
    out_.integer(98, static_cast<std::int64_t>(d.seeds.size()));
    for (const auto& s : d.seeds) out_.point2(10, s);
    xdata(e.xdata);
  }
  void write(const RegionData& d, const Entity& e, Handle h, Handle owner) {
    // Each ring becomes a closed LWPOLYLINE of width 0. The first uses the region's handle,
    // reactors, groups and xdata; later rings take fresh handles and copy only layer, colour and
    // linetype.
    for (size_t i = 0; i < d.rings.size(); ++i) {
      const Handle rh = i == 0 ? h : h_.fresh();
      Entity ring;  // later rings: the region's layer, colour and linetype only
      ring.layer = e.layer;
      ring.colour = e.colour;
      ring.linetype = e.linetype;
      head("LWPOLYLINE", i == 0 ? e : ring, rh, owner, "AcDbPolyline");
      out_.integer(90, static_cast<std::int64_t>(d.rings[i].size()));
      out_.integer(70, 1);
      out_.real(43, 0.0);
      if (d.elevation != 0.0) out_.real(38, d.elevation);
      for (const auto& p : d.rings[i]) out_.point2(10, p);
      if (i == 0) xdata(e.xdata);
      // Every ring ends with the region application and two 1071 groups: the ring's index and the
      // ring count. A three-ring region gives (0, 3), (1, 3) and (2, 3).
      out_.text(1001, kRegionApp);
      out_.integer(1071, static_cast<std::int64_t>(i));
      out_.integer(1071, static_cast<std::int64_t>(d.rings.size()));
    }
  }
  void write(const TextData& d, const Entity& e, Handle h, Handle owner) {
    head("TEXT", e, h, owner, "AcDbText");
    out_.point(10, d.position);
    out_.real(40, d.height);
    out_.text(1, d.text);
    if (d.rotation != 0.0) out_.real(50, d.rotation * kDeg);
    if (d.widthFactor != 1.0) out_.real(41, d.widthFactor);
    if (d.oblique != 0.0) out_.real(51, d.oblique * kDeg);
    // A style the table lacks is written as Standard.
    out_.text(7, d_.textStyles().contains(d.style) ? d.style : "Standard");
    if (d.horizontal != 0) out_.integer(72, d.horizontal);
    // The alignment point is written only for justified text; group 73 goes after the second
    // AcDbText marker.
    if (d.horizontal != 0 || d.vertical != 0) out_.point(11, d.alignment);
    out_.raw(100, "AcDbText");
    if (d.vertical != 0) out_.integer(73, d.vertical);
    xdata(e.xdata);
  }
  void write(const MTextData& d, const Entity& e, Handle h, Handle owner) {
    head("MTEXT", e, h, owner, "AcDbMText");
    out_.point(10, d.position);
    out_.real(40, d.height);
    out_.real(41, d.width);
    out_.integer(71, d.attachment);
    out_.integer(72, 1);
    // Long texts go in 250-character pieces (3 groups), the rest in group 1.
    std::string encoded;
    // The text is encoded once and split into 250-character groups, written raw so they are not
    // encoded twice. 600 encoded characters give two 3 groups of 250 and a 1 group of 100, and
    // exactly 250 give a single 1 group.
    encodeDxfText(d.text, encoded);
    size_t pos = 0;
    while (encoded.size() - pos > 250) {
      out_.raw(3, std::string_view(encoded).substr(pos, 250));
      pos += 250;
    }
    out_.raw(1, std::string_view(encoded).substr(pos));
    out_.text(7, d_.textStyles().contains(d.style) ? d.style : "Standard");
    out_.real(50, d.rotation * kDeg);
    out_.integer(73, 1);
    out_.real(44, d.lineSpacing);
    xdata(e.xdata);
  }
  void write(const MLineData& d, const Entity& e, Handle h, Handle owner) {
    // An unknown style falls back to Standard. If that is missing too, the stored name is written
    // with a 340 of kNoHandle.
    const MlineStyle* style = d_.mlineStyles().find(d.style);
    if (!style) style = d_.mlineStyles().find("Standard");
    head("MLINE", e, h, owner, "AcDbMline");
    out_.text(2, style ? style->name : d.style);
    out_.handle(340, style ? of(style) : kNoHandle);
    out_.real(40, d.scale);
    out_.integer(70, static_cast<int>(d.justification));
    // Bit 1 says there are vertices, 2 closed, 4 and 8 suppress start and end caps.
    out_.integer(71, (d.vertices.empty() ? 0 : 1) | (d.closed ? 2 : 0) | (d.suppressStartCaps ? 4 : 0) |
                         (d.suppressEndCaps ? 8 : 0));
    out_.integer(72, static_cast<std::int64_t>(d.vertices.size()));
    out_.integer(73, d.elementCount);
    // The start point is the first vertex, or the origin when there are none.
    out_.point(10, d.vertices.empty() ? Point3d{} : d.vertices.front().point);
    out_.point(210, d.normal);
    for (const auto& v : d.vertices) {
      out_.point(11, v.point);
      out_.point(12, v.direction);
      out_.point(13, v.miter);
      // Each element gets a 74 count followed by 41 parameters, then a 75 count followed by 42
      // fill parameters. A vertex with fewer stored lists than elementCount gets counts of 0 for
      // the rest.
      for (int k = 0; k < d.elementCount; ++k) {
        const auto* params = static_cast<size_t>(k) < v.elementParams.size() ? &v.elementParams[static_cast<size_t>(k)] : nullptr;
        const auto* fill = static_cast<size_t>(k) < v.fillParams.size() ? &v.fillParams[static_cast<size_t>(k)] : nullptr;
        out_.integer(74, params ? static_cast<std::int64_t>(params->size()) : 0);
        if (params)
          for (double p : *params) out_.real(41, p);
        out_.integer(75, fill ? static_cast<std::int64_t>(fill->size()) : 0);
        if (fill)
          for (double p : *fill) out_.real(42, p);
      }
    }
    xdata(e.xdata);
  }
  void write(const InsertData& d, const Entity& e, Handle h, Handle owner) {
    // Matches noteBlock(), which made no empty block for this case.
    if (d.block.empty()) return;  // names no block at all: nothing to keep
    head("INSERT", e, h, owner, "AcDbBlockReference");
    if (!d.attributes.empty()) out_.integer(66, 1);
    const Block* block = d_.blocks().find(d.block);
    // A block the table has is written under its stored name. Otherwise the name as referenced is
    // written, and plan() made an empty block by that name.
    out_.text(2, block ? block->name : d.block);
    out_.point(10, d.position);
    if (d.scale.x != 1.0) out_.real(41, d.scale.x);
    if (d.scale.y != 1.0) out_.real(42, d.scale.y);
    if (d.scale.z != 1.0) out_.real(43, d.scale.z);
    if (d.rotation != 0.0) out_.real(50, d.rotation * kDeg);
    // Column and row groups are written only for an actual array.
    if (d.columns > 1 || d.rows > 1) {
      out_.integer(70, d.columns);
      out_.integer(71, d.rows);
      out_.real(44, d.columnSpacing);
      out_.real(45, d.rowSpacing);
    }
    xdata(e.xdata);
    // Attributes follow the INSERT's xdata, owned by the INSERT's handle.
    for (const auto& r : d.attributes) foreign(r, h);
  }
  void write(const EllipseData& d, const Entity& e, Handle h, Handle owner) {
    head("ELLIPSE", e, h, owner, "AcDbEllipse");
    out_.point(10, d.centre);
    out_.point(11, d.majorAxis);
    out_.point(210, {0, 0, 1});
    out_.real(40, d.ratio);
    // Ellipse parameters go out as stored, without kDeg.
    out_.real(41, d.startParam);
    out_.real(42, d.endParam);
    xdata(e.xdata);
  }

  // --- OBJECTS -----------------------------------------------------------------

  void objectHead(std::string_view type, Handle h, Handle owner, std::string_view subclass) {
    // With an owner, the object lists it both as a reactor and in group 330.
    out_.raw(0, type);
    out_.handle(5, h);
    if (owner != kNoHandle) {
      out_.raw(102, "{ACAD_REACTORS");
      out_.handle(330, owner);
      out_.raw(102, "}");
    }
    out_.handle(330, owner);
    out_.raw(100, subclass);
  }

  void dictionaryHead(Handle h, Handle owner) {
    objectHead("DICTIONARY", h, owner, "AcDbDictionary");
    out_.integer(281, 1);
  }

  void objects() {
    out_.raw(0, "SECTION");
    out_.raw(2, "OBJECTS");
    const Dictionary& named = d_.namedObjects();
    // The root dictionary has no owner. It holds the three fixed dictionaries first, then the
    // drawing's own named entries.
    dictionaryHead(root_, kNoHandle);
    out_.raw(3, "ACAD_GROUP");
    out_.handle(350, groupDict_);
    out_.raw(3, "ACAD_LAYOUT");
    out_.handle(350, layoutDict_);
    out_.raw(3, "ACAD_MLINESTYLE");
    out_.handle(350, mlineDict_);
    dictionaryEntries(named);

    dictionaryHead(groupDict_, root_);
    for (const auto& g : d_.groups()) {
      out_.text(3, g.name);
      out_.handle(350, of(&g));
    }
    dictionaryHead(layoutDict_, root_);
    out_.raw(3, "Layout1");
    out_.handle(350, paperLayout_);
    out_.raw(3, "Model");
    out_.handle(350, modelLayout_);
    dictionaryHead(mlineDict_, root_);
    for (const auto& s : d_.mlineStyles()) {
      out_.text(3, s.name);
      out_.handle(350, of(&s));
    }

    for (const auto& g : d_.groups()) {
      objectHead("GROUP", of(&g), groupDict_, "AcDbGroup");
      out_.text(300, g.description);
      out_.integer(70, 0);
      out_.integer(71, g.selectable ? 1 : 0);
      // Members the drawing no longer has are left out.
      for (Handle m : g.entities)
        if (d_.find(m)) out_.handle(340, m);
    }
    for (const auto& s : d_.mlineStyles()) {
      objectHead("MLINESTYLE", of(&s), mlineDict_, "AcDbMlineStyle");
      out_.text(2, s.name);
      out_.integer(70, s.flags);
      out_.text(3, s.description);
      out_.integer(62, s.fillColour);
      // Mline style angles go out as stored, without kDeg.
      out_.real(51, s.startAngle);
      out_.real(52, s.endAngle);
      out_.integer(71, static_cast<std::int64_t>(s.elements.size()));
      for (const auto& el : s.elements) {
        out_.real(49, el.offset);
        out_.integer(62, el.colour);
        out_.text(6, el.linetype);
      }
    }
    layout(modelLayout_, "Model", 0, modelRecord_);
    layout(paperLayout_, "Layout1", 1, paperRecord_);
    // The drawing's dictionaries and xrecords, each owned by the dictionary holding it.
    dictionaryObjects(named, root_);
    // Kept objects are written with their read owners, since kNoHandle leaves 330 groups alone.
    for (const auto& r : d_.foreign().objects) foreign(r, kNoHandle);
    out_.raw(0, "ENDSEC");
  }

  void dictionaryEntries(const Dictionary& dict) {
    for (const auto& key : dict.keys()) {
      const Dictionary* sub = dict.dictionary(key);
      // The key names a sub-dictionary or an xrecord, and of() finds either one by address.
      const void* p = sub ? static_cast<const void*>(sub) : static_cast<const void*>(dict.xrecord(key));
      out_.text(3, key);
      out_.handle(350, of(p));
    }
  }

  // Depth first: a sub-dictionary's header and entries are written before its children's objects.
  void dictionaryObjects(const Dictionary& dict, Handle self) {
    for (const auto& key : dict.keys()) {
      if (const Dictionary* sub = dict.dictionary(key)) {
        dictionaryHead(of(sub), self);
        dictionaryEntries(*sub);
        dictionaryObjects(*sub, of(sub));
      } else if (const Xrecord* x = dict.xrecord(key)) {
        objectHead("XRECORD", of(x), self, "AcDbXrecord");
        // Group 280 set to 1 comes before the xrecord's data.
        out_.integer(280, 1);
        dataList(x->data);
      }
    }
  }

  // A layout with fixed plot settings and the drawing's extents. Its final 330 names the block
  // record of its space.
  void layout(Handle h, std::string_view name, int order, Handle record) {
    objectHead("LAYOUT", h, layoutDict_, "AcDbPlotSettings");
    out_.raw(1, "");
    out_.raw(2, "none_device");
    out_.raw(4, "");
    out_.raw(6, "");
    for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) out_.real(c, 0.0);
    out_.real(142, 1.0);
    out_.real(143, 1.0);
    out_.integer(70, 688);
    out_.integer(72, 0);
    out_.integer(73, 0);
    out_.integer(74, 5);
    out_.raw(7, "");
    out_.integer(75, 16);
    out_.real(147, 1.0);
    out_.real(148, 0.0);
    out_.real(149, 0.0);
    out_.raw(100, "AcDbLayout");
    out_.raw(1, name);
    out_.integer(70, 1);
    out_.integer(71, order);
    out_.point2(10, {0, 0});
    out_.point2(11, {420, 297});
    out_.point(12, {0, 0, 0});
    out_.point(14, extMin_);
    out_.point(15, extMax_);
    out_.real(146, 0.0);
    out_.point(13, {0, 0, 0});
    out_.point(16, {1, 0, 0});
    out_.point(17, {0, 1, 0});
    out_.integer(76, 0);
    out_.handle(330, record);
  }

  const Drawing& d_;
  Out& out_;
  Handles h_;
  // Fresh handles writing will use; see plan().
  size_t extra_ = 0;
  Handle handSeed_ = 0;
  bool hasRegions_ = false;
  // Handles of table records, groups, blocks, block entities, dictionaries and xrecords, keyed by
  // their addresses in the drawing.
  std::unordered_map<const void*, Handle> handleOf_;
  std::unordered_map<const void*, Handle> blockBegin_, blockEnd_;
  // One handle per segment of each kept record, in order, so segment 0 is the record itself.
  std::unordered_map<const ForeignRecord*, std::vector<Handle>> foreignHandles_;
  std::unordered_map<Handle, std::vector<const Group*>> memberOf_;
  // Names added beyond the drawing's tables, in first-seen order, each paired by index with a
  // handle in the vectors below.
  std::vector<std::string> extraLayers_, extraApps_;
  std::vector<Handle> extraLayerHandle_, extraAppHandle_;
  // An empty block made for an INSERT whose block is missing.
  struct ExtraBlock {
    std::string name;
    std::array<Handle, 3> handles;  // record, BLOCK, ENDBLK
  };
  std::vector<ExtraBlock> extraBlocks_;
  // The structural handles, all given out by plan().
  Handle root_ = 0, vportTable_ = 0, ltypeTable_ = 0, layerTable_ = 0, styleTable_ = 0, viewTable_ = 0, ucsTable_ = 0,
         appTable_ = 0, dimTable_ = 0, brTable_ = 0, vport_ = 0, dimStandard_ = 0, modelRecord_ = 0, paperRecord_ = 0,
         modelBegin_ = 0, modelEnd_ = 0, paperBegin_ = 0, paperEnd_ = 0, groupDict_ = 0, layoutDict_ = 0, mlineDict_ = 0,
         modelLayout_ = 0, paperLayout_ = 0;
  Point3d extMin_, extMax_;
};

}  // namespace

// Writes and then flushes explicitly, so a failure is reported. `error` gets 0 on success,
// otherwise the errno of the first failed write.
bool writeDxf(const Drawing& drawing, std::FILE* out, int* error) {
  Out o(out);
  Writer(drawing, o).run();
  const bool ok = o.flush();
  if (error) *error = ok ? 0 : o.error();
  return ok;
}

// String output needs no flush; the inner block ends Out's life before `s` is returned.
std::string dxfText(const Drawing& drawing) {
  std::string s;
  {
    Out o(&s);
    Writer(drawing, o).run();
  }
  return s;
}

}  // namespace cad
