// Factor transformation: a factor grid's values turned into an index from 0
// to 100 by a transfer function (linear, step or exponential) rising with the
// value (normal tendency) or falling with it (inverse).
//
// The dialog (gen_factor_dialog.h) and `vestrel index transform` both use
// these, so a grid transformed either way is the same grid.
#pragma once

#include <string>

namespace grid {
class myGrid;
}

namespace stability {

// List order of the wizard's "Functions".
enum class TransferFunction { Linear = 0, Step = 1, Exponential = 2 };
// Radio order of "Index Tendency with Increasing Grid Value :".
enum class Tendency { Inverse = 0, Normal = 1 };

struct Transform {
  TransferFunction function = TransferFunction::Linear;
  Tendency tendency = Tendency::Normal;
  double lower = 0.0;  // L; the threshold of Step
  double upper = 0.0;  // U; not used by Step
};

// The index of value v. Linear and Exponential (exponent 1 and 2):
//   normal  v < L: 0,   L <= v <= U: 100 ((v - L) / (U - L))^p,  v > U: 100
//   inverse v < L: 100, L <= v <= U: 100 ((U - v) / (U - L))^p,  v > U: 0
// Step: normal v <= L: 0, v > L: 100; inverse the other way round.
// A value that compares false with everything (NaN) comes back unchanged.
// REQUIRES for Linear and Exponential: BoundsAccepted(t).
double IndexOfValue(double v, const Transform& t);

// Whether the bounds may be used: Step always; Linear and Exponential when
// upper - lower > 1e-10.
bool BoundsAccepted(const Transform& t);

// Transforms every node of the grid in place. Nodes without data stay
// without data (an unknown factor gives an unknown index).
void TransformGrid(grid::myGrid& g, const Transform& t);

// The output name the wizard proposes: every ".grd" of `input` replaced by
// "_index.grd" (case-sensitive, so "A.GRD" proposes nothing new).
std::string IndexFileName(const std::string& input);

// The "Step" threshold the wizard starts with: the middle of the range.
inline double MidValue(double min, double max) { return min + (max - min) / 2.0; }

}  // namespace stability
