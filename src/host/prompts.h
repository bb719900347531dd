// Asking a person at the command line: the host's editor input calls
// (points, corners, distances, numbers, keywords, text, entity picks,
// dragging) and the system's own prompts built on them (AskYesNo,
// PickEntity, PickPoint, AskLayersAndSelect).
//
// Every call goes through the current interaction channel. A call answers an
// Input whose status says how the person answered: Ok (a value), None
// (Enter), Cancel (Esc) or Keyword (text holds the keyword's full name).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geom/point.h"
#include "host/selection.h"
#include "host/session.h"
#include "io/prompt.h"

namespace host {

using InputStatus = io::Status;
using Input = io::PromptReply;

// Input flags (the host's acedInitGet bits).
using io::k2d;
using io::kArbitrary;
using io::kGetZ;
using io::kNoNegative;
using io::kNoNull;
using io::kNoZero;

// `keywords` is the host's keyword list ("Yes No", "WINDOW,W ALL,A").
Input GetPoint(std::string_view prompt, std::optional<geom::Point3d> base = {}, int flags = 0,
               std::string_view keywords = {});
Input GetCorner(std::string_view prompt, geom::Point3d base, int flags = 0, std::string_view keywords = {});
// A distance typed, or measured from `base` (or between two points).
Input GetDist(std::string_view prompt, std::optional<geom::Point3d> base = {}, int flags = 0,
              std::string_view keywords = {});
// An angle: degrees typed, answered in radians.
Input GetAngle(std::string_view prompt, std::optional<geom::Point3d> base = {}, int flags = 0,
               std::string_view keywords = {});
Input GetReal(std::string_view prompt, int flags = 0, std::string_view keywords = {});
Input GetInteger(std::string_view prompt, int flags = 0, std::string_view keywords = {});
Input GetKword(std::string_view prompt, std::string_view keywords, int flags = 0);
Input GetString(std::string_view prompt, bool allowBlanks = false);
// Where to put entities dragged along with the cursor: a point. `outline`
// is drawn relative to `base` while dragging.
Input Drag(std::string_view prompt, geom::Point3d base, const geom::PointList& outline);

// The host's ERRNO values after an entity pick.
inline constexpr int kErrnoPickMissed = 7;  // the pick hit no entity
inline constexpr int kErrnoNullInput = 52;  // Enter on an empty pick

// An entity pick (acedEntSel). Status Ok with `id` set and `point` the pick
// point; a pick that hit nothing answers status Ok with id kNullId and sets
// ERRNO 7; Enter answers None and sets ERRNO 52; Cancel; Keyword (when
// keywords are given).
struct EntityPick {
  InputStatus status = InputStatus::Cancel;
  ObjectId id = kNullId;
  geom::Point3d point;
  std::string keyword;
  bool picked() const { return status == InputStatus::Ok && id != kNullId; }
};
EntityPick EntSel(std::string_view prompt, int flags = 0, std::string_view keywords = {});

// "\n%s [No/<Yes>]:" (default Yes) or "\n%s [Yes/<No>]:"; keywords "Yes No".
// Answers kIdYes, kIdNo, or the default on Enter; kIdCancel on a cancel.
int AskYesNo(std::string_view question, bool defaultYes);
// "\nSelect object:"; the id picked, or nothing (a miss, Enter, cancel).
std::optional<ObjectId> PickEntity();
// "\nPick a Point: "; the point, or nothing.
std::optional<geom::Point3d> PickPoint();
// "\n[<Input Layer Name>/Extract from object]:" (blanks allowed). An answer
// starting with "E"/"e" collects the layers of picked entities until a pick
// is not answered, printing "\nSelcted Layers: %s" after each; otherwise
// the text is the layer list. Answers every entity on those layers, or
// nothing when the list is empty or selects nothing.
std::optional<SelectionSet> AskLayersAndSelect();

}  // namespace host
