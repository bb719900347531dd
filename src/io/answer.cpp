/*
 * Turns one typed line into the answer for a prompt request. interpretAnswer trims the text and
 * handles cancel, free text and Enter first. It then tries the parsers that fit the request's kind
 * (parseNumber, parsePoint, parseHandle). Failing those it falls back to the request's keywords,
 * then to arbitrary text when allowed, and finally to a complaint worded by complaintFor. Results
 * are built as Interpretation values through the answer and complain helpers, and numbers pass the
 * sign checks of the request's flags.
 */
#include "io/answer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/text.h"
#include "io/keywords.h"

namespace io {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

Interpretation answer(PromptReply reply) {
  Interpretation i;
  i.kind = Interpretation::Kind::Answer;
  i.reply = std::move(reply);
  return i;
}

Interpretation complain(std::string text) {
  Interpretation i;
  i.kind = Interpretation::Kind::Complaint;
  i.complaint = std::move(text);
  return i;
}

PromptReply withStatus(Status s, std::string text = {}) {
  PromptReply r;
  r.status = s;
  r.text = std::move(text);
  return r;
}

// The checks of kNoZero and kNoNegative on a number; empty when it passes.
std::string checkSign(int flags, double v) {
  // With both flags, 0 gives "Value must be positive and nonzero.", while -1 under kNoZero alone
  // passes.
  bool noZero = (flags & kNoZero) != 0;
  bool noNeg = (flags & kNoNegative) != 0;
  if ((noZero && v == 0.0) || (noNeg && v < 0.0)) {
    if (noZero && noNeg) return "Value must be positive and nonzero.";
    return noZero ? "Value must be nonzero." : "Value must be positive.";
  }
  return {};
}

bool hasKeywords(const PromptRequest& r) { return !r.keywords.empty(); }

std::string complaintFor(const PromptRequest& r) {
  switch (r.kind) {
    case PromptKind::Point:
    case PromptKind::Corner:
    case PromptKind::Drag:
      return hasKeywords(r) ? "Point or option keyword required." : "Invalid point.";
    case PromptKind::Distance: return "Requires numeric distance or two points.";
    case PromptKind::Angle: return "Requires valid numeric angle or second point.";
    case PromptKind::Real: return "Requires numeric value.";
    case PromptKind::Integer: return "Requires an integer value.";
    case PromptKind::Keyword: return "Invalid option keyword.";
    case PromptKind::Entity:
    case PromptKind::Selection: return "*Invalid selection*\nExpects a point or a handle such as #1F.";
    case PromptKind::String: return {};
  }
  return {};
}

Interpretation number(const PromptRequest& r, double v) {
  if (std::string c = checkSign(r.flags, v); !c.empty()) return complain(c);
  PromptReply reply = withStatus(Status::Ok);
  reply.value = v;
  return answer(reply);
}

}  // namespace

const char* describe(PromptKind kind) {
  switch (kind) {
    case PromptKind::Point: return "a point";
    case PromptKind::Corner: return "a corner point";
    case PromptKind::Distance: return "a distance";
    case PromptKind::Angle: return "an angle";
    case PromptKind::Real: return "a number";
    case PromptKind::Integer: return "an integer";
    case PromptKind::Keyword: return "a keyword";
    case PromptKind::String: return "a text";
    case PromptKind::Entity: return "an object pick";
    case PromptKind::Selection: return "an object selection";
    case PromptKind::Drag: return "a drag position";
  }
  return "an answer";
}

std::optional<double> parseNumber(std::string_view typed) {
  std::string s(base::trim(typed));
  // Texts over 64 characters are refused before any parsing.
  if (s.empty() || s.size() > 64) return std::nullopt;
  // Only plain decimal notation; strtod would also take "inf", "nan" and hex.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod must use the whole text, so "1-2" is refused at the '-', and an overflowing "1e999" is
  // refused as not finite.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<geom::Point3d> parsePoint(std::string_view typed, const geom::Point3d& lastPoint) {
  std::string_view t = base::trim(typed);
  bool relative = !t.empty() && t.front() == '@';
  if (relative) t.remove_prefix(1);
  // Without '@' the origin is (0,0,0), so "x,y" is absolute.
  geom::Point3d origin = relative ? lastPoint : geom::Point3d{};
  if (relative && base::trim(t).empty()) return lastPoint;  // "@" alone: the last point
  size_t lt = t.find('<');
  if (lt != std::string_view::npos) {
    auto d = parseNumber(t.substr(0, lt));
    auto a = parseNumber(t.substr(lt + 1));
    if (!d || !a) return std::nullopt;
    // The angle is in degrees and z is kept, so "@10<90" from (1,1,0) gives about (1,11,0).
    return geom::Point3d{origin.x + *d * std::cos(*a * kDegree), origin.y + *d * std::sin(*a * kDegree), origin.z};
  }
  std::vector<std::string> parts = base::split(t, ',');
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  auto x = parseNumber(parts[0]);
  auto y = parseNumber(parts[1]);
  // z starts at 0, so "x,y" gives height 0, or the last point's height when relative.
  std::optional<double> z = 0.0;
  if (parts.size() == 3) z = parseNumber(parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return geom::Point3d{origin.x + *x, origin.y + *y, origin.z + *z};
}

std::optional<std::string> parseHandle(std::string_view typed) {
  std::string_view t = base::trim(typed);
  // Accepts '#' followed by 1 to 16 hex digits.
  if (t.size() < 2 || t.front() != '#' || t.size() > 17) return std::nullopt;
  t.remove_prefix(1);
  for (char c : t)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return base::toUpper(t);
}

Interpretation measure(const PromptRequest& r, const geom::Point3d& from, const geom::Point3d& to) {
  geom::Point3d d = to - from;
  if (r.kind == PromptKind::Angle) {
    double a = std::atan2(d.y, d.x);
    // atan2 answers in (-π, π], and adding 2π moves that to [0, 2π), so a point straight below
    // gives 3π/2; angles skip the sign checks.
    if (a < 0) a += 2 * std::numbers::pi;
    PromptReply reply = withStatus(Status::Ok);
    reply.value = a;
    return answer(reply);
  }
  // kGetZ measures in 3D; otherwise z is ignored, so (0,0,0) to (3,4,9) gives 5.
  double dist = (r.flags & kGetZ) ? geom::length(d) : std::hypot(d.x, d.y);
  return number(r, dist);
}

bool isCancel(std::string_view typed) {
  return base::iequals(typed, "*cancel*") || base::iequals(typed, "*break*");
}

Interpretation interpretAnswer(const PromptRequest& r, std::string_view typedIn, const geom::Point3d& lastPoint) {
  std::string_view typed = base::trim(typedIn);
  // Free text is taken as typed: there only Esc (*cancel*) cancels, so a
  // name such as "*break*" stays an answer.
  const bool cancels = r.kind == PromptKind::String ? base::iequals(typed, "*cancel*") : isCancel(typed);
  if (cancels) return answer(withStatus(Status::Cancel));
  if (r.kind == PromptKind::String) {
    // One line is one answer, with or without blanks in it.
    return answer(withStatus(Status::Ok, std::string(typed)));
  }
  if (typed.empty()) {
    // With kNoNull an empty line gives a complaint with no text.
    if (r.flags & kNoNull) return complain({});
    return answer(withStatus(Status::None));
  }

  // A request's base point overrides lastPoint for relative input.
  geom::Point3d last = r.base ? *r.base : lastPoint;
  switch (r.kind) {
    case PromptKind::Point:
    case PromptKind::Corner:
    case PromptKind::Drag:
      if (auto p = parsePoint(typed, last)) {
        PromptReply reply = withStatus(Status::Ok);
        reply.point = *p;
        return answer(reply);
      }
      break;
    case PromptKind::Entity:
    case PromptKind::Selection:
      if (auto h = parseHandle(typed)) {
        PromptReply reply = withStatus(Status::Ok);
        reply.handle = *h;
        return answer(reply);
      }
      if (auto p = parsePoint(typed, last)) {
        PromptReply reply = withStatus(Status::Ok);
        reply.point = *p;
        return answer(reply);
      }
      break;
    case PromptKind::Real:
      if (auto v = parseNumber(typed)) return number(r, *v);
      break;
    case PromptKind::Integer:
      // "3.0" passes as 3, while "2.5" and values beyond ±2147483647 are refused; the value stays
      // a double.
      if (auto v = parseNumber(typed); v && *v == std::trunc(*v) && std::fabs(*v) <= 2147483647.0)
        return number(r, *v);
      break;
    case PromptKind::Distance:
    case PromptKind::Angle: {
      if (auto v = parseNumber(typed)) {
        if (r.kind == PromptKind::Angle) {
          PromptReply reply = withStatus(Status::Ok);
          // A typed angle is in degrees and comes back in radians, without sign checks.
          reply.value = *v * kDegree;
          return answer(reply);
        }
        return number(r, *v);
      }
      if (auto p = parsePoint(typed, last)) {
        // With a base point the typed point is the second point and is measured at once; without
        // one, the caller must ask for the second point.
        if (r.base) return measure(r, *r.base, *p);
        Interpretation i;
        i.kind = Interpretation::Kind::SecondPoint;
        i.reply = withStatus(Status::Ok);
        i.reply.point = *p;
        return i;
      }
      break;
    }
    case PromptKind::Keyword:
    case PromptKind::String:
      break;
  }
  // Keywords come after the kind's own parsers, so a keyword that reads as a number or point is
  // taken as one.
  if (auto k = matchKeyword(parseKeywords(r.keywords), typed)) return answer(withStatus(Status::Keyword, *k));
  // With kArbitrary any unmatched text is returned as typed, with Keyword status.
  if (r.flags & kArbitrary) return answer(withStatus(Status::Keyword, std::string(typed)));
  return complain(complaintFor(r));
}

}  // namespace io
