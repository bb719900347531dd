#include "rfri/record_commands.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "cad/entity.h"
#include "cad/handle.h"
#include "grid/colour_rainbow.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "rfri/defect_record.h"

namespace rfri {
namespace {

class RecordCommandsTest : public test::HostTest {
 protected:
  RecordCommandsTest() { LastLabelSize() = 0.0; }
  host::ObjectId square(double x, double y, double side) {
    return host::CreatePolyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, 0, host::kByLayer);
  }
  void run(void (*command)(), std::string_view lines) {
    mark = transcript().size();
    answer(lines);
    command();
    ASSERT_FALSE(script.failed()) << script.failure() << transcript();
  }
  bool has(std::string_view text) const { return transcript().find(text, mark) != std::string::npos; }
  static std::string pick(host::ObjectId id) { return base::cformat("#%s\n", cad::handleText(id).c_str()); }
  // The texts in the drawing, in drawing order.
  std::vector<const cad::TextData*> texts() {
    std::vector<const cad::TextData*> out;
    for (host::ObjectId id : host::AllEntities())
      if (const auto* t = host::GetEntity(id)->as<cad::TextData>()) out.push_back(t);
    return out;
  }
  void TearDown() override { EXPECT_TRUE(script.finished()) << "unused script lines\n" << transcript(); }
  size_t mark = 0;
};

// Input: a picked entity gets a record from the dialog; picking it again
// opens the dialog with its texts and "Modify RFRI Assesment Value"; a
// polygon drawn with the Draw keyword becomes a closed polyline with a
// record; one point draws nothing; Enter ends.
TEST_F(RecordCommandsTest, InputAssignsAndModifiesRecords) {
  const host::ObjectId a = square(0, 0, 10);
  run(torv_RFRI_Input, pick(a) +
                           "select \"Angular Discontinuities:\" \"(5) Multiple Weak Contacts\"\n"
                           "set \"Measurement ID:\" M-7\nok\n" +
                           pick(a) + "ok\n"
                           "D\n50,50\n\n"              // one point: nothing
                           "D\n20,0\n30,0\n30,10\n\nok\n"
                           "\n");
  EXPECT_TRUE(has("Assign RFRI Assesment Value")) << transcript();
  EXPECT_TRUE(has("Modify RFRI Assesment Value"));
  std::optional<RfriRecord> r = ReadRecord(a);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->measurement, "M-7");
  EXPECT_EQ(r->assessments[0], "(5) Multiple Weak Contacts");
  EXPECT_EQ(r->assessments[1], "(3) Unknown");
  EXPECT_EQ(r->assessments[10], "(0) Unknown");
  const std::vector<host::ObjectId> all = host::AllEntities();
  ASSERT_EQ(all.size(), 2u);
  const auto* drawn = host::GetEntity(all[1])->as<host::LwPolylineData>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->closed);
  EXPECT_EQ(drawn->vertices.size(), 3u);
  EXPECT_EQ(ReadRecord(all[1]), RfriRecord::defaults());
}

// List prints each record and waits; a cancel ends the listing.
TEST_F(RecordCommandsTest, ListPrintsRecordsInSelectionOrder) {
  RfriRecord r = RfriRecord::defaults();
  r.measurement = "FIRST";
  const host::ObjectId a = square(0, 0, 10), b = square(20, 0, 10);
  square(40, 0, 10);  // no record: not selected
  WriteRecord(a, r);
  r.measurement = "SECOND";
  WriteRecord(b, r);
  run(torv_RFRI_List, "ALL\n\n\n*cancel*\n");
  EXPECT_TRUE(has("\nMeasurment: FIRST\nAngular Discontinuities: (3) One Weak Contact or Unknown\n")) << transcript();
  EXPECT_TRUE(has("Roof Deformation Adjustment: (0) Unknown\n"));
  EXPECT_TRUE(has("\nMeasurment: SECOND\n"));
  EXPECT_TRUE(has("Select RFRI Entites:"));
}

// Label writes the identifier centred on each entity, at the size given or
// sized from the entity's width; blank identifiers get none.
TEST_F(RecordCommandsTest, LabelWritesIdentifiersCentred) {
  RfriRecord r = RfriRecord::defaults();
  const host::ObjectId a = square(0, 0, 20), b = square(40, 0, 10);
  r.measurement = "M-12";
  WriteRecord(a, r);
  r.measurement = "   ";
  WriteRecord(b, r);
  host::EnsureLayer("LABELS", 3);
  run(torv_RFRI_Label, "ALL\n\n0\nok\n");
  ASSERT_EQ(texts().size(), 1u);
  const cad::TextData* t = texts()[0];
  EXPECT_EQ(t->text, "M-12");
  EXPECT_DOUBLE_EQ(t->height, 0.6 * 20 / 4);
  EXPECT_EQ(t->alignment, (geom::Point3d{10, 10, 0}));
  EXPECT_EQ(t->horizontal, 1);
  EXPECT_EQ(t->vertical, 2);
  run(torv_RFRI_Label, "ALL\n\n2.5\ncheck \"Item\" \"LABELS\"\nok\n");
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[1]->height, 2.5);
  EXPECT_EQ(host::EntityLayer(host::AllEntities().back()), "LABELS");
  EXPECT_TRUE(has("<0>:"));
}

// Mapping: records of RFRI 37 and 62 give the range [35, 65] in 5 classes;
// each entity takes its class colour and a label of its RFRI; a record
// with an assessment that holds no number is skipped with a note.
TEST_F(RecordCommandsTest, MappingColoursByClassAndLabels) {
  RfriRecord low = RfriRecord::defaults(), high = RfriRecord::defaults(), bad = RfriRecord::defaults();
  low.assessments[0] = "(1) None";
  low.assessments[10] = "(-5) No Microseismic Clustering";
  low.assessments[11] = "(-5) No Roof Deflection Movement";
  high.assessments[1] = "(5) Closely Spaced (<1ft)";
  high.assessments[10] = "(-5) No Microseismic Clustering";
  high.assessments[11] = "(15) Constant Deflection";
  bad.assessments[5] = "Offset";
  const host::ObjectId a = square(0, 0, 10), b = square(20, 0, 10), c = square(40, 0, 10);
  WriteRecord(a, low);
  WriteRecord(b, high);
  WriteRecord(c, bad);
  run(torv_RFRI_Mapping, "ALL\n\nok\nNo\n");
  EXPECT_TRUE(has("\n2 defects are processed.")) << transcript();
  EXPECT_TRUE(has(" is no assessment value; its record is skipped."));
  // Classes of 6 from 35: 37 in the first, 62 in the fifth, in the
  // dialog's palette (no colours remembered yet).
  EXPECT_EQ(host::EntityColour(a), grid::kDefaultPalette[0]);
  EXPECT_EQ(host::EntityColour(b), grid::kDefaultPalette[4]);
  EXPECT_EQ(host::EntityColour(c), host::kByLayer);
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[0]->text, "37");
  EXPECT_EQ(texts()[1]->text, "62");

  run(torv_RFRI_Mapping, "*cancel*\n");
  EXPECT_TRUE(has("\nNo RFRI entity selected."));
  host::EraseEntity(a);
  host::EraseEntity(b);
  run(torv_RFRI_Mapping, "ALL\n\n");
  EXPECT_TRUE(has("\nNo RFRI Data present."));
}

}  // namespace
}  // namespace rfri
