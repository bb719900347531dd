// The host's system variables (CLAYER, DWGPREFIX, VIEWCTR, VIEWSIZE,
// SCREENSIZE, CMDECHO, CECOLOR, ELEVATION, LUPREC, DYNMODE, ERRNO, ...) of
// the current drawing.
#pragma once

#include <string>
#include <string_view>

#include "geom/point.h"

namespace host {

// Reads: an empty text, 0 or the origin when the variable is unknown or of
// another kind (an integer variable reads as a real too).
std::string GetSysVarText(std::string_view name);
int GetSysVarInt(std::string_view name);
double GetSysVarReal(std::string_view name);
geom::Point3d GetSysVarPoint(std::string_view name);

// Writes: false (nothing changed) when the variable is unknown, read-only or
// of another kind (an integer is accepted for a real variable).
bool SetSysVarText(std::string_view name, std::string_view text);
bool SetSysVarInt(std::string_view name, int value);
bool SetSysVarReal(std::string_view name, double value);

// Sets CMDECHO to `value`, limited to at most 1.
void SetCmdEcho(int value);

// The plan rectangle the view shows: from VIEWCTR (centre), VIEWSIZE (its
// height) and SCREENSIZE (its aspect). False when a read fails.
bool GetViewExtents(geom::Point3d& lowerLeft, geom::Point3d& upperRight, geom::Point3d& centre);

}  // namespace host
