/*
 * Carries out the grid utility's value operations node by node. forEachNode visits node indices
 * 0..CountX and 0..CountY, one more in each direction than the cell counts. Each operation reads a
 * node's value from its centre's z and writes the result back with SetValue. ApplyValue uses a
 * constant, ApplyGrid uses the value of the other grid's cell under each centre, and ReadFrom
 * copies the other grid's value with clamping.
 */
#include "utility/grid_operations.h"

#include <cmath>

#include "base/text.h"

namespace utility {

namespace {

constexpr double kZero = 1e-10;

// Calls f(i, j, centre) for every node of g, the extra row and column included.
template <typename F>
void forEachNode(const grid::myGrid& g, F f) {
  geom::Point3d centre;
  for (int i = 0; i <= g.CountX(); ++i)
    for (int j = 0; j <= g.CountY(); ++j)
      if (g.CellCentre(i, j, centre)) f(i, j, centre);
}

}  // namespace

Operation ParseOperation(std::string_view text) {
  struct Name {
    const char* text;
    Operation op;
  };
  // Matched case-insensitively; the square root name is the two words with a space.
  static const Name names[] = {{"Add", Operation::Add},           {"Subtract", Operation::Subtract},
                               {"Multiply", Operation::Multiply}, {"Divide", Operation::Divide},
                               {"Square", Operation::Square},     {"Square Root", Operation::SquareRoot}};
  for (const Name& n : names)
    if (base::iequals(text, n.text)) return n.op;
  return Operation::Unsupported;
}

void ApplyValue(grid::myGrid& g, Operation op, double c) {
  forEachNode(g, [&](int i, int j, const geom::Point3d& node) {
    const double v = node.z;
    // No-data nodes are left as they are.
    if (grid::isNoData(v)) return;
    switch (op) {
      case Operation::Add: g.SetValue(i, j, v + c); break;
      case Operation::Subtract: g.SetValue(i, j, v - c); break;
      case Operation::Multiply: g.SetValue(i, j, v * c); break;
      case Operation::Divide: g.SetValue(i, j, v / c); break;
      case Operation::Square: g.SetValue(i, j, v * v); break;
      case Operation::SquareRoot: g.SetValue(i, j, std::sqrt(v)); break;
      case Operation::Unsupported: break;
    }
  });
}

void ApplyGrid(grid::myGrid& g, const grid::myGrid& other, Operation op) {
  forEachNode(g, [&](int i, int j, const geom::Point3d& centre) {
    int k = 0, l = 0;
    other.CellFromPoint(centre.xy(), k, l);
    // Centres outside the other grid leave the node unchanged.
    if (k < 0 || l < 0) return;
    const double v = centre.z, w = other.Value(k, l);
    // The node's own no-data is checked first, so a node that already holds no data stays
    // unchanged even where w is also no data.
    if (grid::isNoData(v)) return;
    if (grid::isNoData(w)) {
      g.SetValue(i, j, grid::kNoData);
      return;
    }
    switch (op) {
      case Operation::Add: g.SetValue(i, j, v + w); break;
      case Operation::Subtract: g.SetValue(i, j, v - w); break;
      case Operation::Multiply: g.SetValue(i, j, v * w); break;
      case Operation::Divide:
        // A divisor within 1e-10 of zero leaves the node unchanged.
        if (std::fabs(w) > kZero) g.SetValue(i, j, v / w);
        break;
      // Square, SquareRoot and Unsupported leave nodes unchanged here.
      default: break;
    }
  });
}

void ReadFrom(grid::myGrid& g, const grid::myGrid& other) {
  // An undefined other grid leaves g untouched.
  if (!other.IsDefined()) return;
  forEachNode(g, [&](int i, int j, const geom::Point3d& centre) {
    int k = 0, l = 0;
    // Clamping gives every node a source cell; no-data values there are copied as they are.
    other.CellFromPointClamped(centre.xy(), k, l);
    g.SetValue(i, j, other.Value(k, l));
  });
}

}  // namespace utility
