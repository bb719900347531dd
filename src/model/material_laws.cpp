// The seam materials' stress laws and the element stress routine.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/format.h"
#include "model/element_laws.h"
#include "model/influence.h"
#include "model/law_exp.h"
#include "model/model_dat.h"

namespace model {

double CModelDat::StrainSoftening(int material, double e) const {
  const float* p = in_.materialParam[material];
  if (p[2] > e) return static_cast<double>(p[1] / p[2]) * e;
  if (p[4] > e) return p[1] + (e - p[2]) / (static_cast<double>(p[4]) - p[2]) * (static_cast<double>(p[3]) - p[1]);
  return p[3];
}

double CModelDat::BilinearHardening(int material, double e) const {
  const float* p = in_.materialParam[material];
  const double ep = e / p[4];
  if (p[2] > ep) return static_cast<double>(p[1] / p[2]) * ep;
  return p[1] + static_cast<double>(p[3]) * (ep - p[2]);
}

double CModelDat::MaterialStress(int m, double e, double previous, int& err) const {
  err = 0;
  if (m == kOpenIndex) {
    if (e <= 1.0) return 0.0;
    return 0.1 * in_.hostModulus * (e - 1.0) + 0.9 * previous;
  }
  if (m == 26) {
    err = 1;
    return 0;
  }
  if (m > kOpenIndex) {
    err = 2;
    return 0;
  }
  if (m < 0 || m + 1 > in_.nMaterials || in_.materialType[m + 1] < 1 || in_.materialType[m + 1] > 6) {
    err = 5;
    return 0;
  }
  const int mat = m + 1;
  const float* p = in_.materialParam[mat];
  switch (in_.materialType[mat]) {
    case 1:
      return p[1] * e;
    case 2:
      return StrainSoftening(mat, e);
    case 3:
      if (p[2] > e) return static_cast<double>(p[1] / p[2]) * e;
      return p[1] + static_cast<double>(p[3]) * (e - p[2]);
    case 4:
      return BilinearHardening(mat, e);
    case 5: {
      const float a = (p[2] - p[1]) / p[3];
      return (static_cast<double>(p[1]) / a) * (lawExp(a * e / p[4]) - 1.0);
    }
    default:  // 6
      return e / p[3] * p[1];
  }
}

namespace {

// The end of the run of equal codes that starts at `from`, looked at eight
// codes at a time (runs are long: panels, pillars, solid coal).
int runEnd(const char* codes, int from, int n) {
  const unsigned char c = static_cast<unsigned char>(codes[from]);
  const std::uint64_t all = 0x0101010101010101ull * c;
  int end = from + 1;
  while (end + 8 <= n) {
    std::uint64_t eight;
    std::memcpy(&eight, codes + end, 8);
    if (eight != all) break;
    end += 8;
  }
  while (end < n && static_cast<unsigned char>(codes[end]) == c) ++end;
  return end;
}

}  // namespace

CModelDat::ClosedElements& CModelDat::closedFor(const Matrix<double>& stress) {
  int slot = 0;  // planes of the run's seams have their own record; any other plane shares slot 0
  for (int s = 1; s <= in_.nSeams && !total_.empty(); ++s)
    if (&total_[s] == &stress) slot = s;
  ClosedElements& c = closed_[slot];
  const std::size_t n = static_cast<std::size_t>(stress.rowHigh() + 1) * static_cast<std::size_t>(stress.colHigh() + 1);
  if (c.seen.size() != n) {
    c.seen.assign(n, 0);
    c.count = 0;
    c.stride = stress.colHigh() + 1;
  }
  return c;
}

int CModelDat::ComputeElementStresses(Matrix<double>& u, Matrix<double>& stress, const Matrix<char>& codes, float h) {
  const LawTable laws(in_);
  ClosedElements& closures = closedFor(stress);
  const double hd = static_cast<double>(h);
  // The laws first, over the whole plane in runs of equal codes; what needs
  // the general routine (a closed-up open element, which writes console
  // lines, or an invalid code, which stops the routine) is then done in
  // element order. On this thread only: a sweep's laws take a fraction of a
  // millisecond, and shared out over threads every sweep would wait for any
  // thread the system has put aside on a busy machine.
  std::vector<char> rowPending(static_cast<std::size_t>(in_.nx) + 1, 0);
  for (int x = 1; x <= in_.nx; ++x) {
    const double* ur = u.row(x) + 1;  // y = 1 (the row starts at the ring, y = 0)
    double* sr = stress.row(x);
    const char* cr = codes.row(x);
    for (int y = 0; y < in_.ny;) {
      const int end = runEnd(cr, y, in_.ny);
      if (!laws.stressRun(cr[y], ur + y, end - y, hd, sr + y)) rowPending[static_cast<std::size_t>(x)] = 1;
      y = end;
    }
  }
  for (int x = 1; x <= in_.nx; ++x) {
    if (!rowPending[static_cast<std::size_t>(x)]) continue;
    const double* ur = u.row(x) + 1;
    double* sr = stress.row(x);
    const char* cr = codes.row(x);
    for (int y = 0; y < in_.ny; ++y) {
      double done;
      if (laws.stress(cr[y], ur[y], hd, done)) continue;
      const int m = laws.index(cr[y]);
      const double e = ur[y] / hd;
      int err;
      const double s = MaterialStress(m, e, sr[y], err);
      if (err != 0) {
        const char* text = err == 1   ? "Material Code Out of Range in Element Stress Routine - ES1\n"
                           : err == 2 ? "Material Code Out of Range in Element Stress Routine - ES2\n"
                                      : "Material Code Out of Range in Element Stress Routine - ES5\n";
        const std::string where = base::cformat("i = %i, j = %i, integer code = %i\n", x, y + 1, m);
        fb_->console(text);
        fb_->console(where);
        fb_->message(text);
        if (err == 2) fb_->message(where);
        return err;
      }
      // An element that has closed is named once per step; the step's count
      // follows at its end.
      if (closures.firstTime(x, y + 1)) {
        fb_->console("Material Strain Greater Than 1 in Element Stress Routine - ES1a\n");
        fb_->console(base::cformat("i = %i, j = %i, integer code = %i\n", x, y + 1, kOpenIndex));
      }
      sr[y] = s;
    }
  }
  return 0;
}

}  // namespace model
