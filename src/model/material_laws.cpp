// The seam materials' stress laws and the element stress routine.
#include <cmath>
#include <vector>

#include "base/format.h"
#include "model/model_dat.h"

namespace model {

namespace {

constexpr int kOpenIndex = 27;  // the code '1': a mined-out element

// Material index of a code character: 0..25 are materials 1..26, 27 is open.
int codeIndex(char code) {
  const int c = static_cast<unsigned char>(code);
  return c < 65 ? c - 22 : c - 65;
}

}  // namespace

double CModelDat::StrainSoftening(int material, double e) const {
  const float* p = materialParam[material];
  if (p[2] > e) return static_cast<double>(p[1] / p[2]) * e;
  if (p[4] > e) return p[1] + (e - p[2]) / (static_cast<double>(p[4]) - p[2]) * (static_cast<double>(p[3]) - p[1]);
  return p[3];
}

double CModelDat::BilinearHardening(int material, double e) const {
  const float* p = materialParam[material];
  const double ep = e / p[4];
  if (p[2] > ep) return static_cast<double>(p[1] / p[2]) * ep;
  return p[1] + static_cast<double>(p[3]) * (ep - p[2]);
}

double CModelDat::MaterialStress(int m, double e, double previous, int& err) const {
  err = 0;
  if (m == kOpenIndex) {
    if (e <= 1.0) return 0.0;
    return 0.1 * hostModulus * (e - 1.0) + 0.9 * previous;
  }
  if (m == 26) {
    err = 1;
    return 0;
  }
  if (m > kOpenIndex) {
    err = 2;
    return 0;
  }
  if (m < 0 || m + 1 > nMaterials || materialType[m + 1] < 1 || materialType[m + 1] > 6) {
    err = 5;
    return 0;
  }
  const int mat = m + 1;
  const float* p = materialParam[mat];
  switch (materialType[mat]) {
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
      return (static_cast<double>(p[1]) / a) * (std::exp(a * e / p[4]) - 1.0);
    }
    default:  // 6
      return e / p[3] * p[1];
  }
}

namespace {

// What a code character stands for, worked out once per call: its index,
// and for a valid material its law and the single-precision ratio the law
// uses (p1 / p2, or a for the strain-hardening gob).
struct CodeLaw {
  int index = 0;
  int type = 0;  // 1..6 a material law, 0 open or invalid
  const float* p = nullptr;
  double ratio = 0;
};

}  // namespace

int CModelDat::ComputeElementStresses(Matrix<double>& u, Matrix<double>& stress, const Matrix<char>& codes,
                                      float h) {
  CodeLaw laws[256];
  for (int c = 0; c < 256; ++c) {
    CodeLaw& l = laws[c];
    l.index = codeIndex(static_cast<char>(c));
    if (l.index < 0 || l.index > 25 || l.index + 1 > nMaterials) continue;
    const int mat = l.index + 1;
    const int type = materialType[mat];
    if (type < 1 || type > 6) continue;
    l.type = type;
    l.p = materialParam[mat];
    if (type == 5)
      l.ratio = (l.p[2] - l.p[1]) / l.p[3];
    else if (type >= 2 && type <= 4)
      l.ratio = l.p[1] / l.p[2];
  }
  const double hd = static_cast<double>(h);
  // Stress of a material element from its law; false for open elements
  // and invalid codes, which the general routine below handles.
  auto lawStress = [&laws, hd](char code, double closure, double& out) {
    const CodeLaw& l = laws[static_cast<unsigned char>(code)];
    // Strain as convergence over thickness (a division, as the law is defined).
    const double e = closure / hd;
    const float* p = l.p;
    switch (l.type) {
      case 1:
        out = p[1] * e;
        return true;
      case 2:
        out = p[2] > e   ? l.ratio * e
              : p[4] > e ? p[1] + (e - p[2]) / (static_cast<double>(p[4]) - p[2]) * (static_cast<double>(p[3]) - p[1])
                         : p[3];
        return true;
      case 3:
        out = p[2] > e ? l.ratio * e : p[1] + static_cast<double>(p[3]) * (e - p[2]);
        return true;
      case 4: {
        const double ep = e / p[4];
        out = p[2] > ep ? l.ratio * ep : p[1] + static_cast<double>(p[3]) * (ep - p[2]);
        return true;
      }
      case 5: {
        const float a = static_cast<float>(l.ratio);
        out = (static_cast<double>(p[1]) / a) * (std::exp(a * e / p[4]) - 1.0);
        return true;
      }
      case 6:
        out = e / p[3] * p[1];
        return true;
      default:
        if (l.index == kOpenIndex && e <= 1.0) {
          out = 0.0;
          return true;
        }
        return false;
    }
  };
  // The laws first, over the whole plane; what needs the general routine (a
  // closed-up open element, which writes console lines, or an invalid code,
  // which stops the routine) is then done in element order.
  std::vector<char> rowPending(static_cast<std::size_t>(nx) + 1, 0);
  for (int x = 1; x <= nx; ++x) {
    const double* ur = u.row(x) + 1;  // y = 1 (the row starts at the ring, y = 0)
    double* sr = stress.row(x);
    const char* cr = codes.row(x);
    for (int y = 0; y < ny; ++y)
      if (!lawStress(cr[y], ur[y], sr[y])) rowPending[static_cast<std::size_t>(x)] = 1;
  }
  for (int x = 1; x <= nx; ++x) {
    if (!rowPending[static_cast<std::size_t>(x)]) continue;
    const double* ur = u.row(x) + 1;
    double* sr = stress.row(x);
    const char* cr = codes.row(x);
    for (int y = 0; y < ny; ++y) {
      const int m = laws[static_cast<unsigned char>(cr[y])].index;
      const double e = ur[y] / hd;
      if (laws[static_cast<unsigned char>(cr[y])].type != 0 || (m == kOpenIndex && e <= 1.0)) continue;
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
      fb_->console("Material Strain Greater Than 1 in Element Stress Routine - ES1a\n");
      fb_->console(base::cformat("i = %i, j = %i, integer code = %i\n", x, y + 1, kOpenIndex));
      sr[y] = s;
    }
  }
  return 0;
}

}  // namespace model
