// Reading a typed answer the way the host's command line does: the text a
// person (or a script line) gives at a prompt, checked against the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geom/point.h"
#include "io/prompt.h"

namespace io {

struct Interpretation {
  enum class Kind {
    Answer,       // `reply` answers the prompt
    Complaint,    // the text does not answer it; `complaint` says why ("Invalid point.")
    SecondPoint,  // a distance or angle given by two points: `reply.point` is the
                  // first, the caller asks for the second and calls measure()
  };
  Kind kind = Kind::Complaint;
  PromptReply reply;
  std::string complaint;
};

// True for the words that stand for Esc: "*cancel*" and "*break*" (any case).
bool isCancel(std::string_view typed);

// Interprets `typed` (one line, without its line end) as an answer to
// `request`. "*cancel*" (and "*break*") is Esc, an empty text is Enter.
// Points are "x,y" or "x,y,z", "@dx,dy" relative to `lastPoint` (the base
// point when the request has one), "d<a" or "@d<a" in polar form (degrees).
// Picks take a point or a handle "#1F". Numbers must be whole numbers.
Interpretation interpretAnswer(const PromptRequest& request, std::string_view typed,
                               const geom::Point3d& lastPoint = {});

// The distance (or angle, in radians) between two points for a Distance or
// Angle request, with its checks; a Complaint when the result is refused.
Interpretation measure(const PromptRequest& request, const geom::Point3d& from, const geom::Point3d& to);

// A point typed as above, or nothing.
std::optional<geom::Point3d> parsePoint(std::string_view typed, const geom::Point3d& lastPoint = {});
// A whole-text number ("12", "-1.5e3"), or nothing.
std::optional<double> parseNumber(std::string_view typed);
// A handle "#1F" (hex digits after '#'), upper-cased without '#', or nothing.
std::optional<std::string> parseHandle(std::string_view typed);

}  // namespace io
