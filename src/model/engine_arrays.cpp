/*
 * Allocates the engine's index-ranged vectors, matrices and cubes, and offers small printing and
 * element-wise arithmetic helpers over them. On failure each allocator reports through the engine
 * feedback, naming the routine that asked, and answers false so the caller can stop. The cube
 * allocator checks the cube's total size against kMaxArrayValues before any plane is allocated.
 */
#include "model/engine_arrays.h"

#include "base/format.h"

namespace model {

namespace {

// Every failure message is followed by the same closing line; this function itself only sends the
// two messages.
void reportFailure(EngineFeedback& fb, const std::string& what) {
  fb.message(what);
  fb.message("...now exiting to the system...\n");
}

template <class T>
bool allocVector(Vector<T>& v, long lo, long hi, EngineFeedback& fb, const char* name) {
  if (v.allocate(lo, hi)) return true;
  reportFailure(fb, base::cformat("allocation failure in %s()", name));
  return false;
}

template <class T>
bool allocMatrix(Matrix<T>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb, const char* name) {
  if (m.allocate(rlo, rhi, clo, chi)) return true;
  reportFailure(fb, base::cformat("allocation failure 1 in %s()", name));
  return false;
}

template <class T>
bool allocCube(Cube<T>& c, long slo, long shi, long rlo, long rhi, long clo, long chi, EngineFeedback& fb,
               const char* name) {
  // The size check divides rather than multiplies, so a huge seams times perPlane cannot overflow.
  // For example, with perPlane 1000, more than kMaxArrayValues / 1000 seams is refused. A count of
  // zero from either side is refused too.
  const std::size_t seams = detail::boundedCount(slo, shi);
  const std::size_t perPlane = detail::boundedCount(rlo, rhi) * detail::boundedCount(clo, chi);
  if (seams == 0 || perPlane == 0 || seams > kMaxArrayValues / perPlane) {
    reportFailure(fb, base::cformat("allocation failure 1 in %s()", name));
    return false;
  }
  // Planes are allocated one by one after the resize. At the first plane that fails, the cube is
  // released before the failure is reported, and the message says "failure 2", unlike the size
  // check's "failure 1".
  c.resize(slo, shi);
  for (long s = slo; s <= shi; ++s)
    if (!c[s].allocate(rlo, rhi, clo, chi)) {
      c.release();
      reportFailure(fb, base::cformat("allocation failure 2 in %s()", name));
      return false;
    }
  return true;
}

}  // namespace

bool vector(Vector<float>& v, long lo, long hi, EngineFeedback& fb) { return allocVector(v, lo, hi, fb, "vector"); }
bool ivector(Vector<int>& v, long lo, long hi, EngineFeedback& fb) { return allocVector(v, lo, hi, fb, "ivector"); }
bool dvector(Vector<double>& v, long lo, long hi, EngineFeedback& fb) { return allocVector(v, lo, hi, fb, "dvector"); }
bool matrix(Matrix<float>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb) {
  return allocMatrix(m, rlo, rhi, clo, chi, fb, "matrix");
}
bool cmatrix(Matrix<char>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb) {
  return allocMatrix(m, rlo, rhi, clo, chi, fb, "cmatrix");
}
bool dmatrix(Matrix<double>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb) {
  return allocMatrix(m, rlo, rhi, clo, chi, fb, "dmatrix");
}
bool ccubix(Cube<char>& c, long slo, long shi, long rlo, long rhi, long clo, long chi, EngineFeedback& fb) {
  return allocCube(c, slo, shi, rlo, rhi, clo, chi, fb, "ccubix");
}
bool dcubix(Cube<double>& c, long slo, long shi, long rlo, long rhi, long clo, long chi, EngineFeedback& fb) {
  return allocCube(c, slo, shi, rlo, rhi, clo, chi, fb, "dcubix");
}

std::string printVector(const Vector<double>& v) {
  std::string out;
  // The index is cast to int to match the %i conversion.
  for (long i = v.low(); i <= v.high(); ++i) out += base::cformat("The %ith element of the vector is: %16.8lg\n", static_cast<int>(i), v[i]);
  return out;
}

std::string printMatrixElement(const Matrix<double>& m, long r, long c) {
  return base::cformat("The %i,%i element of the matrix is: %16.8lg\n", static_cast<int>(r), static_cast<int>(c), m(r, c));
}

std::string dprintmat2(const Matrix<double>& m) {
  // A matrix of seven or more columns gets this message instead of a table; six columns of 13
  // characters each make a 78-character line.
  if (m.colHigh() - m.colLow() + 1 >= 7) return "too many columns for dprintmat2()";
  std::string out;
  for (long r = m.rowLow(); r <= m.rowHigh(); ++r) {
    for (long c = m.colLow(); c <= m.colHigh(); ++c) out += base::cformat("%13.7lg", m(r, c));
    out += '\n';
  }
  return out;
}

// These helpers run from index 1 through n rather than over the vector's own bounds, so 1..n must
// lie within the bounds of every vector passed.
void dvscale(Vector<double>& v, double factor, long n) {
  for (long i = 1; i <= n; ++i) v[i] *= factor;
}
void dvadd(const Vector<double>& a, const Vector<double>& b, Vector<double>& out, long n) {
  for (long i = 1; i <= n; ++i) out[i] = a[i] + b[i];
}
void dvsub(const Vector<double>& a, const Vector<double>& b, Vector<double>& out, long n) {
  for (long i = 1; i <= n; ++i) out[i] = a[i] - b[i];
}

}  // namespace model
