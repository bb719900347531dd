// Handles: the stable names of the objects in a drawing.
//
// Every entity, table record and object of a drawing has a handle, a
// positive number unique within the drawing and kept for the drawing's
// lifetime and across DXF round trips. Handle 0 means "none". In files and
// scripts a handle is written in upper-case hexadecimal ("1F").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

using Handle = std::uint64_t;
inline constexpr Handle kNoHandle = 0;

// "1F" for 31; "0" for kNoHandle.
std::string handleText(Handle h);
// Reads a hexadecimal handle (blanks around it allowed, no "0x", at most 16
// digits). Answers kNoHandle when the text is not a handle.
Handle parseHandle(std::string_view text);

}  // namespace cad
