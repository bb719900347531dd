// A person's session in the interactive host: open a plan, define its base
// grid from the menu, preview and save the definition, save the drawing and
// find the record in the saved file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/drawing_file.h"
#include "grid/my_grid.h"
#include "support/run_vestrel.h"

namespace {

// True when `text` appears anywhere in the captured output, so the checks look for single messages
// and not for whole transcripts.
bool said(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

TEST(Session, BaseGridFromTheMenuEndsUpInTheSavedDrawing) {
  test::TempDir dir;
  cad::Drawing plan;
  plan.add(cad::Entity(cad::LineData{{0, 0, 0}, {100, 50, 0}}));
  std::string error;
  ASSERT_TRUE(cad::writeDrawingFile(plan, dir.file("plan.dxf"), error)) << error;
  // The script's lines answer the host's prompts in order. The checks below expect 10 x 10 cells,
  // 10 wide in X and 5 in Y, which fits a 100,50 corner from origin 0,0 (100 / 10 = 10 and 50 / 5
  // = 10). The empty answer after the preview means it is not kept, which the entity count at the
  // end relies on.
  dir.write("run.scr",
            "TORVMenu\n"
            "torvmenu\n"
            "MENU\n"
            "Vestrel\n"
            "1\n"
            "set \"X Coordinate of Grid Origin:\" 0\n"
            "set \"Y Coordinate of Grid Origin:\" 0\n"
            "press \"< Geometry\"\n"
            "100,50\n"
            "10\n"
            "5\n"
            "press \"< Preview Grid\"\n"
            "\n"  // not kept
            "press \"Save As ...\"\n"
            "definition\n"
            "OK\n"
            "ok\n"
            "SAVEAS\n" +
                dir.file("out.dxf") + "\n");
  // A non-zero status stops the test here, because every later check reads files that only a
  // finished run leaves behind.
  test::Outcome r = test::runVestrel(dir, dir.file("plan.dxf") + " --script " + dir.file("run.scr"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(said(r.out, "Menu bar: File | Edit | View | Vestrel | Tools | Help")) << r.out;
  EXPECT_TRUE(said(r.out, "\nDocument Base Grid for this session is defined!")) << r.out;

  grid::myGrid definition;
  // The script's "definition" answer to the Save As prompt names this .grd file in the temp
  // folder.
  ASSERT_TRUE(definition.LoadGrd(dir.file("definition.grd"), false));
  EXPECT_EQ(definition.CountX(), 10);
  EXPECT_EQ(definition.CountY(), 10);
  EXPECT_DOUBLE_EQ(definition.CellWidthY(), 5.0);

  // The saved drawing is read back with the project's own reader before the independent one is
  // used.
  std::unique_ptr<cad::Drawing> saved = cad::readDrawingFile(dir.file("out.dxf"), error);
  ASSERT_TRUE(saved) << error;
  // The record is looked up in the named object dictionary, not among the drawing's entities.
  const cad::Dictionary* ours = saved->namedObjects().dictionary("TORV_STABILITY_DICTIONARY");
  ASSERT_NE(ours, nullptr);
  const cad::Xrecord* record = ours->xrecord("TorvBaseGrid");
  ASSERT_NE(record, nullptr);
  std::vector<std::string> texts;
  // A data item that is not text becomes "?", so a type mismatch shows in the comparison instead
  // of stopping the loop.
  for (const cad::DataItem& item : record->data) texts.push_back(item.asText() ? *item.asText() : "?");
  // The counts come first, then the two cell widths to four decimals, then the origin to six
  // decimals, then "0".
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "10", "10.0000", "5.0000", "0.000000", "0.000000", "0"}));
  // The preview was not kept.
  EXPECT_EQ(saved->entityCount(), 1u);

  // An independent reader finds the same record.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3-ezdxf";
  // Only group-code-1 tags are printed, joined by "|", so the line must hold the same texts the
  // project's reader found above.
  dir.write("read.py",
            "import sys, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "rec = doc.rootdict['TORV_STABILITY_DICTIONARY']['TorvBaseGrid']\n"
            "print('|'.join(str(t.value) for t in rec.tags if t.code == 1))\n");
  r = test::runCommand(dir, "/usr/bin/python3 " + dir.file("read.py") + " " + dir.file("out.dxf"));
  // The trailing newline comes from Python's print.
  EXPECT_EQ(r.out, "10|10|10.0000|5.0000|0.000000|0.000000|0\n") << r.err;
}

}  // namespace
