/*
 * Adapts GetAngle's answer to an orientation and writes angles as degree text with the drawing's
 * precision.
 */
#include "host/orient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/format.h"
#include "host/sysvars.h"

namespace host {

Input GetOrient(std::string_view prompt, std::optional<geom::Point3d> base, int flags) {
  Input in = GetAngle(prompt, base, flags);
  if (in.status == InputStatus::Ok) {
    constexpr double kTurn = 2 * std::numbers::pi;
    // fmod keeps the sign: -0.5 gives -0.5, and adding a whole turn gives about 5.78.
    double a = std::fmod(in.value, kTurn);
    if (a < 0) a += kTurn;
    if (a >= kTurn) a = 0.0;  // a tiny negative angle rounds up to a whole turn
    in.value = a;
  }
  return in;
}

std::string AngToS(double radians) {
  // AUPREC is clamped, so 12 writes eight decimals.
  const int precision = std::clamp(GetSysVarInt("AUPREC"), 0, 8);
  return base::cformat("%.*f", precision, radians * 180.0 / std::numbers::pi);
}

}  // namespace host
