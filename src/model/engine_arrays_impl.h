// Template bodies of engine_arrays.h.
#pragma once

#include <algorithm>
#include <new>

namespace model {

namespace detail {
// Number of values in lo..hi x ... , 0 when a range is empty, or more than
// kMaxArrayValues when absurd.
inline std::size_t boundedCount(long lo, long hi) { return hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0; }
}  // namespace detail

template <class T>
bool Vector<T>::allocate(long lo, long hi) {
  const std::size_t n = detail::boundedCount(lo, hi);
  if (n == 0 || n > kMaxArrayValues) return false;
  try {
    data_.assign(n, T{});
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  lo_ = lo;
  hi_ = hi;
  return true;
}

template <class T>
bool Matrix<T>::allocate(long rlo, long rhi, long clo, long chi) {
  const std::size_t rows = detail::boundedCount(rlo, rhi), cols = detail::boundedCount(clo, chi);
  if (rows == 0 || cols == 0 || rows > kMaxArrayValues / cols) return false;
  try {
    data_.assign(rows * cols, T{});
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  rlo_ = rlo;
  rhi_ = rhi;
  clo_ = clo;
  chi_ = chi;
  stride_ = static_cast<long>(cols);
  return true;
}

}  // namespace model
