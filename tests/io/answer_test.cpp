/*
 * Checks interpretAnswer, which turns one typed line into an answer, a complaint, or a request for
 * a second point. It works from the kind, flags and keywords of a PromptRequest and, for relative
 * input, from the last point. The cases cover absolute, relative and polar coordinates, and the
 * exact complaint text for each wrong input. They also cover the statuses for Enter, cancel and
 * keywords, handle picks, and distances and angles measured from a base point.
 */
#include "io/answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace io {
namespace {

// Sets only kind, flags and keywords. Every other field keeps its default, so there is no base
// point.
PromptRequest req(PromptKind kind, int flags = 0, std::string keywords = {}) {
  PromptRequest r;
  r.kind = kind;
  r.flags = flags;
  r.keywords = std::move(keywords);
  return r;
}

TEST(Answer, PointsInEveryForm) {
  // The point that "@" input is measured from.
  geom::Point3d last{10, 20, 0};
  struct Case {
    const char* typed;
    geom::Point3d expected;
  };
  // "@1,2" adds to (10, 20) to give (11, 22), and "@" alone gives the last point. "2<90" means
  // distance 2 at 90 degrees, which is (0, 2). "@2<0" moves 2 along x from the last point. Blanks
  // and exponents are accepted, and a missing z reads as 0.
  const Case cases[] = {
      {"1,2", {1, 2, 0}},         {" 1.5 , -2e1 ", {1.5, -20, 0}}, {"1,2,3", {1, 2, 3}},
      {"@1,2", {11, 22, 0}},      {"@", {10, 20, 0}},              {"2<90", {0, 2, 0}},
      {"@2<0", {12, 20, 0}},
  };
  for (const Case& c : cases) {
    Interpretation i = interpretAnswer(req(PromptKind::Point), c.typed, last);
    ASSERT_EQ(i.kind, Interpretation::Kind::Answer) << c.typed;
    // NEAR rather than EQ because polar input goes through sine and cosine, which leave tiny
    // residues such as cos of 90 degrees.
    EXPECT_NEAR(i.reply.point.x, c.expected.x, 1e-12) << c.typed;
    EXPECT_NEAR(i.reply.point.y, c.expected.y, 1e-12) << c.typed;
    EXPECT_NEAR(i.reply.point.z, c.expected.z, 1e-12) << c.typed;
  }
}

TEST(Answer, WrongAnswersGetTheHostsComplaint) {
  struct Case {
    PromptRequest request;
    const char* typed;
    const char* complaint;
  };
  // Complaints are compared in full. The same wrong input gets different wording depending on the
  // kind, the flags and whether keywords exist. An empty line at a kNoNull point prompt is a
  // complaint with empty text.
  const Case cases[] = {
      {req(PromptKind::Point), "abc", "Invalid point."},
      {req(PromptKind::Point), "1,2,3,4", "Invalid point."},
      {req(PromptKind::Point, 0, "Undo"), "x", "Point or option keyword required."},
      {req(PromptKind::Real), "12abc", "Requires numeric value."},
      {req(PromptKind::Real), "nan", "Requires numeric value."},
      {req(PromptKind::Integer), "1.5", "Requires an integer value."},
      {req(PromptKind::Distance, kNoZero | kNoNegative), "0", "Value must be positive and nonzero."},
      {req(PromptKind::Distance, kNoNegative), "-1", "Value must be positive."},
      {req(PromptKind::Real, kNoZero), "0", "Value must be nonzero."},
      {req(PromptKind::Distance), "far", "Requires numeric distance or two points."},
      {req(PromptKind::Keyword, 0, "Yes No"), "maybe", "Invalid option keyword."},
      {req(PromptKind::Entity), "#XYZ", "*Invalid selection*\nExpects a point or a handle such as #1F."},
      {req(PromptKind::Point, kNoNull), "", ""},
  };
  for (const Case& c : cases) {
    Interpretation i = interpretAnswer(c.request, c.typed);
    EXPECT_EQ(i.kind, Interpretation::Kind::Complaint) << c.typed;
    EXPECT_EQ(i.complaint, c.complaint) << c.typed;
  }
}

TEST(Answer, EnterCancelKeywordsAndArbitraryText) {
  // At non-text prompts, Enter gives Status::None, and both "*Cancel*" in any case and "*break*"
  // cancel.
  EXPECT_EQ(interpretAnswer(req(PromptKind::Point), "").reply.status, Status::None);
  EXPECT_EQ(interpretAnswer(req(PromptKind::Real), "*Cancel*").reply.status, Status::Cancel);
  EXPECT_EQ(interpretAnswer(req(PromptKind::Real), "*break*").reply.status, Status::Cancel);
  // At a free-text prompt only *cancel* cancels; any other line is the text.
  EXPECT_EQ(interpretAnswer(req(PromptKind::String), "*cancel*").reply.status, Status::Cancel);
  Interpretation text = interpretAnswer(req(PromptKind::String), "*break*");
  EXPECT_EQ(text.reply.status, Status::Ok);
  EXPECT_EQ(text.reply.text, "*break*");
  // "d" is the abbreviation in "Draw,D", and the reply carries the full name.
  Interpretation k = interpretAnswer(req(PromptKind::Entity, 0, "Draw,D"), "d");
  EXPECT_EQ(k.reply.status, Status::Keyword);
  EXPECT_EQ(k.reply.text, "Draw");
  // With kArbitrary, text that matches no keyword still comes back with Keyword status.
  Interpretation any = interpretAnswer(req(PromptKind::Keyword, kArbitrary, "Keep"), "go on");
  EXPECT_EQ(any.reply.status, Status::Keyword);
  EXPECT_EQ(any.reply.text, "go on");
  // A string takes the whole line, blanks and all, and never a keyword.
  Interpretation s = interpretAnswer(req(PromptKind::String, 0, "Yes"), " a, b c ");
  EXPECT_EQ(s.reply.status, Status::Ok);
  // Inner blanks and commas are kept, while the outer blanks are trimmed.
  EXPECT_EQ(s.reply.text, "a, b c");
  // An empty line at a text prompt is Ok with empty text, not None.
  EXPECT_EQ(interpretAnswer(req(PromptKind::String), "").reply.status, Status::Ok);
}

TEST(Answer, PicksTakeAPointOrAHandle) {
  Interpretation h = interpretAnswer(req(PromptKind::Entity), "#1f");
  ASSERT_EQ(h.kind, Interpretation::Kind::Answer);
  // The leading '#' is dropped and the handle is upper-cased.
  EXPECT_EQ(h.reply.handle, "1F");
  Interpretation p = interpretAnswer(req(PromptKind::Selection), "3,4");
  // A point pick leaves the handle empty.
  EXPECT_TRUE(p.reply.handle.empty());
  EXPECT_EQ(p.reply.point.x, 3);
}

TEST(Answer, DistancesAndAnglesFromPoints) {
  PromptRequest d = req(PromptKind::Distance);
  d.base = geom::Point3d{1, 1, 0};
  // From (1, 1) to (4, 5) the distance is sqrt(9 + 16) = 5, and z = 9 is ignored.
  EXPECT_DOUBLE_EQ(interpretAnswer(d, "4,5,9").reply.value, 5.0);  // 2-D by default
  d.flags = kGetZ;
  // With kGetZ, z counts: (1, 1, 0) to (1, 1, 3) is 3.
  EXPECT_DOUBLE_EQ(interpretAnswer(d, "1,1,3").reply.value, 3.0);
  // Without a base point a point asks for a second one.
  EXPECT_EQ(interpretAnswer(req(PromptKind::Distance), "0,0").kind, Interpretation::Kind::SecondPoint);
  // Angles are typed in degrees and returned in radians.
  EXPECT_NEAR(interpretAnswer(req(PromptKind::Angle), "90").reply.value, std::numbers::pi / 2, 1e-12);
  PromptRequest a = req(PromptKind::Angle);
  a.base = geom::Point3d{0, 0, 0};
  // (0, -1) seen from the origin points straight down. That gives 270 degrees, or 1.5 pi, so the
  // result lies in 0..2 pi rather than being negative.
  EXPECT_NEAR(interpretAnswer(a, "0,-1").reply.value, 1.5 * std::numbers::pi, 1e-12);
}

}  // namespace
}  // namespace io
