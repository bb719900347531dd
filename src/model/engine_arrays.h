// Index-bounded arrays of the stress engine.
//
// Every engine array is addressed from a lower to an upper index bound,
// inclusive, in each dimension (1-based element indices, a 0 / n+1 ring for
// displacements). A matrix keeps its rows in one contiguous block, so the
// solver's sweeps and the influence sums walk memory in order. Allocation
// failures are reported through the engine's feedback with the allocator's
// message and answer false; the caller abandons the run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/engine_feedback.h"

namespace model {

// Largest number of values one engine array may hold (8 GiB of doubles is
// beyond any mesh the input format can describe; this keeps a corrupt count
// from exhausting the machine).
inline constexpr std::size_t kMaxArrayValues = std::size_t{1} << 28;

template <class T>
class Vector {
 public:
  bool allocate(long lo, long hi);
  void release() { data_.clear(); data_.shrink_to_fit(); lo_ = 1; hi_ = 0; }
  T& operator[](long i) { return data_[static_cast<std::size_t>(i - lo_)]; }
  const T& operator[](long i) const { return data_[static_cast<std::size_t>(i - lo_)]; }
  long low() const { return lo_; }
  long high() const { return hi_; }
  bool empty() const { return data_.empty(); }

 private:
  std::vector<T> data_;
  long lo_ = 1, hi_ = 0;
};

template <class T>
class Matrix {
 public:
  bool allocate(long rlo, long rhi, long clo, long chi);
  void release() { data_.clear(); data_.shrink_to_fit(); rlo_ = clo_ = 1; rhi_ = chi_ = 0; stride_ = 0; }
  T& operator()(long r, long c) { return data_[index(r, c)]; }
  const T& operator()(long r, long c) const { return data_[index(r, c)]; }
  // The first value of row r (column colLow()); the row's values follow it.
  T* row(long r) { return data_.data() + index(r, clo_); }
  const T* row(long r) const { return data_.data() + index(r, clo_); }
  void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
  long rowLow() const { return rlo_; }
  long rowHigh() const { return rhi_; }
  long colLow() const { return clo_; }
  long colHigh() const { return chi_; }
  long stride() const { return stride_; }
  bool empty() const { return data_.empty(); }

 private:
  std::size_t index(long r, long c) const { return static_cast<std::size_t>((r - rlo_) * stride_ + (c - clo_)); }
  std::vector<T> data_;
  long rlo_ = 1, rhi_ = 0, clo_ = 1, chi_ = 0, stride_ = 0;
};

// One matrix per seam, seams addressed lo..hi.
template <class T>
class Cube {
 public:
  Matrix<T>& operator[](long s) { return planes_[static_cast<std::size_t>(s - lo_)]; }
  const Matrix<T>& operator[](long s) const { return planes_[static_cast<std::size_t>(s - lo_)]; }
  void resize(long lo, long hi) { lo_ = lo; planes_.resize(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0); }
  void release() { planes_.clear(); }
  bool empty() const { return planes_.empty(); }
  long low() const { return lo_; }
  long high() const { return lo_ + static_cast<long>(planes_.size()) - 1; }

 private:
  std::vector<Matrix<T>> planes_;
  long lo_ = 1;
};

// The allocators. Each answers false after reporting "allocation failure ...
// in <name>()" and "...now exiting to the system...\n" when the storage
// cannot be had (or the bounds are empty or absurd).
bool vector(Vector<float>& v, long lo, long hi, EngineFeedback& fb);
bool ivector(Vector<int>& v, long lo, long hi, EngineFeedback& fb);
bool dvector(Vector<double>& v, long lo, long hi, EngineFeedback& fb);
bool matrix(Matrix<float>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb);
bool cmatrix(Matrix<char>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb);
bool dmatrix(Matrix<double>& m, long rlo, long rhi, long clo, long chi, EngineFeedback& fb);
bool ccubix(Cube<char>& c, long slo, long shi, long rlo, long rhi, long clo, long chi, EngineFeedback& fb);
bool dcubix(Cube<double>& c, long slo, long shi, long rlo, long rhi, long clo, long chi, EngineFeedback& fb);

// Debug printers.
std::string printVector(const Vector<double>& v);                 // one line per element
std::string printMatrixElement(const Matrix<double>& m, long r, long c);
// The matrix, one row per line, "%13.7lg" per value; refuses 7 or more
// columns with "too many columns for dprintmat2()".
std::string dprintmat2(const Matrix<double>& m);

// Element-by-element vector routines over 1..n.
void dvscale(Vector<double>& v, double factor, long n);
void dvadd(const Vector<double>& a, const Vector<double>& b, Vector<double>& out, long n);
void dvsub(const Vector<double>& a, const Vector<double>& b, Vector<double>& out, long n);

}  // namespace model

#include "model/engine_arrays_impl.h"
