// The large plan the drawing benchmarks share: 200,000 entities, 100,000
// pillars of 20 x 20 m on a 30 m pitch (316 x 317), each with an entry
// centre line beside it, its spatial index built as after any selection.
#pragma once

#include <utility>

#include "cad/drawing.h"

namespace bench {

inline cad::Drawing pillarPlan() {
  cad::Drawing drawing;
  drawing.addLayer("PILLARS", 3);
  drawing.addLayer("ENTRY_CL", 8);
  for (int i = 0; i < 316; ++i)
    for (int j = 0; j < 317; ++j) {
      const double x = i * 30.0, y = j * 30.0;
      cad::LwPolylineData p;
      p.vertices = {{{x, y}}, {{x + 20, y}}, {{x + 20, y + 20}}, {{x, y + 20}}};
      p.closed = true;
      cad::Entity pillar(std::move(p));
      pillar.layer = "PILLARS";
      drawing.add(std::move(pillar));
      cad::Entity entry(cad::LineData{{x + 25, y, 0}, {x + 25, y + 30, 0}});
      entry.layer = "ENTRY_CL";
      drawing.add(std::move(entry));
    }
  drawing.query({0, 0}, {1, 1});
  return drawing;
}

}  // namespace bench
