// The exponential of the material laws.
//
// SLEEF's deterministic exp (error at most 1 ulp; no fused multiply-add):
// the same bits for a value whatever vector width computes it and on every
// x86-64 machine. So a law gives one stress for one closure whether it is
// applied element by element or over a run, and the C library's exp (one
// call per element, the largest part of a sweep's stress work) is replaced
// by vector code over a run: AVX-512 or AVX where the processor has it,
// SSE2 otherwise, chosen once.
#pragma once

namespace model {

// exp(x) as the laws take it.
double lawExp(double x);

// out[i] = lawExp(x[i]) for i < n; `out` may be `x`.
void lawExpRun(const double* x, double* out, int n);

}  // namespace model
