// The roof fall risk commands run by a person's script in the vestrel host:
// two defects drawn and gridded, the final index calculated and saved, two
// assessment records made and mapped; the saved drawing's records read back
// by ezdxf, an independent DXF reader.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "cad/drawing.h"
#include "cad/drawing_file.h"
#include "grid/my_grid.h"
#include "support/recording_feedback.h"
#include "support/run_vestrel.h"

namespace {

TEST(RfriCommands, DefectsGridsFinalIndexAndRecordsFromAScript) {
  test::TempDir dir;
  {
    // Only the file matters to the run: an empty plan with a PILLARS layer.
    cad::Drawing plan;
    plan.addLayer("PILLARS");
    std::string error;
    ASSERT_TRUE(cad::writeDrawingFile(plan, dir.file("plan.dxf"), error)) << error;
  }
  // The script sets a 10 x 10 grid of 10-unit cells at 0,0. It draws a joint frequency defect
  // (value 5, square 0..30) and an angular discontinuity line at x = 50, then makes and saves both
  // grids. It calculates and saves the final index, adds two records (only the first sets a joint
  // frequency and an ID), and maps all of them.
  const std::string script = dir.write("rfri.scr",
                                       "torv_RFRI_Draw\n"
                                       "set \"X Coordinate of Grid Origin:\" 0\n"
                                       "set \"Y Coordinate of Grid Origin:\" 0\n"
                                       "set \"Cell Width in X Direction:\" 10\n"
                                       "set \"Cell Width in Y Direction:\" 10\n"
                                       "set \"Number of Cells in X Direction:\" 10\n"
                                       "set \"Number of Cells in Y Direction:\" 10\n"
                                       "tab \"Joint Frequency\"\n"
                                       "press \"Draw Defects\"\n"
                                       "5\n0,0\n30,0\n30,30\n0,30\n\n\n"
                                       "press \"Make Grid\"\n\n"
                                       "press \"Save Grid\"\nOK\n"
                                       "tab \"Angular Discontinuities\"\n"
                                       "press \"Draw Defects\"\n"
                                       "50,0\n50,100\n\n\n"
                                       "press \"Make Grid\"\n\n"
                                       "press \"Save Grid\"\nOK\n"
                                       "ok\n"
                                       "torv_RFRI_Calc\n"
                                       "press \"Calculate RFRI\"\n"
                                       "press \"Save Grid\"\nOK\n"
                                       "ok\n"
                                       "torv_RFRI_Input\n"
                                       "D\n0,0\n20,0\n20,20\n\n"
                                       "select \"Joint Frequency:\" \"(5) Closely Spaced (<1ft)\"\n"
                                       "set \"Measurement ID:\" E2E-1\nok\n"
                                       "D\n60,60\n80,60\n80,80\n\nok\n"
                                       "\n"
                                       "torv_RFRI_Mapping\nALL\n\nok\nNo\n");
  const test::Outcome run =
      test::runVestrel(dir, "plan.dxf --script " + script + " --save saved.dxf", {.testFolder = true});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Each message is checked on its own, so a failure names the one missing.
  for (const char* text : {"\nLeaving the RFRI Drawing Menus!", "\nThe Final RFRI Grid has been Calculated",
                           "\nA default file was created for the Roof Deformation Rate",
                           "\nLeaving the RFRI Calculation!", "\n2 defects are processed."})
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;

  test::RecordingFeedback quiet;
  grid::myGrid final;
  // The final grid is read with values, after the recorder quiets any messages the load gives.
  ASSERT_TRUE(final.LoadGrd(dir.file("RFRI_FinalValue.grd"), true));
  EXPECT_EQ(final.Title(), "Final RFRI Value");
  EXPECT_NEAR(final.Value(0, 0), 1.11 * 45, 1e-5);  // joint frequency 5, angular discontinuities 1
  // Cell 4 in X spans 40 to 50, which the line at x = 50 touches. Cell 0 lies inside the drawn
  // square.
  EXPECT_NEAR(final.Value(4, 0), 1.11 * 43, 1e-5);  // joint frequency 1, angular discontinuities 3
  EXPECT_NEAR(final.Value(9, 9), 1.11 * 41, 1e-5);  // both 1
  // Only the two factor grids made and the final grid are left.
  int grids = 0;
  // Every .grd file in the folder counts, whoever wrote it.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) grids += e.path().extension() == ".grd";
  EXPECT_EQ(grids, 3);

  // Without ezdxf the test is skipped, after the grid checks above have already run.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3-ezdxf";
  // The script prints each model space entity that has the application's xdata, as code:value
  // pairs joined by "|".
  dir.write("read.py",
            "import sys, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "for e in doc.modelspace():\n"
            "    if e.has_xdata('RFRI_ORNEX_DALVI_APPLICATION'):\n"
            "        print('|'.join(f'{c}:{v}' for c, v in e.get_xdata('RFRI_ORNEX_DALVI_APPLICATION')))\n");
  const test::Outcome read = test::runCommand(dir, "/usr/bin/python3 " + dir.file("read.py") + " " + dir.file("saved.dxf"));
  ASSERT_EQ(read.status, 0) << read.err;
  // This is the first record: the joint frequency chosen in the script, defaults for the other
  // factors, and the ID E2E-1 last.
  const std::string first =
      "1000:(3) One Weak Contact or Unknown|1000:(5) Closely Spaced (<1ft)|"
      "1000:(3) Med. Layers (1-3 ft), Weak Bedding Contacts, or Unknown|1000:(3) Small Shear (cutter < 3ft) or Unknown|"
      "1000:(3) Unknown|1000:(3) < 1 in of Offset, Partial Drillhole Offset,or Unknown|"
      "1000:(3) Slight (Barely Detectable),or Unknown|1000:(3) Unknown|1000:(3) Intermediate or Unknown|"
      "1000:(3) Unknown|1000:(0) Unknown|1000:(0) Unknown|1000:E2E-1\n";
  // Only a prefix is compared, so this record must come first in model space.
  EXPECT_EQ(read.out.substr(0, first.size()), first) << read.out;
  // The second record was made without setting an ID and ends in MEASUREMENT1.
  EXPECT_NE(read.out.find("|1000:MEASUREMENT1\n"), std::string::npos) << read.out;
}

}  // namespace
