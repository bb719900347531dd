// Colour indices of the host's 256-colour palette.
//
// An entity's colour is an index: 1..255 a palette colour, 0 "by block",
// 256 "by layer". A layer's colour is 1..255.
#pragma once

#include <cstdint>

namespace cad {

inline constexpr int kByBlock = 0;
inline constexpr int kByLayer = 256;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// The palette colour of index 1..255 (7 is white; draw it black on a light
// background). Other indices answer white.
Rgb paletteRgb(int index);

}  // namespace cad
