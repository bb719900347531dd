// Angles at the host's command line and in its texts: an orientation asked
// for at the prompt (acedGetOrient) and an angle written as text
// (acdbAngToS).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geom/point.h"
#include "host/prompts.h"

namespace host {

// An orientation: degrees typed, or a second point shown from `base`;
// answered in radians in [0, 2*pi), counter-clockwise from the X axis. A
// typed angle outside 0 to 360 degrees is brought into that range (400 is
// 40, -30 is 330), as the host does; a text that is no number gets the
// prompt again with the host's complaint.
Input GetOrient(std::string_view prompt, std::optional<geom::Point3d> base = {}, int flags = 0);

// The angle (radians) as the host writes it: decimal degrees with the
// drawing's angular precision (AUPREC, 0 to 8; 0 when unset).
std::string AngToS(double radians);

}  // namespace host
