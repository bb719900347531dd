/*
 * Tests extended data kept per application name on an entity, the text form of each kind of data
 * item, and xrecords stored under a dictionary name and a record key.
 */
#include "host/xdata.h"

#include "fixture.h"
#include "host/entities.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, XDataIsWrittenReadAndClearedPerApplication) {
  const ObjectId p = CreatePoint({0, 0, 0}, 1);
  EXPECT_FALSE(GetXData(p, "RFRI_ORNEX_DALVI_APPLICATION"));
  DataList data{DataItem::text(1000, "Roof"), DataItem::real(1040, 2.5), DataItem::integer(1070, 3)};
  // Setting data registers the application name in the drawing's regApps table.
  ASSERT_TRUE(SetXData(p, "RFRI_ORNEX_DALVI_APPLICATION", data));
  EXPECT_TRUE(currentDrawing().regApps().contains("RFRI_ORNEX_DALVI_APPLICATION"));
  // Lookup by application name ignores case.
  EXPECT_EQ(GetXData(p, "rfri_ornex_dalvi_application"), data);
  ASSERT_TRUE(ClearXData(p, "RFRI_ORNEX_DALVI_APPLICATION"));
  // After clearing, a present but empty list comes back, unlike the empty optional seen before any
  // set.
  EXPECT_EQ(GetXData(p, "RFRI_ORNEX_DALVI_APPLICATION"), DataList{});
  // An id that names no object makes the set fail.
  EXPECT_FALSE(SetXData(0x9999, "APP", data));
}

TEST(ResbufToTexts, FormatsEachKindOfItem) {
  DataList items{DataItem::text(1000, "Roof"), DataItem::real(1040, 2.5), DataItem::integer(1070, -3),
                 DataItem::point(1010, {1, 2.25, 3}), DataItem::text(1005, "1F")};
  // Reals show three decimals, and a point shows three reals joined by commas. A 1005 item is
  // shown as an entity name, with its text in lower case and padded.
  EXPECT_EQ(ResbufToTexts(items), (std::vector<std::string>{"Roof", "2.500", "-3", "1.000, 2.250, 3.000",
                                                            "<Entity name:       1f>"}));
}

TEST_F(HostTest, XrecordsLiveInDictionariesOfTheNamedObjectDictionary) {
  EXPECT_FALSE(GetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"));
  DataList grid{DataItem::text(1, "0.0"), DataItem::text(1, "10")};
  ASSERT_TRUE(SetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid", grid));
  EXPECT_EQ(GetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"), grid);
  // Storing an empty list keeps the record, so the read gives an empty list rather than nothing.
  // Erase succeeds once, then finds nothing.
  ASSERT_TRUE(SetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid", {}));
  EXPECT_EQ(GetXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"), DataList{});
  EXPECT_TRUE(EraseXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"));
  EXPECT_FALSE(EraseXrecord("TORV_STABILITY_DICTIONARY", "TorvBaseGrid"));
}

}  // namespace
}  // namespace host
