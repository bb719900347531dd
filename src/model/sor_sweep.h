// The over-relaxation sweep, generic in how an element's right-hand side
// is read (the seam's stress difference, or a load).
//
// Gauss-Seidel order: x outer, y inner, new values used at once:
//   u' = a (W + E + S + N) + (1 - omega) u - c rhs(x, y)
// Rows are taken four at a time with a lag of one element per row: element
// (x + k, y - k) needs (x + k - 1, y - k) and (x + k, y - k - 1), both
// already new, and reads the rest before they change, so every value is
// exactly what the one-by-one sweep computes while four update chains
// overlap. The largest change is the first of the largest in that order.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/engine_arrays.h"
#include "model/influence.h"

namespace model {

namespace sweep_detail {

struct RowChange {
  double largest = 0, change = 0;
  int y = 0;
};

// Rhs::row(x) gives an object whose (y, old) answers the right-hand side
// of element (x, y) given its value before the update.
template <int kRows, class Rhs>
void relaxRows(Matrix<double>& u, int x, int ny, double a, double keep, double c, const Rhs& rhs, RowChange* rc) {
  double* cur[kRows];
  const double *west[kRows], *east[kRows];
  typename Rhs::Row rows[kRows];
  for (int k = 0; k < kRows; ++k) {
    cur[k] = u.row(x + k);
    west[k] = u.row(x + k - 1);
    east[k] = u.row(x + k + 1);
    rows[k] = rhs.row(x + k);
  }
  // Each row's largest change in locals, and the value just stored at y - 1
  // in a register (no stores that could alias, so the chains overlap).
  double largest[kRows] = {}, change[kRows] = {}, south[kRows];
  int at[kRows] = {};
  for (int k = 0; k < kRows; ++k) south[k] = cur[k][0];
  auto relax = [&](int k, int y) {
    const double old = cur[k][y];
    const double r = rows[k](y, old);
    const double nu = a * (west[k][y] + east[k][y] + south[k] + cur[k][y + 1]) + keep * old - c * r;
    south[k] = nu;
    const double diff = nu - old;
    const bool larger = !(std::fabs(diff) <= largest[k]);  // a non-number counts as a change too
    largest[k] = larger ? std::fabs(diff) : largest[k];
    change[k] = larger ? diff : change[k];
    at[k] = larger ? y : at[k];
    cur[k][y] = nu;
  };
  for (int step = 1; step <= ny + kRows - 1; ++step) {
    if (step >= kRows && step <= ny) {
#pragma GCC unroll 8
      for (int k = 0; k < kRows; ++k) relax(k, step - k);
    } else {
      for (int k = 0; k < kRows; ++k) {
        const int y = step - k;
        if (y >= 1 && y <= ny) relax(k, y);
      }
    }
  }
  for (int k = 0; k < kRows; ++k) rc[k] = {largest[k], change[k], at[k]};
}

}  // namespace sweep_detail

template <class Rhs>
SweepChange sweepPlane(Matrix<double>& u, int nx, int ny, double a, double omega, double c, const Rhs& rhs) {
  using sweep_detail::RowChange;
  constexpr int kRows = 4;
  const double keep = 1.0 - omega;
  SweepChange ch;
  double largest = 0;
  bool nan = false;
  RowChange rc[kRows];
  for (int x = 1; x <= nx;) {
    const int rows = std::min(kRows, nx - x + 1);
    for (auto& r : rc) r = RowChange{};
    if (rows == kRows)
      sweep_detail::relaxRows<kRows>(u, x, ny, a, keep, c, rhs, rc);
    else
      for (int k = 0; k < rows; ++k) sweep_detail::relaxRows<1>(u, x + k, ny, a, keep, c, rhs, rc + k);
    for (int k = 0; k < rows; ++k) {
      if (std::isnan(rc[k].largest)) nan = true;
      if (rc[k].y != 0 && rc[k].largest > largest) {
        largest = rc[k].largest;
        ch = {rc[k].change, x + k, rc[k].y};
      }
    }
    x += rows;
  }
  // A sweep that produced a non-number reports it as its change, so the
  // caller never takes it for convergence.
  if (nan) ch.change = std::nan("");
  return ch;
}

}  // namespace model
