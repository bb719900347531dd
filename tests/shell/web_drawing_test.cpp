/*
 * Checks the JSON that drawingJson, menuJson and paletteJson hand to the web page, by parsing each
 * answer with nlohmann::json and testing its fields. The drawing tests build a cad::Drawing by
 * hand, so each expected batch, path, count and extent follows from the entities added. The menu
 * test builds a host menu bar, toggles the Vestrel menu into it and reads the bar back as the page
 * gets it.
 */
#include "shell/web_drawing.h"
#include "shell/web_menu.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/menu.h"

namespace shell {
namespace {

using nlohmann::json;

// Entities that share a layer and colour land in one batch, with parallel paths, closed and
// handles arrays. The line given colour 5 forms the second batch.
TEST(WebDrawing, BatchesPerLayerAndColourAndLeavesFrozenLayersOut) {
  cad::Drawing d;
  d.addLayer("PILLARS", 3);
  // The frozen layer's line runs to (200,200), yet it still counts in count and extents below, so
  // being frozen only keeps it out of the batches.
  d.addLayer("HIDDEN", 1)->frozen = true;
  cad::LwPolylineData pillar;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {24.0, 0.0}, {24.0, 24.0}})
    pillar.addVertexAt(99, {x, y});
  pillar.closed = true;
  cad::Entity p(pillar);
  p.layer = "PILLARS";
  d.add(p);
  cad::Entity line(cad::LineData{{0, 0, 0}, {10, 5, 0}});
  line.layer = "PILLARS";
  d.add(line);
  line.colour = 5;  // its own colour: a batch of its own
  d.add(line);
  cad::Entity gone(cad::LineData{{100, 100, 0}, {200, 200, 0}});
  gone.layer = "HIDDEN";
  d.add(gone);
  cad::TextData t;
  t.position = {1, 2, 0};
  t.height = 1.5;
  // Only the first seven characters are compared below. The 0xff byte must simply leave
  // drawingJson's output parseable, because json::parse throws on bad UTF-8.
  t.text = "DH \"1\"\n\xff";  // quotes, a line end and a byte that is not UTF-8
  cad::Entity label(t);
  label.layer = "PILLARS";
  d.add(label);

  const json j = json::parse(drawingJson(d));
  ASSERT_EQ(j["batches"].size(), 2u);
  const json& green = j["batches"][0];
  EXPECT_EQ(green["layer"], "PILLARS");
  EXPECT_EQ(green["colour"], "#00ff00");
  ASSERT_EQ(green["paths"].size(), 2u);
  EXPECT_EQ(green["paths"][0], json::parse("[0,0,24,0,24,24]"));
  EXPECT_EQ(green["closed"], json::parse("[true,false]"));
  ASSERT_EQ(green["handles"].size(), 2u);
  EXPECT_NE(green["handles"][0], green["handles"][1]);
  EXPECT_EQ(green["paths"][1], json::parse("[0,0,10,5]"));
  EXPECT_EQ(j["batches"][1]["colour"], "#0000ff");
  ASSERT_EQ(j["texts"].size(), 1u);
  EXPECT_EQ(j["texts"][0]["height"], 1.5);
  EXPECT_EQ(j["texts"][0]["text"].get<std::string>().substr(0, 7), "DH \"1\"\n");
  // Five entities were added: the frozen line and the text, which sits in texts rather than
  // batches, are included in the count.
  EXPECT_EQ(j["count"], 5);
  EXPECT_EQ(j["extents"], json::parse("[0,0,200,200]"));
  // Only two layers were added, yet there are three, so PILLARS sits at 1 and HIDDEN at 2.
  ASSERT_EQ(j["layers"].size(), 3u);
  EXPECT_EQ(j["layers"][2]["frozen"], true);
  EXPECT_EQ(j["layers"][1]["index"], 3);
  // The host's view, which the page follows when a command changes it.
  d.vars().set("VIEWCTR", geom::Point3d{12, 34, 0}, true);
  // view is VIEWCTR's x and y followed by VIEWSIZE, giving [12,34,56].
  d.vars().set("VIEWSIZE", 56.0, true);
  EXPECT_EQ(json::parse(drawingJson(d))["view"], json::parse("[12,34,56]"));
}

// With no entities, extents is null rather than an empty box, while batches and texts are empty
// arrays.
TEST(WebDrawing, EmptyDrawingHasNoExtents) {
  cad::Drawing d;
  const json j = json::parse(drawingJson(d));
  EXPECT_TRUE(j["extents"].is_null());
  EXPECT_TRUE(j["batches"].empty());
  EXPECT_TRUE(j["texts"].empty());
}

// The bar as the page shows it: captions without access keys, each item's
// command as a menu macro runs it, submenus and separators kept.
TEST(WebMenu, BarWithTheVestrelMenu) {
  app::HostMenus menus;
  menus.groups.push_back(std::make_unique<app::MenuGroup>("ACAD"));
  app::PopMenu& file = menus.groups[0]->add("&File");
  file.items.push_back({app::PopMenuItem::Kind::Command, "&Open...", "\x03\x03_OPEN ", "Opens a drawing", {}});
  menus.bar.insert(0, file);
  // The hand-made File menu plus the toggled-in Vestrel menu give the bar its two entries.
  ASSERT_EQ(app::ToggleMenu(app::vestrelMenu(), menus), app::MenuResult::Inserted);
  const json all = json::parse(menuJson(menus, {"LINE", "torv_setGrid"}));
  EXPECT_EQ(all["commands"], json({"LINE", "torv_setGrid"}));
  const json& bar = all["bar"];
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0]["name"], "File");
  EXPECT_EQ(bar[0]["items"][0]["caption"], "Open...");
  // The macro's leading control bytes, underscore and trailing space are dropped, leaving OPEN.
  EXPECT_EQ(bar[0]["items"][0]["command"], "OPEN");
  const json& items = bar[1]["items"];
  EXPECT_EQ(bar[1]["name"], "Vestrel");
  EXPECT_EQ(items[0]["caption"], "Define Base Grid");
  // Commands from the Vestrel menu come out lower-cased, while the commands list keeps
  // torv_setGrid exactly as it was passed in.
  EXPECT_EQ(items[0]["command"], "torv_setgrid");
  EXPECT_EQ(items[1]["kind"], "separator");
  bool submenu = false;
  for (const json& item : items)
    if (item["kind"] == "submenu") submenu = !item["items"].empty();
  EXPECT_TRUE(submenu);
}

TEST(WebMenu, PaletteHasEveryIndex) {
  const json p = json::parse(paletteJson());
  // Indices 0 and 7 share one colour.
  ASSERT_EQ(p.size(), 256u);
  EXPECT_EQ(p[1], "#ff0000");
  EXPECT_EQ(p[0], p[7]);
}

}  // namespace
}  // namespace shell
