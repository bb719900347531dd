// The material laws of a model, looked up by code character: worked out
// once (index, law, the single-precision ratio the law uses), then applied
// element by element without branching on the code's meaning again.
#pragma once

#include <cmath>

#include "model/engine_arrays.h"
#include "model/law_exp.h"
#include "model/model_dat.h"

namespace model {

inline constexpr int kOpenIndex = 27;  // the code '1': a mined-out element

// Material index of a code character: 0..25 are materials 1..26, 27 is open.
inline int codeIndex(char code) {
  const int c = static_cast<unsigned char>(code);
  return c < 65 ? c - 22 : c - 65;
}

class LawTable {
 public:
  explicit LawTable(const ModelInput& m) {
    for (int c = 0; c < 256; ++c) {
      Law& l = laws_[c];
      l.index = codeIndex(static_cast<char>(c));
      if (l.index < 0 || l.index > 25 || l.index + 1 > m.nMaterials) continue;
      const int mat = l.index + 1;
      const int type = m.materialType[mat];
      if (type < 1 || type > 6) continue;
      l.type = type;
      l.p = m.materialParam[mat];
      if (type == 5) {
        l.ratio = (l.p[2] - l.p[1]) / l.p[3];
        l.scale = static_cast<double>(l.p[1]) / static_cast<float>(l.ratio);
      } else if (type >= 2 && type <= 4)
        l.ratio = l.p[1] / l.p[2];
    }
  }

  int index(char code) const { return laws_[static_cast<unsigned char>(code)].index; }
  // True when `code` is neither a defined material nor open.
  bool invalid(char code) const {
    const Law& l = laws_[static_cast<unsigned char>(code)];
    return l.type == 0 && l.index != kOpenIndex;
  }
  bool anyInvalid(const Matrix<char>& codes, int nx, int ny) const {
    for (int x = 1; x <= nx; ++x) {
      const char* row = codes.row(x);
      for (int y = 0; y < ny; ++y)
        if (invalid(row[y])) return true;
    }
    return false;
  }

  // Stress of an element of seam thickness h with closure u, as the laws
  // define it. False for an open element closed beyond its height (contact
  // stress, which needs the previous stress) and for invalid codes.
  bool stress(char code, double u, double h, double& out) const {
    const Law& l = laws_[static_cast<unsigned char>(code)];
    const double e = u / h;  // strain: convergence over thickness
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
        out = l.scale * (lawExp(a * e / p[4]) - 1.0);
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
  }

  // The stresses of n consecutive elements that share `code`, as stress()
  // gives them one by one, with the law chosen once for the run so the
  // loops carry no dispatch (and the cheap laws vectorise). False when some
  // element needs the general routine; its stress is then left as it was.
  bool stressRun(char code, const double* u, int n, double h, double* out) const {
    const Law& l = laws_[static_cast<unsigned char>(code)];
    const float* p = l.p;
    switch (l.type) {
      case 1: {
        const double p1 = p[1];
        for (int i = 0; i < n; ++i) out[i] = p1 * (u[i] / h);
        return true;
      }
      case 2: {
        const double p1 = p[1], p2 = p[2], p3 = p[3], p4 = p[4], r = l.ratio;
        strains(u, n, h, out);
        for (int i = 0; i < n; ++i) {
          const double e = out[i];
          const double soft = p1 + (e - p2) / (p4 - p2) * (p3 - p1);
          out[i] = p2 > e ? r * e : p4 > e ? soft : p3;
        }
        return true;
      }
      case 3:
      case 4: {
        // Bilinear hardening; type 4 on the strain scaled by p4.
        const double p1 = p[1], p2 = p[2], p3 = p[3], p4 = p[4], r = l.ratio;
        if (l.type == 3)
          strains(u, n, h, out);
        else
          for (int i = 0; i < n; ++i) out[i] = u[i] / h / p4;
        for (int i = 0; i < n; ++i) {
          const double e = out[i];
          const double hard = p1 + p3 * (e - p2);
          out[i] = p2 > e ? r * e : hard;
        }
        return true;
      }
      case 5: {
        // The exponents first (divisions in vector registers), then exp
        // over the whole run in vector registers too.
        const double a = static_cast<float>(l.ratio), p4 = p[4], k = l.scale;
        for (int i = 0; i < n; ++i) out[i] = a * (u[i] / h) / p4;
        lawExpRun(out, out, n);
        for (int i = 0; i < n; ++i) out[i] = k * (out[i] - 1.0);
        return true;
      }
      case 6: {
        const double p1 = p[1], p3 = p[3];
        for (int i = 0; i < n; ++i) out[i] = u[i] / h / p3 * p1;
        return true;
      }
      default: {
        bool all = true;
        for (int i = 0; i < n; ++i)
          if (!stress(code, u[i], h, out[i])) all = false;
        return all;
      }
    }
  }

 private:
  // The strains of a run first, in a loop of divisions alone (which
  // vectorises), so the laws' branches that follow stay cheap.
  static void strains(const double* u, int n, double h, double* out) {
    for (int i = 0; i < n; ++i) out[i] = u[i] / h;
  }

  struct Law {
    int index = 0;
    int type = 0;  // 1..6 a material law, 0 open or invalid
    const float* p = nullptr;
    double ratio = 0;  // p1 / p2 (types 2-4) or a (type 5), formed in single precision
    double scale = 0;  // p1 / a (type 5)
  };
  Law laws_[256];
};

}  // namespace model
