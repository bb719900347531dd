// The laws' exponential over runs, dispatched once by the processor's
// vector extensions (every variant gives the same bits).
#include "model/law_exp.h"

#include <immintrin.h>
#include <sleef.h>

// sleef.h declares the AVX and AVX-512 variants only when the whole unit is
// built for them; here only the functions that call them are, after the
// processor check below.
extern "C" {
__attribute__((target("avx"))) __m256d Sleef_cinz_expd4_u10avx(__m256d);
__attribute__((target("avx512f"))) __m512d Sleef_cinz_expd8_u10avx512fnofma(__m512d);
}

#include <algorithm>

namespace model {

namespace {

using RunFn = void (*)(const double*, double*, int);

// Each variant takes whole vectors, then the tail through a small buffer so
// no lane reads or writes past the run.
#define VESTREL_EXP_RUN(lanes, load, store, exp)       \
  int i = 0;                                          \
  for (; i + (lanes) <= n; i += (lanes)) store(out + i, exp(load(x + i))); \
  if (i < n) {                                        \
    double in[lanes] = {}, res[lanes];                \
    std::copy(x + i, x + n, in);                      \
    store(res, exp(load(in)));                        \
    std::copy(res, res + (n - i), out + i);           \
  }

void runSse2(const double* x, double* out, int n) {
  VESTREL_EXP_RUN(2, _mm_loadu_pd, _mm_storeu_pd, Sleef_cinz_expd2_u10sse2)
}

__attribute__((target("avx"))) void runAvx(const double* x, double* out, int n) {
  VESTREL_EXP_RUN(4, _mm256_loadu_pd, _mm256_storeu_pd, Sleef_cinz_expd4_u10avx)
}

__attribute__((target("avx512f"))) void runAvx512(const double* x, double* out, int n) {
  VESTREL_EXP_RUN(8, _mm512_loadu_pd, _mm512_storeu_pd, Sleef_cinz_expd8_u10avx512fnofma)
}

#undef VESTREL_EXP_RUN

RunFn chooseRun() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return runAvx512;
  if (__builtin_cpu_supports("avx")) return runAvx;
  return runSse2;
}

}  // namespace

double lawExp(double x) { return _mm_cvtsd_f64(Sleef_cinz_expd2_u10sse2(_mm_set_sd(x))); }

void lawExpRun(const double* x, double* out, int n) {
  static const RunFn run = chooseRun();
  run(x, out, n);
}

}  // namespace model
