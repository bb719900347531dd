// Command-line prompts: what the host asks a person at its command line, and
// what comes back. Plain data, so that any front-end (a script, a terminal, a
// browser) can render a request and answer it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geom/point.h"

namespace io {

struct CursorGrid;  // cursor_grid.h

enum class PromptKind {
  Point,      // a point; optional base point draws a rubber band
  Corner,     // the opposite corner of a rectangle from the base point
  Distance,   // a distance: a number, or a point measured from the base point
  Angle,      // an angle: degrees typed, or a point measured from the base point
  Real,       // a number
  Integer,    // a whole number
  Keyword,    // one of the keywords
  String,     // free text
  Entity,     // pick one entity: a point near it, or its handle "#1F"
  Selection,  // one step of "Select objects:": a point, a handle or a keyword
  Drag,       // where to put dragged entities: a point
};

// Input flags, as the host's acedInitGet takes them.
inline constexpr int kNoNull = 1;       // Enter is not an answer
inline constexpr int kNoZero = 2;       // a number may not be 0
inline constexpr int kNoNegative = 4;   // a number may not be negative
inline constexpr int kGetZ = 16;        // a distance is measured in 3-D
inline constexpr int k2d = 64;          // a distance is measured in 2-D (the default)
inline constexpr int kArbitrary = 128;  // any text is answered as a keyword

struct PromptRequest {
  PromptKind kind = PromptKind::Point;
  std::string text;                      // shown as given ("\nPick a Point: ")
  std::string keywords;                  // acedInitGet keyword list, e.g. "Yes No", "WINDOW,W ALL,A"
  int flags = 0;
  std::optional<geom::Point3d> base;     // base point of a rubber band, distance or angle
  bool allowBlanks = false;              // String: blanks belong to the answer
  geom::PointList dragOutline;           // Drag: outline moved with the cursor, relative to base
  // A grid whose cell under the cursor a front-end that follows the cursor
  // shows while the prompt is open (cursor_grid.h); text channels ignore it.
  std::shared_ptr<const CursorGrid> cursorGrid;
};

enum class Status {
  Ok,       // a value: point, number, text, pick
  None,     // Enter on its own
  Cancel,   // Esc (a script's "*cancel*")
  Keyword,  // a keyword (full name in text), or arbitrary text with kArbitrary
};

struct PromptReply {
  Status status = Status::Cancel;
  geom::Point3d point;   // Point, Corner, Drag, and a pick by point
  double value = 0.0;    // Distance, Angle (radians), Real, Integer
  std::string text;      // String, Keyword
  std::string handle;    // a pick by handle (hex digits, without '#'); empty for a pick by point

  bool ok() const { return status == Status::Ok; }
};

// The name of a prompt kind as a person reads it ("a point", "a keyword").
const char* describe(PromptKind kind);

}  // namespace io
