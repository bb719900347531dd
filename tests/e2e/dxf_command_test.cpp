// `vestrel info` and `vestrel render`, run as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cad/drawing_file.h"
#include "cad/dxf_sample.h"
#include "support/run_vestrel.h"

namespace {

using test::Outcome;

// Wraps test::runVestrel with its default options; every call in this file passes absolute paths
// built by dir.file, so the working folder of the run does not matter.
Outcome vestrel(const test::TempDir& dir, const std::string& args) { return test::runVestrel(dir, args); }

// Writes the shared sample drawing to plan.dxf in the test folder. EXPECT_TRUE is used rather than
// ASSERT_TRUE because gtest's ASSERT macros only work in functions returning void; on a failed
// write the path is still returned, and the following `info` call fails with its own message.
std::string writeSample(const test::TempDir& dir) {
  auto d = test::sampleDrawing();
  std::string error;
  const std::string path = dir.file("plan.dxf");
  EXPECT_TRUE(cad::writeDrawingFile(*d, path, error)) << error;
  return path;
}

// Each fragment of the text report is looked for on its own, so the order of lines and any lines
// in between are not checked. The fragments do include column padding and trailing newlines, so
// the column layout is checked.
TEST(InfoCommand, DescribesTheDrawing) {
  test::TempDir dir;
  const std::string path = writeSample(dir);
  Outcome r = vestrel(dir, "info " + path);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* expected :
       {"Version:    AC1015 (R2000)\n", "Units:      metres\n", "Extents:    (-304.20, -2.50) - (304.20, 170.00)\n",
        "  GOB                      colour   1  off                HATCH 1, LWPOLYLINE 1\n",
        "  Locked                   colour   6  on, locked         (empty)\n",
        "  Torv_Grid_Group          3 entities\n", "  RFRI_ORNEX_DALVI_APPLICATION 1 entities\n", "Skipped:    none\n"})
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

  // The same drawing through --json. `layers` is read by position, so index 2 being GOB depends on
  // the order in which the command lists layers.
  r = vestrel(dir, "info --json " + path);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["release"], "R2000");
  EXPECT_EQ(j["units"]["code"], 6);
  EXPECT_EQ(j["entities"], 19);
  EXPECT_EQ(j["layers"][2]["name"], "GOB");
  EXPECT_EQ(j["layers"][2]["on"], false);
  EXPECT_EQ(j["layers"][2]["entities"]["HATCH"], 1);
  EXPECT_EQ(j["groups"][0]["entities"], 3);
  // An empty `skipped` object matches the "Skipped: none" line of the text report: the sample
  // holds no entity type that the reader passes over.
  EXPECT_TRUE(j["skipped"].empty());
}

TEST(InfoCommand, BadFilesFailWithTheLine) {
  test::TempDir dir;
  const struct {
    std::string content;
    const char* error;
  } cases[] = {
      {"not a drawing\n", "DXF error at line 1:"},
      {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "DXF error at line 1: binary DXF"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n0\nENDSEC\n0\nEOF\n", "DXF error at line 8:"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", "DXF error at line 8: unexpected end of file"},
  };
  // Every case rewrites the same bad.dxf, so each message must come from that case's content and
  // not from an earlier file.
  for (const auto& c : cases) {
    const std::string f = dir.write("bad.dxf", c.content);
    const Outcome r = vestrel(dir, "info " + f);
    EXPECT_EQ(r.status, 1) << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A file that does not exist also fails with status 1.
  EXPECT_EQ(vestrel(dir, "info " + dir.file("missing.dxf")).status, 1);
}

TEST(RenderCommand, WritesPicturesAndRefusesBadOptions) {
  test::TempDir dir;
  const std::string path = writeSample(dir);
  // Renders only the PILLARS and GOB layers, inside the 0,0 to 100,100 window, at 320 by 200
  // pixels. The output kind comes from the .png extension.
  Outcome r = vestrel(dir, "render " + path + " -o " + dir.file("a.png") +
                               " --size 320x200 --window 0,0,100,100 --layers 'PILLARS,GOB'");
  EXPECT_EQ(r.status, 0) << r.err;
  // More than 100 bytes only shows that a picture with content was written.
  EXPECT_GT(std::filesystem::file_size(dir.file("a.png")), 100u);
  r = vestrel(dir, "render " + path + " -o " + dir.file("a.svg"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dir.read("a.svg").find("<svg"), std::string::npos);

  // Option values that do not parse end with status 2: a size with no WxH form, and a window of
  // three numbers instead of four. An output extension the renderer lacks is a different failure
  // and ends with status 1.
  EXPECT_EQ(vestrel(dir, "render " + path + " -o " + dir.file("b.png") + " --size 12").status, 2);
  EXPECT_EQ(vestrel(dir, "render " + path + " -o " + dir.file("b.png") + " --window 1,2,3").status, 2);
  r = vestrel(dir, "render " + path + " -o " + dir.file("b.gif"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(".png, .svg or .pdf"), std::string::npos) << r.err;
  // None of the refused runs created the b.png target.
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.png")));
}

// A plan exported by another program (the sample, written by ezdxf) opens
// in the host, is changed by commands, shows in a picture and saves to a
// file that ezdxf audits clean.
TEST(HostWithDxf, ThePlanIsChangedRenderedAndSaved) {
  // The example plan is found under the source tree, so the test cannot run without
  // VESTREL_SOURCE_DIR.
  const char* src = std::getenv("VESTREL_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  test::TempDir dir;
  // The script answers the host's prompts line by line. It creates TORV_Working_Layer, turns
  // CONTOURS off, erases by a window from 900,950 to 1300,1300, and renders view.png. The blank
  // lines close the layer and erase prompts.
  const std::string script = dir.write("change.scr",
                                       "layer\nnew\nTORV_Working_Layer\noff\nCONTOURS\n\n"
                                       "erase\nw\n900,950\n1300,1300\n\n"
                                       "render\n" + dir.file("view.png") + "\n");
  // Opens the example plan, runs the script, then saves with --save, so changed.dxf holds the
  // state after every script command.
  Outcome r = vestrel(dir, std::string(src) + "/examples/sample_mine.dxf --script " + script + " --save " +
                               dir.file("changed.dxf"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_GT(std::filesystem::file_size(dir.file("view.png")), 1000u);

  // Fewer entities than the plan as shipped holds (the window erased some).
  r = vestrel(dir, "info --json " + std::string(src) + "/examples/sample_mine.dxf");
  ASSERT_EQ(r.status, 0) << r.err;
  // The shipped count is read from the unchanged example rather than written into the test, so the
  // check holds if the example file is changed.
  const int shipped = nlohmann::json::parse(r.out)["entities"].get<int>();
  r = vestrel(dir, "info --json " + dir.file("changed.dxf"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_LT(j["entities"].get<int>(), shipped);
  // Both flags start false, so a layer missing from the saved file fails its expectation.
  bool contoursOff = false, working = false;
  for (const auto& l : j["layers"]) {
    if (l["name"] == "CONTOURS") contoursOff = !l["on"].get<bool>();
    if (l["name"] == "TORV_Working_Layer") working = true;
  }
  EXPECT_TRUE(contoursOff);
  EXPECT_TRUE(working);

  // Only the ezdxf audit is skipped when python3 or ezdxf is missing. Every expectation above has
  // already run and still counts.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3-ezdxf";
  r = test::runCommand(dir, "/usr/bin/python3 -m ezdxf audit " + dir.file("changed.dxf"));
  EXPECT_NE(r.out.find("No errors found"), std::string::npos) << r.out;
}

}  // namespace
