/*
 * Runs the layer selection dialog from a script. Rows are ticked by label, the pick button adds
 * the layer of a clicked object, and layers() returns the choice as a comma-joined list.
 */
#include "host/select_layer_dialog.h"

#include "fixture.h"
#include "host/entities.h"
#include "host/layers.h"

namespace host {
namespace {

class SelectLayerDialog : public test::HostTest {
 protected:
  // Hidden is turned off, and the line is drawn on 'pillars' in lower case, which the pick reports
  // as the existing layer Pillars.
  void SetUp() override {
    for (const char* name : {"Pillars", "Gob", "Roads", "Hidden"}) EnsureLayer(name, 1);
    SetLayerOff("Hidden", true);
    CreateLine({0, 0, 0}, {10, 0, 0}, 1, "pillars");
  }
};

TEST_F(SelectLayerDialog, ScriptTicksRowsAndPicksLayersFromTheDrawing) {
  answer("check \"Item\" \"Roads\" \"0\"\npress \"<< Pick Layer\"\n5,0\nok\n");
  CSelectLayerDlg dlg;
  ASSERT_EQ(dlg.doModal(), io::kIdOk);
  // Roads and 0 are ticked, and Pillars is added by the pick at (5, 0).
  EXPECT_EQ(dlg.layers(), "0,Pillars,Roads");  // list order: sorted by name
  EXPECT_EQ(dlg.title(), "Select Layers");
  EXPECT_NE(transcript().find("Select any object in the layer5,0"), std::string::npos) << transcript();
}

TEST_F(SelectLayerDialog, SingleChoiceKeepsOnlyThePickedRowAndCancelAnswersNothing) {
  // Labels match case-blind, and the '&' in the button caption is ignored. In single-choice mode
  // the picked layer replaces the ticked Gob.
  answer("check \"item\" \"Gob\"\npress \"&<< Pick Layer\"\n5,0\nok\n");
  CSelectLayerDlg single("Select Layer for Labels", true);
  ASSERT_EQ(single.doModal(), io::kIdOk);
  EXPECT_EQ(single.layers(), "Pillars");

  answer("check \"Item\" \"Gob\"\ncancel\n");
  CSelectLayerDlg cancelled;
  EXPECT_EQ(cancelled.doModal(), io::kIdCancel);
  // Cancel returns kIdCancel and an empty list, even though Gob was ticked.
  EXPECT_EQ(cancelled.layers(), "");
}

TEST_F(SelectLayerDialog, AnUnknownLabelStopsTheScriptListingTheControls) {
  answer("check \"Layers\" \"Gob\"\n");
  CSelectLayerDlg dlg;
  EXPECT_EQ(dlg.doModal(), io::kIdCancel);
  // The failure names the unknown label and lists the known ones, among them Item.
  EXPECT_TRUE(script.failed());
  EXPECT_NE(script.failure().find("\"Layers\""), std::string::npos) << script.failure();
  EXPECT_NE(script.failure().find("\"Item\""), std::string::npos) << script.failure();
}

}  // namespace
}  // namespace host
