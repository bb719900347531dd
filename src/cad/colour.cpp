#include "cad/colour.h"

#include <array>
#include <cstddef>

namespace cad {
namespace {

// Indices 10..249 come in 24 hues 15 degrees apart, ten shades each: even
// offsets are the full hue, odd ones the hue mixed half with white, each at
// brightness 1, 0.8, 0.6, 0.5 and 0.3.
std::array<Rgb, 256> makePalette() {
  std::array<Rgb, 256> p{};
  const Rgb fixed[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) p[i] = fixed[i];
  const double brightness[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  for (int hue = 0; hue < 24; ++hue) {
    // Channel ramps: six sectors of four steps each.
    double rgb[3];
    const int sector = hue / 4, step = hue % 4;
    const double up = 255.0 * step / 4.0, down = 255.0 - up;
    switch (sector) {
      case 0: rgb[0] = 255; rgb[1] = up; rgb[2] = 0; break;
      case 1: rgb[0] = down; rgb[1] = 255; rgb[2] = 0; break;
      case 2: rgb[0] = 0; rgb[1] = 255; rgb[2] = up; break;
      case 3: rgb[0] = 0; rgb[1] = down; rgb[2] = 255; break;
      case 4: rgb[0] = up; rgb[1] = 0; rgb[2] = 255; break;
      default: rgb[0] = 255; rgb[1] = 0; rgb[2] = down; break;
    }
    for (int shade = 0; shade < 10; ++shade) {
      double c[3];
      for (int k = 0; k < 3; ++k) {
        double v = (shade % 2 == 0) ? rgb[k] : (rgb[k] + 255.0) / 2.0;
        c[k] = v * brightness[shade / 2];
      }
      p[10 + hue * 10 + shade] = {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                  static_cast<std::uint8_t>(c[2])};
    }
  }
  const std::uint8_t greys[6] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i) p[250 + i] = {greys[i], greys[i], greys[i]};
  return p;
}

const std::array<Rgb, 256> kPalette = makePalette();

}  // namespace

Rgb paletteRgb(int index) {
  if (index < 1 || index > 255) return {255, 255, 255};
  return kPalette[static_cast<std::size_t>(index)];
}

}  // namespace cad
