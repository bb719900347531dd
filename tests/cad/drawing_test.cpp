/*
 * Tests for cad::Drawing, its tables and cad::Documents. A new drawing starts with layer "0" as
 * current, the CONTINUOUS linetype, the standard mline style, the ACAD application and default
 * system variables. Adding entities hands out unique handles, matches layer names regardless of
 * case and creates missing layers, while erasing keeps groups and the spatial query in step.
 * Further cases cover the kinds of system variables, dictionaries of xrecords, per-application
 * xdata, lightweight polyline widths, and the list of open drawings with its close listeners.
 */
#include "cad/drawing.h"

#include <gtest/gtest.h>

#include "cad/documents.h"

namespace cad {
namespace {

// Builds a line entity on the named layer, which is "0" unless given.
Entity line(Point3d a, Point3d b, std::string layer = "0") {
  Entity e{LineData{a, b}};
  e.layer = std::move(layer);
  return e;
}

TEST(Drawing, NewDrawingHasTheHostDefaults) {
  Drawing d;
  EXPECT_TRUE(d.layers().contains("0"));
  EXPECT_EQ(d.currentLayer(), "0");
  EXPECT_TRUE(d.linetypes().contains("CONTINUOUS"));
  EXPECT_TRUE(d.mlineStyles().contains("standard"));
  EXPECT_TRUE(d.regApps().contains("ACAD"));
  EXPECT_EQ(std::get<std::string>(*d.getVar("clayer")), "0");
  EXPECT_EQ(d.vars().getInt("LUPREC"), 4);
  EXPECT_EQ(d.entityCount(), 0u);
}

TEST(Drawing, HandlesAreUniqueAndKeptWhenFree) {
  Drawing d;
  Entity a = line({0, 0, 0}, {1, 1, 0});
  a.handle = 0x500;
  // A handle the entity brings with it is kept when no other entity has it.
  EXPECT_EQ(d.add(a), 0x500u);
  // The same handle again is taken: the copy gets a fresh one.
  const Handle second = d.add(a);
  EXPECT_NE(second, 0x500u);
  // The replacement handle is above the one already taken.
  EXPECT_GT(second, 0x500u);
  const Handle third = d.add(line({0, 0, 0}, {2, 2, 0}));
  EXPECT_NE(third, second);
  EXPECT_EQ(d.find(0x500)->handle, 0x500u);
  EXPECT_EQ(d.lastEntity(), third);
  // handles() lists entities in the order they were added.
  EXPECT_EQ(d.handles(), (std::vector<Handle>{0x500, second, third}));
}

TEST(Drawing, AddPutsEntitiesOnExistingOrNewLayers) {
  Drawing d;
  d.addLayer("Pillars", 3);
  const Handle a = d.add(line({0, 0, 0}, {1, 0, 0}, "PILLARS"));
  // A layer named in another case is the same layer.
  EXPECT_EQ(d.find(a)->layer, "Pillars");  // the table's spelling
  // No layer matches "Gob", so one is created, with colour 7, and found again by a lower-case
  // lookup.
  const Handle b = d.add(line({0, 0, 0}, {1, 0, 0}, "Gob"));
  ASSERT_NE(d.layers().find("gob"), nullptr);
  EXPECT_EQ(d.layers().find("gob")->colour, 7);
  // A line built without a colour shows its layer's: 7 on the new layer and 3 on Pillars.
  EXPECT_EQ(d.effectiveColour(*d.find(b)), 7);
  EXPECT_EQ(d.effectiveColour(*d.find(a)), 3);
  // An empty layer name puts the entity on "0".
  const Handle c = d.add(line({0, 0, 0}, {1, 0, 0}, ""));
  EXPECT_EQ(d.find(c)->layer, "0");
}

TEST(Drawing, LayerNamesAndCurrentLayer) {
  Drawing d;
  // Names with wildcard characters and empty names are refused, and so is a name that differs from
  // an existing one only in case.
  EXPECT_EQ(d.addLayer("a*b"), nullptr);
  EXPECT_EQ(d.addLayer(""), nullptr);
  ASSERT_NE(d.addLayer("Work", 2), nullptr);
  EXPECT_EQ(d.addLayer("WORK"), nullptr);
  // CLAYER accepts the layer name in any case, and the current layer then carries the table's
  // spelling.
  EXPECT_TRUE(d.setVar("CLAYER", std::string("work")));
  EXPECT_EQ(d.currentLayer(), "Work");
  d.layers().find("0")->frozen = true;
  // A frozen layer cannot become current, nor can a missing one. CLAYER accepts only text, and
  // after all three refusals the current layer is still "Work".
  EXPECT_FALSE(d.setCurrentLayer("0"));
  EXPECT_FALSE(d.setCurrentLayer("missing"));
  EXPECT_FALSE(d.setVar("CLAYER", 1));
  EXPECT_EQ(d.currentLayer(), "Work");
}

TEST(Drawing, SystemVariablesKeepTheirKinds) {
  Drawing d;
  // Variable names are matched regardless of case. Each variable keeps its kind, so the integer
  // CMDECHO refuses text.
  EXPECT_TRUE(d.setVar("cmdecho", 0));
  EXPECT_EQ(d.vars().getInt("CMDECHO"), 0);
  EXPECT_FALSE(d.setVar("CMDECHO", std::string("1")));
  EXPECT_TRUE(d.setVar("ELEVATION", 12));  // an int is taken for a real
  EXPECT_DOUBLE_EQ(d.vars().getReal("ELEVATION"), 12.0);
  EXPECT_FALSE(d.setVar("VIEWSIZE", 3.0));  // read-only for users
  // The third argument allows a variable that users cannot set.
  EXPECT_TRUE(d.setVar("VIEWSIZE", 3.0, true));
  EXPECT_FALSE(d.setVar("NOSUCHVAR", 1));
  EXPECT_FALSE(d.getVar("NOSUCHVAR").has_value());
  // An unknown variable reads as empty text rather than failing.
  EXPECT_EQ(d.vars().getText("NOSUCHVAR"), "");
  d.setPath("/plans/mine.dxf");
  // setPath splits the path into the folder, with its trailing slash, and the file name.
  EXPECT_EQ(d.vars().getText("DWGPREFIX"), "/plans/");
  EXPECT_EQ(d.vars().getText("DWGNAME"), "mine.dxf");
}

TEST(Drawing, EraseRemovesFromGroupsAndLookups) {
  Drawing d;
  const Handle a = d.add(line({0, 0, 0}, {1, 0, 0}));
  const Handle b = d.add(line({0, 1, 0}, {1, 1, 0}));
  // A group holding both lines, with a handle of its own from newHandle().
  d.groups().add(Group{"G", "", true, {a, b}, d.newHandle()});
  EXPECT_TRUE(d.erase(a));
  // A handle already erased is not found a second time.
  EXPECT_FALSE(d.erase(a));
  EXPECT_EQ(d.find(a), nullptr);
  EXPECT_EQ(d.edit(a), nullptr);
  // The group is found regardless of case, and the erased line has left its members.
  EXPECT_EQ(d.groups().find("g")->entities, std::vector<Handle>{b});
  EXPECT_EQ(d.entityCount(), 1u);
  // The box query over both lines now returns only the one that remains.
  EXPECT_TRUE(d.query({-1, -1}, {2, 2}) == std::vector<Handle>{b});
}

TEST(Drawing, LockedLayersAreNotWritable) {
  Drawing d;
  // addLayer returns the new layer, so its flags can be set at once.
  d.addLayer("L")->locked = true;
  const Handle a = d.add(line({0, 0, 0}, {1, 0, 0}, "L"));
  const Handle b = d.add(line({0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(d.isWritable(a));
  EXPECT_TRUE(d.isWritable(b));
  // An unknown handle is never writable.
  EXPECT_FALSE(d.isWritable(0x9999));
}

TEST(Dictionary, NestedDictionariesAndXrecords) {
  Drawing d;
  Dictionary& nod = d.namedObjects();
  Dictionary* ours = nod.addDictionary("TORV_STABILITY_DICTIONARY");
  ASSERT_NE(ours, nullptr);
  // Asking for the dictionary again in another case returns the one already made.
  EXPECT_EQ(nod.addDictionary("torv_stability_dictionary"), ours);
  ASSERT_NE(ours->setXrecord("TorvBaseGrid", {DataItem::text(1, "10"), DataItem::text(1, "20")}), nullptr);
  // Setting the xrecord again replaces its data instead of adding to it.
  ASSERT_NE(ours->setXrecord("TorvBaseGrid", {DataItem::text(1, "30")}), nullptr);
  EXPECT_EQ(ours->xrecord("TORVBASEGRID")->data, (DataList{DataItem::text(1, "30")}));
  // A key holds one kind of entry.
  EXPECT_EQ(ours->addDictionary("TorvBaseGrid"), nullptr);
  // The same holds the other way: a key holding a dictionary takes no xrecord and yields none.
  EXPECT_EQ(nod.setXrecord("TORV_STABILITY_DICTIONARY", {}), nullptr);
  EXPECT_EQ(nod.xrecord("TORV_STABILITY_DICTIONARY"), nullptr);
  EXPECT_EQ(ours->keys(), std::vector<std::string>{"TorvBaseGrid"});
  EXPECT_TRUE(ours->erase("torvbasegrid"));
  EXPECT_EQ(ours->size(), 0u);
}

TEST(XData, SetFindAndClearPerApplication) {
  XDataList x;
  setXData(x, "RFRI_APP", {DataItem::text(1000, "M1"), DataItem::real(1040, 2.5)});
  setXData(x, "OTHER", {DataItem::integer(1070, 3)});
  // xdata is kept per application and matched regardless of case. Setting it again replaces the
  // entry, so two applications give two entries.
  setXData(x, "rfri_app", {DataItem::text(1000, "M2")});
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(*findXData(x, "RFRI_APP")->front().asText(), "M2");
  setXData(x, "OTHER", {});
  ASSERT_NE(findXData(x, "OTHER"), nullptr);  // cleared data keeps an empty entry
  EXPECT_TRUE(findXData(x, "OTHER")->empty());
  // Removal also matches the application name regardless of case.
  EXPECT_TRUE(removeXData(x, "other"));
  EXPECT_EQ(findXData(x, "OTHER"), nullptr);
}

TEST(XData, GroupCodeKinds) {
  struct Case { int code; ValueKind kind; };
  // Group codes map to value kinds by range: 10 and 1010 start a point, while 20 on its own is a
  // real. Codes outside every range, such as -3 and 1200, are Invalid.
  for (auto c : std::vector<Case>{{0, ValueKind::Text},     {1, ValueKind::Text},    {5, ValueKind::Handle},
                                  {10, ValueKind::Point},   {20, ValueKind::Real},   {40, ValueKind::Real},
                                  {62, ValueKind::Int},     {90, ValueKind::Int},    {290, ValueKind::Bool},
                                  {330, ValueKind::Handle}, {1000, ValueKind::Text}, {1005, ValueKind::Handle},
                                  {1010, ValueKind::Point}, {1040, ValueKind::Real}, {1071, ValueKind::Int},
                                  {-3, ValueKind::Invalid}, {1200, ValueKind::Invalid}})
    EXPECT_EQ(valueKind(c.code), c.kind) << c.code;
}

TEST(LwPolyline, ConstantWidthAndDefaultWidthOfNewVertices) {
  LwPolylineData p;
  // A polyline with no vertices has no constant width.
  EXPECT_FALSE(p.constantWidth());
  p.addVertexAt(0, {0, 0});
  p.addVertexAt(1, {1, 0});
  p.setConstantWidth(5.0);
  // An index past the end still adds the vertex rather than failing.
  p.addVertexAt(99, {2, 0});  // -1 widths take the constant width
  EXPECT_EQ(p.constantWidth(), 5.0);
  // A vertex given its own widths, which differ from 5.0, ends the constant width, and index 0
  // places it first.
  p.addVertexAt(0, {-1, 0}, 0.0, 1.0, 1.0);
  EXPECT_FALSE(p.constantWidth());
  EXPECT_EQ(p.vertices.front().point, (Point2d{-1, 0}));
}

TEST(Documents, CurrentDrawingAndCloseListeners) {
  Documents docs;
  // With no drawing open there is no current one.
  EXPECT_EQ(docs.current(), nullptr);
  Drawing& a = docs.openNew();
  Drawing& b = docs.openNew();
  // openNew makes each new drawing current.
  EXPECT_EQ(docs.current(), &b);
  EXPECT_TRUE(docs.setCurrent(&a));
  std::vector<const Drawing*> closed;
  docs.addCloseListener([&](Drawing& d) { closed.push_back(&d); });
  EXPECT_TRUE(docs.close(&a));
  EXPECT_EQ(closed, std::vector<const Drawing*>{&a});
  // Closing a drawing calls the listener once with it, and the other open drawing becomes current.
  EXPECT_EQ(docs.current(), &b);
  Drawing other;
  // A drawing that is not in the list can be neither closed nor made current.
  EXPECT_FALSE(docs.close(&other));
  EXPECT_FALSE(docs.setCurrent(&other));
  EXPECT_TRUE(docs.close(&b));
  // Closing the last drawing leaves none current.
  EXPECT_EQ(docs.current(), nullptr);
}

}  // namespace
}  // namespace cad
