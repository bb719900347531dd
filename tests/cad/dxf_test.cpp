/*
 * Tests that saving and reading DXF gives back everything the shared sample drawing holds. They
 * also check that handles stay unique and that new entities avoid the handles in the file. Other
 * tests cover text values being encoded onto one ASCII line, bad input failing with the line where
 * it went wrong, and unknown entities being skipped and counted. The drawing-file tests cover
 * failed saves, large files and the example plan. withoutHandles and firstDifference let two saves
 * be compared as text while ignoring handle values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "base/format.h"
#include "cad/drawing_file.h"
#include "cad/dxf_reader.h"
#include "cad/dxf_text.h"
#include "cad/dxf_writer.h"
#include "dxf_sample.h"
#include "support/temp_dir.h"

namespace cad {
namespace {

// The DXF text without the values of handle groups, which differ between
// two saves of the same drawing (fresh handles for the file's own objects).
std::string withoutHandles(const std::string& dxf) {
  // Reads the text two lines at a time: a group code and then its value.
  std::string out;
  std::istringstream in(dxf);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::stoi(code);
    // These codes carry handles or handle references. Their value becomes "*" while the code line
    // stays, so both texts keep the same line count. For example, "5" then "2F" becomes "5" then
    // "*".
    const bool isHandle = c == 5 || c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 1005;
    out += code + "\n" + (isHandle ? std::string("*") : value) + "\n";
  }
  return out;
}

// "" when the texts are equal, else the line where they part.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  // Runs until both texts end together. When one ends first, the mismatch is reported at that
  // line, with an empty string for the side that ended.
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(ia, la)), hb = static_cast<bool>(std::getline(ib, lb));
    if (!ha && !hb) return "";
    if (ha != hb || la != lb) return "line " + std::to_string(line) + ": \"" + la + "\" vs \"" + lb + "\"";
  }
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in void functions;
// callers must check for null themselves.
std::unique_ptr<Drawing> readBack(const std::string& text) {
  std::string error;
  auto d = readDxf(text, error);
  EXPECT_NE(d, nullptr) << error;
  return d;
}

// Returns null when the drawing holds no entity of that type. found is only set once, so the first
// match in forEach order is kept.
const Entity* firstOf(const Drawing& d, EntityType type) {
  const Entity* found = nullptr;
  d.forEach([&](const Entity& e) {
    if (!found && e.type() == type) found = &e;
  });
  return found;
}

TEST(DxfRoundTrip, EverythingTheSystemCreatesComesBack) {
  auto d = test::sampleDrawing();
  const std::string first = dxfText(*d);
  auto r = readBack(first);
  ASSERT_NE(r, nullptr);

  // Nothing is lost: writing what was read gives the same file.
  EXPECT_EQ(firstDifference(withoutHandles(dxfText(*r)), withoutHandles(first)), "");

  // Entities keep their handles and order; the region is one entity again.
  EXPECT_EQ(r->handles(), d->handles());
  // Handles are compared above, so every entity of the sample is looked up by its own handle in
  // the drawing that was read.
  d->forEach([&](const Entity& e) {
    const Entity* back = r->find(e.handle);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->type(), e.type()) << typeName(e);
    EXPECT_EQ(back->layer, e.layer);
    EXPECT_EQ(back->colour, e.colour);
    EXPECT_EQ(back->xdata, e.xdata) << typeName(e);
  });

  const auto* region = firstOf(*r, EntityType::Region)->as<RegionData>();
  EXPECT_EQ(region->rings, firstOf(*d, EntityType::Region)->as<RegionData>()->rings);
  EXPECT_DOUBLE_EQ(region->elevation, 1.5);
  // The read-back region carries no xdata under kRegionApp; its TORV xdata was already compared in
  // the loop above.
  EXPECT_EQ(findXData(firstOf(*r, EntityType::Region)->xdata, kRegionApp), nullptr);

  const auto* lw = firstOf(*r, EntityType::LwPolyline)->as<LwPolylineData>();
  ASSERT_TRUE(lw->constantWidth());
  EXPECT_DOUBLE_EQ(*lw->constantWidth(), 0.5);
  EXPECT_DOUBLE_EQ(lw->elevation, 4.0);
  EXPECT_TRUE(lw->closed);

  const auto* text = firstOf(*r, EntityType::Text)->as<TextData>();
  EXPECT_EQ(text->text, "Pillar P-12 \xc3\xa9t\xc3\xa9");
  EXPECT_NEAR(text->rotation, M_PI / 6, 1e-12);
  EXPECT_EQ(firstOf(*r, EntityType::MText)->as<MTextData>()->text, firstOf(*d, EntityType::MText)->as<MTextData>()->text);

  const auto* hatch = firstOf(*r, EntityType::Hatch)->as<HatchData>();
  ASSERT_EQ(hatch->loops.size(), 2u);
  EXPECT_EQ(hatch->loops[0].polyline, firstOf(*d, EntityType::Hatch)->as<HatchData>()->loops[0].polyline);
  EXPECT_EQ(hatch->loops[1].edges.size(), 4u);

  const Layer* gob = r->layers().find("GOB");
  ASSERT_NE(gob, nullptr);
  EXPECT_FALSE(gob->on);
  EXPECT_EQ(gob->colour, 1);
  EXPECT_TRUE(r->layers().find("Frozen")->frozen);
  EXPECT_TRUE(r->layers().find("Locked")->locked);
  EXPECT_EQ(r->currentLayer(), "PILLARS");
  EXPECT_EQ(r->vars().getInt("LUPREC"), 2);
  EXPECT_DOUBLE_EQ(r->vars().getReal("ELEVATION"), 12.5);
  EXPECT_EQ(r->header().insUnits, 6);
  // The sample never sets a version, so this is the version the writer puts in the file.
  EXPECT_EQ(r->header().version, "AC1015");

  const Group* group = r->groups().find("Torv_Grid_Group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->entities, d->groups().find("Torv_Grid_Group")->entities);
  EXPECT_EQ(group->description, "grid cells");
  // Membership lives in the group, not among the entity's reactors.
  EXPECT_TRUE(r->find(group->entities[0])->reactors.empty());

  const Dictionary* dict = r->namedObjects().dictionary("TORV_STABILITY_DICTIONARY");
  ASSERT_NE(dict, nullptr);
  ASSERT_NE(dict->xrecord("BaseGrid"), nullptr);
  EXPECT_EQ(dict->xrecord("BaseGrid")->data,
            d->namedObjects().dictionary("TORV_STABILITY_DICTIONARY")->xrecord("BaseGrid")->data);

  const MlineStyle* style = r->mlineStyles().find("MineGrid_Opening");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->elements.size(), 2u);
  EXPECT_EQ(style->fillColour, 8);
  EXPECT_EQ(firstOf(*r, EntityType::MLine)->as<MLineData>()->vertices.size(), 3u);

  const Block* block = r->blocks().find("SURVEY_MARK");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->entities.size(), 2u);
  EXPECT_TRUE(r->regApps().contains("RFRI_ORNEX_DALVI_APPLICATION"));

  // New entities never take a handle that is in the file.
  const auto before = r->handles();
  // The new point's handle must differ from every handle read from the file.
  const Handle added = r->add(Entity(PointData{}));
  EXPECT_EQ(std::count(before.begin(), before.end(), added), 0);
}

TEST(DxfRoundTrip, HandlesStayUniqueWhenRecordsCollideWithEntities) {
  // A drawing read from a file may hold entity handles equal to the handles
  // its default records were given: the file must still name each object once.
  Drawing d;
  // Gives 63 points the handles 1 to 0x3F by hand, which are low enough to meet the handles of the
  // writer's own default records.
  for (Handle h = 1; h < 0x40; ++h) {
    Entity e(PointData{{static_cast<double>(h), 0, 0}});
    e.handle = h;
    d.add(e);
  }
  const std::string text = dxfText(d);
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value))
    if (code == "  5" || code == "105") {
      EXPECT_TRUE(seen.insert(value).second) << "handle " << value << " twice";
    }
  auto r = readBack(text);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->handles(), d.handles());
}

TEST(DxfRoundTrip, EntitiesOnLayersGoneFromTheTableKeepTheirLayer) {
  Drawing d;
  Entity e(LineData{{0, 0, 0}, {1, 1, 0}});
  e.layer = "Faults";
  d.add(e);
  Block b;
  b.name = "B";
  b.entities.push_back(e);
  d.blocks().add(b);
  // The layer is erased after both the entity and the block copy name it, so the file holds
  // entities on a layer missing from the table.
  d.layers().erase("Faults");
  auto r = readBack(dxfText(d));
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->layers().find("Faults"), nullptr);
  // Only the model-space entity is checked; the reader must have added "Faults" to the layer
  // table.
  EXPECT_EQ(r->find(d.handles()[0])->layer, "Faults");
}

TEST(DxfText, EncodingKeepsEveryValueOnOneAsciiLine) {
  const struct {
    std::string text, encoded;
  } cases[] = {
      {"plain", "plain"},
      {"\xc3\xa9", "\\U+00E9"},
      {"two\nlines\r\tx", "two^Jlines^M^Ix"},
      {"\xf0\x9f\x98\x80", "\\U+D83D\\U+DE00"},
      {"bad \xff byte", "bad \\U+00FF byte"},
  };
  // Each case encodes and compares. All but the invalid-byte case must also decode back to the
  // input.
  for (const auto& c : cases) {
    std::string out;
    encodeDxfText(c.text, out);
    EXPECT_EQ(out, c.encoded);
    // 0xFF is not valid UTF-8. It is encoded as \U+00FF, which decodes to the UTF-8 character for
    // U+00FF rather than the original byte, so that case is not decoded.
    if (c.text != "bad \xff byte") {
      EXPECT_EQ(decodeDxfText(out), c.text) << c.encoded;
    }
  }
  // Older 8-bit files: bytes that are not UTF-8 are code page 1252.
  EXPECT_EQ(decodeDxfText("45\xb0 \x80 caf\xc3\xa9"), "45\xc2\xb0 \xe2\x82\xac caf\xc3\xa9");
}

TEST(DxfRead, BadInputReportsTheLine) {
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "DXF error at line 1: empty file"},
      {"not DXF", "hello world\nsecond line\n", "DXF error at line 1: group code expected, found \"hello world\""},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), "DXF error at line 1: binary DXF"},
      {"truncated after a code", head + "0\nLINE\n8\n0\n10\n", "DXF error at line 10: unexpected end of file"},
      {"truncated in a section", head + "0\nLINE\n8\n0\n", "DXF error at line 9: unexpected end of file"},
      {"no EOF", head + "0\nENDSEC\n", "DXF error at line 7: unexpected end of file (EOF missing)"},
      {"wrong group code", head + "0\nLINE\nxx\n0\n", "DXF error at line 7: group code expected, found \"xx\""},
      {"not a number", head + "0\nLINE\n10\n1.5abc\n0\nENDSEC\n0\nEOF\n",
       "DXF error at line 8: group code 10: not a number: \"1.5abc\""},
      {"not finite", head + "0\nPOINT\n10\nnan\n0\nENDSEC\n0\nEOF\n", "DXF error at line 8: group code 10: not a number"},
      {"int out of range", head + "0\nLINE\n62\n99999999999\n0\nENDSEC\n0\nEOF\n", "DXF error at line 8: group code 62"},
      {"hatch loop missing", head + "0\nHATCH\n91\n1\n0\nENDSEC\n0\nEOF\n", "DXF error at line 9: HATCH: group code 92 expected"},
      {"no section", "0\nEOF\n", "DXF error at line 3: not a DXF file"},
      {"section name missing", "0\nSECTION\n1\nX\n", "DXF error at line 3: section name"},
  };
  // Only the start of the error is compared, so cases such as "not finite" and "int out of range"
  // leave the rest of the message unchecked.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(readDxf(c.text, error), nullptr) << c.what;
    EXPECT_TRUE(base::startsWith(error, c.error)) << c.what << ": " << error;
  }
}

TEST(DxfRead, UnknownEntitiesAreSkippedAndCounted) {
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nWIPEOUT\n8\n0\n10\n0\n20\n0\n"
      "0\nDIMENSION\n8\n0\n"
      "0\nWIPEOUT\n8\n0\n"
      "0\nLINE\n8\nL\n10\n1\n20\n2\n11\n3\n21\n4\n"
      "0\nPOINT\n67\n1\n8\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  // (A byte-order mark before the first group is allowed.)
  std::string error;
  DxfReadReport report;
  // The input starts with the UTF-8 byte-order mark.
  auto d = readDxf("\xEF\xBB\xBF" + text, error, &report);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_EQ(d->entityCount(), 1u);
  // The skipped counts are keyed by record type. The POINT with group 67 set to 1 is counted under
  // a "(paper space)" name instead of being read.
  EXPECT_EQ(report.skipped["WIPEOUT"], 2u);
  EXPECT_EQ(report.skipped["DIMENSION"], 1u);
  EXPECT_EQ(report.skipped["POINT (paper space)"], 1u);
  const auto* line = firstOf(*d, EntityType::Line)->as<LineData>();
  EXPECT_EQ(line->end.y, 4.0);
}

TEST(DrawingFile, FailedSaveLeavesTheFileOnDisk) {
  test::TempDir dir;
  auto d = test::sampleDrawing();
  std::string error;
  const std::string path = dir.file("plan.dxf");
  ASSERT_TRUE(writeDrawingFile(*d, path, error)) << error;
  const std::string before = dir.read("plan.dxf");

  // A target that cannot be replaced (a folder with something in it).
  std::filesystem::create_directories(dir.path() / "busy.dxf" / "x");
  // busy.dxf is a folder with something inside it, so the finished file cannot replace it, and the
  // error must name the path.
  EXPECT_FALSE(writeDrawingFile(*d, dir.file("busy.dxf"), error));
  EXPECT_NE(error.find("busy.dxf"), std::string::npos) << error;
  // The parent folder does not exist, so the save fails before anything is written.
  EXPECT_FALSE(writeDrawingFile(*d, dir.file("missing/plan.dxf"), error));
  // The earlier file must be unchanged byte for byte after both failures.
  EXPECT_EQ(dir.read("plan.dxf"), before);
  // Only the finished file is left in the folder.
  size_t files = 0;
  // Only regular files are counted, so the busy.dxf folder is skipped. A count of one means no
  // partly written file was left behind.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);

  auto r = readDrawingFile(path, error);
  ASSERT_NE(r, nullptr) << error;
  EXPECT_EQ(r->path(), path);
  // The reader records the path and sets DWGNAME to the file name alone.
  EXPECT_EQ(r->vars().getText("DWGNAME"), "plan.dxf");
  EXPECT_EQ(readDrawingFile(dir.file("nope.dxf"), error), nullptr);
  EXPECT_NE(error.find("nope.dxf"), std::string::npos);
}

TEST(DrawingFile, LargeFilesReadWhole) {
  // Past a few megabytes the reader lets go of the pages it has passed;
  // what it looks back at later (the objects naming earlier entities) must
  // still read right.
  test::TempDir dir;
  Drawing d;
  Group g;
  g.name = "ALL_POINTS";
  // Each of the 60000 points gets xdata and joins the group, so that the group near the end of the
  // file refers back to entities written far earlier.
  for (int i = 0; i < 60000; ++i) {
    Entity e(PointData{{i * 1.5, i * 0.5, 0.25}});
    setXData(e.xdata, "ACAD", {DataItem::text(1000, base::cformat("p%d", i))});
    g.entities.push_back(d.add(e));
  }
  d.groups().add(g);
  d.namedObjects().setXrecord("LAST", {DataItem::text(1, "end")});
  std::string error;
  ASSERT_TRUE(writeDrawingFile(d, dir.file("big.dxf"), error)) << error;
  // 8u << 20 is 8388608 bytes. The file must be larger than this to pass the size at which, by the
  // comment above, the reader lets go of pages.
  ASSERT_GT(std::filesystem::file_size(dir.file("big.dxf")), 8u << 20);
  auto r = readDrawingFile(dir.file("big.dxf"), error);
  ASSERT_NE(r, nullptr) << error;
  EXPECT_EQ(r->handles(), d.handles());
  EXPECT_EQ(r->groups().find("ALL_POINTS")->entities, g.entities);
  // The last entity is checked because it lies furthest from the start of the file.
  EXPECT_EQ(r->find(g.entities[59999])->xdata, d.find(g.entities[59999])->xdata);
  EXPECT_NE(r->namedObjects().xrecord("LAST"), nullptr);
}

TEST(DrawingFile, TheSamplePlanOpens) {
  // The test fails, rather than skips, when VESTREL_SOURCE_DIR is unset.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  std::string error;
  DxfReadReport report;
  auto d = readDrawingFile(std::string(src) + "/examples/sample_mine.dxf", error, &report);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_GT(d->entityCount(), 500u);
  EXPECT_TRUE(d->layers().contains("PILLARS"));
  // An empty skipped map means every record type in the example plan was read as a modelled
  // entity.
  EXPECT_TRUE(report.skipped.empty());
}

}  // namespace
}  // namespace cad
