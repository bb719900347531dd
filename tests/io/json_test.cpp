/*
 * Converts host protocol values to and from nlohmann::json. Requests and dialog views become
 * objects with lower-case kind names and points as arrays. Events read back equal to what was
 * written, and replies or events with an unknown status or a non-string kind are refused as empty
 * optionals.
 */
#include "io/json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace io {
namespace {

TEST(Json, RequestsAndViewsAreDataAndAnswersReadBack) {
  PromptRequest r;
  r.kind = PromptKind::Corner;
  r.text = "\nPick Another Corner Point:";
  r.base = geom::Point3d{1, 2, 0};
  nlohmann::json j = toJson(r);
  EXPECT_EQ(j["kind"], "corner");
  EXPECT_EQ(j["base"][1], 2.0);

  DialogView v;
  v.title = "Select Layers";
  ControlView c;
  c.kind = ControlKind::ListBox;
  c.items = {"0"};
  v.controls.push_back(c);
  EXPECT_EQ(toJson(v)["controls"][0]["kind"], "list");

  DialogEvent e(DialogEvent::Kind::Select, 4);
  e.items = {0, 2};
  auto back = eventFromJson(toJson(e));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, DialogEvent::Kind::Select);
  EXPECT_EQ(back->items, e.items);

  auto reply = replyFromJson(nlohmann::json::parse(R"({"status":"ok","point":[3,4]})"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->point.y, 4);
  // "maybe" is no known status, so nothing is returned.
  EXPECT_FALSE(replyFromJson(nlohmann::json::parse(R"({"status":"maybe"})")));
  EXPECT_FALSE(eventFromJson(nlohmann::json::parse(R"({"kind":3})")));
}

}  // namespace
}  // namespace io
