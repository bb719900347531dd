// A small overburden model input file built in the tests.
#pragma once

#include <functional>
#include <string>

#include "base/format.h"

namespace test {

// An overburden model input as the overburden stress command writes it:
// 10 x 10 seam elements of 10 under a topographic grid of 12 x 12 cells of
// 10 from (-10, -10), datum 200, lambda 1.
struct Tmp {
  std::string host = "0.0,1000000.0,3.4641016,2";
  std::string grid = "10.0,10,10,1.0";
  std::string origin = "0.0,0.0";
  std::string control = "1.5,1e-10,20000";
  std::string topo = "10.0,12,12,-10.0,-10.0,200.0";
  std::function<double(int, int)> height = [](int, int) { return 200.0; };
  int cells = 144;
  std::string text() const {
    std::string out = "Overburden stress input file\n" + host + "\n" + grid + "\n" + origin + "\n" + control + "\n" + topo;
    for (int i = 0; i < cells; ++i) out += base::cformat("\n%f", height(i / 12 + 1, i % 12 + 1));
    return out;
  }
};

}  // namespace test
