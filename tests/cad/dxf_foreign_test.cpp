// Drawings made by other programs: what the reader does not model is kept
// and saved again, damage a recover mends is mended, and hostile counts,
// numbers and block loops neither hang nor crash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "cad/drawing_file.h"
#include "cad/dxf_reader.h"
#include "cad/dxf_writer.h"
#include "cad/geometry.h"
#include "cad/render.h"
#include "support/temp_dir.h"

namespace cad {
namespace {

// Picture options of the given size, everything else as it comes.
RenderOptions sized(int width, int height) {
  RenderOptions o;
  o.width = width;
  o.height = height;
  return o;
}

// The (code, value) pairs of a DXF text, values trimmed.
std::vector<std::pair<int, std::string>> pairsOf(const std::string& dxf) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(dxf);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value))
    out.emplace_back(std::stoi(code), std::string(base::trim(value)));
  return out;
}

// How many records of each type (0 groups) a DXF text holds.
std::map<std::string, int> recordTypes(const std::string& dxf) {
  std::map<std::string, int> n;
  for (const auto& [c, v] : pairsOf(dxf))
    if (c == 0) ++n[v];
  return n;
}

// The handles (group 5) that appear more than once.
std::set<std::string> duplicateHandles(const std::string& dxf) {
  std::set<std::string> seen, twice;
  for (const auto& [c, v] : pairsOf(dxf))
    if (c == 5 && !seen.insert(v).second) twice.insert(v);
  return twice;
}

std::string entities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n";
}

const std::string kLine = "0\nLINE\n5\n30\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n";

// Files other programs write that the reader once refused: each opens, its
// entities are read, and what was mended is listed.
TEST(DxfForeign, DrawingsFromOtherProgramsOpen) {
  struct Case {
    const char* what;
    std::string text;
    bool repaired;
  };
  const Case cases[] = {
      {"thumbnail section",
       entities(kLine) + "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n4\n310\n424D0000\n0\nENDSEC\n0\nEOF\n", false},
      {"unknown section starting with a non-0 group",
       "0\nSECTION\n2\nACDSDATA\n70\n2\n71\n6\n0\nACDSSCHEMA\n90\n0\n1\nAcDb3DSolid_ASM_Data\n0\nENDSEC\n" +
           entities(kLine) + "0\nEOF\n",
       false},
      {"unknown object",
       entities(kLine) +
           "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n"
           "0\nWIDGETSTATE\n5\n40\n330\nC\n100\nAcDbWidget\n90\n7\n1\nkeep me\n0\nENDSEC\n0\nEOF\n",
       false},
      {"header with an early ENDSEC and variables after it",
       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n" +
           entities(kLine) + "0\nEOF\n",
       true},
      {"stray groups between sections",
       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n8\nstray\n62\n3\n" + entities(kLine) + "0\nEOF\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    DxfReadReport report;
    auto d = readDxf(c.text, error, &report);
    ASSERT_NE(d, nullptr) << error;
    EXPECT_EQ(d->entityCount(), 1u);
    EXPECT_EQ(!report.repaired.empty(), c.repaired) << (report.repaired.empty() ? "" : report.repaired[0]);
  }
  // The early ENDSEC does not lose the variables after it.
  std::string error;
  auto d = readDxf(cases[3].text, error);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->header().insUnits, 6);
}

// A drawing opened and saved keeps every entity, object and section it
// held, the ones the host does not model written back as read.
TEST(DxfForeign, WhatIsNotModelledIsSavedAsRead) {
  const std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n100\n0\nENDSEC\n"
      "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nIMAGEDEF\n2\nAcDbRasterImageDef\n3\nISM\n90\n0\n"
      "0\nCLASS\n1\nSUN\n2\nAcDbSun\n3\nSUN\n90\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n5\n50\n8\n0\n2\nMARK\n70\n2\n10\n0\n20\n0\n"
      "0\nCIRCLE\n5\n51\n8\n0\n10\n0\n20\n0\n40\n1\n"
      "0\nATTDEF\n5\n52\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\n3\nTag?\n2\nTAG\n70\n0\n"
      "0\nENDBLK\n5\n53\n8\n0\n"
      "0\nENDSEC\n" +
      entities(
          "0\nELLIPSE\n5\n60\n330\n1F\n100\nAcDbEntity\n8\nE\n100\nAcDbEllipse\n10\n5\n20\n5\n30\n0\n11\n4\n21\n0\n31\n0\n"
          "40\n0.5\n41\n0\n42\n6.283185307179586\n"
          "0\nIMAGE\n5\n61\n330\n1F\n100\nAcDbEntity\n8\nPICS\n100\nAcDbRasterImage\n10\n0\n20\n0\n340\n70\n"
          "0\nDIMENSION\n5\n62\n330\n1F\n100\nAcDbEntity\n8\n0\n2\n*D1\n70\n0\n"
          "0\nINSERT\n5\n63\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nMARK\n10\n1\n20\n1\n"
          "0\nATTRIB\n5\n64\n330\n63\n100\nAcDbEntity\n8\n0\n10\n1\n20\n1\n40\n1\n1\nA-7\n2\nTAG\n70\n0\n"
          "0\nSEQEND\n5\n65\n330\n63\n100\nAcDbEntity\n8\n0\n"
          "0\nLINE\n5\n66\n330\n1F\n100\nAcDbEntity\n67\n1\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
          // The same handle as the ellipse: the copy gets a fresh one.
          "0\nSOLIDFILL\n5\n60\n8\n0\n") +
      "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n"
      "0\nIMAGEDEF\n5\n70\n330\nC\n100\nAcDbRasterImageDef\n1\nplan.png\n"
      "0\nLAYOUT\n5\n71\n330\nC\n100\nAcDbLayout\n1\nModel\n0\nENDSEC\n"
      "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n4\n310\n424D0000\n0\nENDSEC\n0\nEOF\n";
  std::string error;
  DxfReadReport report;
  auto d = readDxf(text, error, &report);
  ASSERT_NE(d, nullptr) << error;
  // The ellipse and the reference are held; the rest is kept as read.
  EXPECT_EQ(d->entityCount(), 2u);
  EXPECT_EQ(report.skipped["IMAGE"], 1u);
  EXPECT_EQ(report.skipped["DIMENSION"], 1u);
  EXPECT_EQ(report.skipped["LINE (paper space)"], 1u);
  EXPECT_EQ(report.skipped["ATTDEF"], 1u);
  EXPECT_EQ(report.skipped["ATTRIB"], 1u);

  const std::string saved = dxfText(*d);
  const auto types = recordTypes(saved);
  for (const char* t : {"ELLIPSE", "IMAGE", "DIMENSION", "ATTDEF", "ATTRIB", "IMAGEDEF", "SOLIDFILL", "CLASS"})
    EXPECT_EQ(types.at(t), 1) << t;
  EXPECT_EQ(types.at("INSERT"), 1);
  EXPECT_EQ(types.at("LINE"), 1);
  EXPECT_EQ(types.at("LAYOUT"), 2);  // the writer's own two, not the file's as well
  EXPECT_NE(saved.find("AcDbRasterImageDef"), std::string::npos);  // the class of a kept object
  EXPECT_EQ(saved.find("AcDbSun"), std::string::npos);             // and only those
  EXPECT_NE(saved.find("THUMBNAILIMAGE\n 90\n4\n310\n424D0000\n"), std::string::npos);
  EXPECT_NE(saved.find("A-7"), std::string::npos);
  EXPECT_TRUE(duplicateHandles(saved).empty()) << *duplicateHandles(saved).begin();

  // Handles are kept, the image still points at its definition, and the
  // paper-space line stays in paper space.
  const auto pairs = pairsOf(saved);
  auto recordWithHandle = [&](std::string_view h) {
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
      if (pairs[i + 1].first == 5 && pairs[i + 1].second == h) return pairs[i].second;
    return std::string();
  };
  EXPECT_EQ(recordWithHandle("61"), "IMAGE");
  EXPECT_EQ(recordWithHandle("70"), "IMAGEDEF");
  EXPECT_EQ(recordWithHandle("64"), "ATTRIB");

  // Read again and saved again: nothing more is lost, nothing doubled.
  auto again = readDxf(saved, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(recordTypes(dxfText(*again)), types);

  // A new entity never takes a handle kept for a record not modelled.
  Handle added = again->add(Entity(LineData{{0, 0, 0}, {1, 1, 0}}));
  EXPECT_TRUE(duplicateHandles(dxfText(*again)).empty()) << handleText(added);
}

TEST(DxfForeign, EllipsesAreHeld) {
  // A half ellipse about (10, 20), major axis 4 along x, minor 2; and the
  // same seen from below (normal 0,0,-1), which runs the other way round.
  auto read = [](const std::string& extra) {
    std::string error;
    auto d = readDxf(entities("0\nELLIPSE\n8\n0\n10\n10\n20\n20\n11\n4\n21\n0\n40\n0.5\n41\n0\n42\n3.141592653589793\n" +
                              extra) + "0\nEOF\n",
                     error);
    EXPECT_NE(d, nullptr) << error;
    return d;
  };
  for (const bool below : {false, true}) {
    SCOPED_TRACE(below ? "normal down" : "normal up");
    auto d = read(below ? "230\n-1\n" : "");
    ASSERT_EQ(d->entityCount(), 1u);
    const Entity& e = *d->find(d->handles()[0]);
    ASSERT_NE(e.as<EllipseData>(), nullptr);
    EXPECT_EQ(typeName(e), "ELLIPSE");
    const auto box = extents(*d, e);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->min.x, 6.0, 1e-9);
    EXPECT_NEAR(box->max.x, 14.0, 1e-9);
    EXPECT_NEAR(below ? box->min.y : box->max.y, below ? 18.0 : 22.0, 1e-3);
    EXPECT_NEAR(below ? box->max.y : box->min.y, 20.0, 1e-9);
    // Selection by window finds it on its side only.
    EXPECT_EQ(d->query({9, below ? 17.5 : 21.5}, {11, below ? 18.5 : 22.5}).size(), 1u);
    EXPECT_TRUE(d->query({9, below ? 21.5 : 17.5}, {11, below ? 22.5 : 18.5}).empty());
    // Saved and read back, it is the same ellipse.
    std::string error;
    auto back = readDxf(dxfText(*d), error);
    ASSERT_NE(back, nullptr) << error;
    const auto again = extents(*back, *back->find(back->handles()[0]));
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->min.y, box->min.y, 1e-9);
    EXPECT_NEAR(again->max.y, box->max.y, 1e-9);
  }
}

// Counts a file promises are bounded by what follows; non-numbers are
// refused with their line.
TEST(DxfForeign, HostileCountsAndNumbers) {
  const std::string hatch =
      "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n1\n91\n1\n"
      "92\n3\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n97\n9000000000000000000\n330\n2A\n75\n0\n76\n1\n";
  const auto t0 = std::chrono::steady_clock::now();
  std::string error;
  auto d = readDxf(entities(hatch) + "0\nEOF\n", error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  const auto* h = d->find(d->handles()[0])->as<HatchData>();
  EXPECT_EQ(h->loops.size(), 1u);
  EXPECT_EQ(h->patternType, 1);  // the groups after the loop are read

  for (const char* bad : {"nan", "inf", "-inf", "1e309", "NaN"}) {
    SCOPED_TRACE(bad);
    const std::string text = entities(std::string("0\nLINE\n8\n0\n10\n") + bad + "\n20\n0\n") + "0\nEOF\n";
    EXPECT_EQ(readDxf(text, error), nullptr);
    EXPECT_EQ(error, base::cformat("DXF error at line 10: group code 10: not a number: \"%s\"", bad));
  }
}

// A block that inserts itself, directly or through another, is drawn once
// and named; extents and pictures finish.
TEST(DxfForeign, BlocksThatInsertThemselves) {
  Drawing d;
  auto insert = [](const char* name, double x) {
    InsertData i;
    i.block = name;
    i.position = {x, 0, 0};
    i.columns = i.rows = 3;
    i.columnSpacing = i.rowSpacing = 1;
    return Entity(i);
  };
  Block a;
  a.name = "LOOP";
  a.entities = {Entity(LineData{{0, 0, 0}, {1, 1, 0}}), insert("LOOP", 1), insert("LOOP", 2)};
  Block b;
  b.name = "PING";
  b.entities = {Entity(CircleData{{0, 0, 0}, 1}), insert("PONG", 1)};
  Block c;
  c.name = "PONG";
  c.entities = {insert("PING", 1), insert("PING", 2)};
  d.blocks().add(std::move(a));
  d.blocks().add(std::move(b));
  d.blocks().add(std::move(c));
  d.add(insert("LOOP", 0));
  d.add(insert("PING", 100));
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(d.extents());
  test::TempDir dir;
  std::string error, note;
  ASSERT_TRUE(renderDrawing(d, dir.file("loop.png"), sized(200, 150), error, &note)) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
  // PING is met again inside PONG, so the loop is named by PING.
  EXPECT_EQ(note, "Block LOOP, PING insert themselves: each drawn once, the references inside them left out.");
}

TEST(DxfForeign, SavesKeepModeAndLinksAndSayWhyTheyFail) {
  test::TempDir dir;
  Drawing d;
  d.add(Entity(LineData{{0, 0, 0}, {1, 1, 0}}));
  std::string error;
  // A private file stays private.
  const std::string secret = dir.write("secret.dxf", "old");
  ::chmod(secret.c_str(), 0600);
  ASSERT_TRUE(writeDrawingFile(d, secret, error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(secret.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A link is written through and stays a link.
  const std::string link = dir.file("link.dxf");
  std::filesystem::create_symlink("secret.dxf", link);
  d.add(Entity(LineData{{0, 0, 0}, {2, 2, 0}}));
  ASSERT_TRUE(writeDrawingFile(d, link, error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  auto back = readDrawingFile(secret, error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->entityCount(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir.file("secret.dxf")));
  // A full disk is named as such.
  if (std::FILE* full = std::fopen("/dev/full", "w")) {
    int err = 0;
    EXPECT_FALSE(writeDxf(d, full, &err));
    EXPECT_EQ(err, ENOSPC);
    std::fclose(full);
  }
}

}  // namespace
}  // namespace cad
