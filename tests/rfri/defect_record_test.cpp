/*
 * Tests for the RFRI record: `RecordRfri` turns a record's assessment texts into its index,
 * `AssessmentValue` reads the bracketed number from one text, and `WidenRange` widens a colour
 * range. Records are also written to an entity's extended data with `WriteRecord` and read back
 * with `ReadRecord`, which accepts only the exact 13-item layout.
 */
#include "rfri/defect_record.h"

#include <gtest/gtest.h>

#include "host/entities.h"
#include "host/fixture.h"
#include "host/xdata.h"

namespace rfri {
namespace {

// Starts from the default record and replaces only the listed assessments, keyed by their position
// in `assessments`, so each case differs from the defaults in a few factors.
RfriRecord recordWith(std::initializer_list<std::pair<int, const char*>> texts) {
  RfriRecord r = RfriRecord::defaults();
  for (const auto& [k, text] : texts) r.assessments[static_cast<size_t>(k)] = text;
  return r;
}

// trunc(1.11 x (a1 + a2 + a3 + 2 x (a4 .. a8) + a9 + a10) + a11 + a12).
TEST(RecordRfri, WorkedValues) {
  struct Case {
    RfriRecord record;
    int rfri;
  } cases[] = {
      {RfriRecord::defaults(), 49},  // trunc(49.95)
      {recordWith({{0, "(1) None"}, {10, "(-5) No Microseismic Clustering"}, {11, "(-5) No Roof Deflection Movement"}}),
       37},
      {recordWith({{1, "(5) Closely Spaced (<1ft)"}, {10, "(-5) No Microseismic Clustering"},
                   {11, "(15) Constant Deflection"}}),
       62},
      {recordWith({{3, "(5) Larger Shear (cutter > 3ft)"}, {10, "(30) Clustering"}}), 84},  // 1.11 x 49 + 30
  };
  // Each case's expected index is the truncated weighted sum from the comment above, e.g. the
  // defaults give 49.95, truncated to 49.
  for (const Case& c : cases) EXPECT_EQ(RecordRfri(c.record), c.rfri);
  std::string bad;
  // A text with no readable number makes `RecordRfri` fail and hands that text back through the
  // optional out parameter.
  EXPECT_FALSE(RecordRfri(recordWith({{4, "(x) Unknown"}}), &bad));
  EXPECT_EQ(bad, "(x) Unknown");
}

TEST(RecordRfri, AssessmentValueIsTheNumberAfterTheBracket) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"(-5) No Microseismic Clustering", -5}, {"(30) Clustering", 30}, {"(3)", 3},
               {"(+2) x", 2},  {"()", std::nullopt}, {"", std::nullopt}, {"(-) x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(AssessmentValue(c.text), c.value) << c.text;
}

// Ranges widened outward to multiples of 5.
TEST(RecordRfri, ColourRangeWidensToMultiplesOfFive) {
  struct Case {
    int min, max, low, high;
  } cases[] = {{37, 62, 35, 65}, {40, 60, 40, 60}, {34, 66, 30, 70}, {45, 45, 45, 50}, {49, 49, 45, 50}, {40, 40, 40, 40}};
  for (const Case& c : cases) {
    const RfriRange r = WidenRange(c.min, c.max);
    EXPECT_EQ(r.low, c.low) << c.min;
    EXPECT_EQ(r.high, c.high) << c.max;
  }
}

class RecordXDataTest : public test::HostTest {};

// A record is exactly the application's 13 texts; 12 or 14 items (13 or
// 15 with the application's own), another group code, are no record.
TEST_F(RecordXDataTest, OnlyTheExactLayoutIsARecord) {
  const host::ObjectId id = host::CreatePolyline({{0, 0}, {10, 0}, {10, 10}}, true, 0, host::kByLayer);
  RfriRecord r = RfriRecord::defaults();
  r.measurement = "M-1";
  ASSERT_TRUE(WriteRecord(id, r));
  // A written record reads back equal to the one written, measurement included.
  EXPECT_EQ(ReadRecord(id), r);
  const host::DataList good = *host::GetXData(id, kRecordApplication);
  ASSERT_EQ(good.size(), 13u);
  EXPECT_EQ(ReadRecord(id)->measurement, "M-1");

  // Three corrupted copies of the valid list: the last item dropped, an extra code-1000 text
  // appended, and the fifth item replaced by a real of code 1040.
  host::DataList shorter(good.begin(), good.end() - 1), longer = good, badCode = good;
  longer.push_back(host::DataItem::text(1000, "extra"));
  badCode[4] = host::DataItem::real(1040, 3.0);
  for (const host::DataList& items : {shorter, longer, badCode}) {
    ASSERT_TRUE(host::SetXData(id, kRecordApplication, items));
    EXPECT_FALSE(ReadRecord(id)) << items.size();
  }
  // An entity that never had a record written reads as no record.
  EXPECT_FALSE(ReadRecord(host::CreatePoint({1, 1, 0}, 1)));
}

}  // namespace
}  // namespace rfri
