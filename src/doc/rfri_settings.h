// The settings of the roof fall risk calculation kept per drawing: one
// record per rating factor. The RFRI pages fill in their defaults.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace doc {

struct RfriFactorSettings {
  int levelIndex = 0;              // position of the current assessment level
  std::string layer;               // layer the factor's defects are drawn on
  int colour = 0;                  // colour index given to that layer when created
  std::string gridFile;            // file name (no folder) of the factor grid
  std::string title;               // title written into the factor grid
  std::vector<double> influence;   // per level: distance a line defect reaches
  bool decay = false;              // line factors: value falls off with distance

  friend bool operator==(const RfriFactorSettings&, const RfriFactorSettings&) = default;
};

inline constexpr int kRfriFactorCount = 12;

struct RfriSettings {
  std::array<RfriFactorSettings, kRfriFactorCount> factors;
  unsigned char initialised = 0;  // 0 until the defaults have been filled in

  friend bool operator==(const RfriSettings&, const RfriSettings&) = default;
};

}  // namespace doc
