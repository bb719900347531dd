#!/bin/sh
# Builds the libFuzzer targets with clang and sanitizers in build-fuzz/ and
# runs each for a while on its corpus. New inputs go to build-fuzz/corpus/;
# crashes to build-fuzz/crash-*. Copy an input worth keeping (after fixing
# what it found) into tests/fuzz/corpus/<target>/.
#   tests/fuzz/run.sh [seconds per target] [target ...]
set -e
cd "$(dirname "$0")/../.."
SECONDS_PER=${1:-${FUZZ_SECONDS:-60}}
[ $# -gt 0 ] && shift
TARGETS=${*:-$(ls tests/fuzz/corpus)}
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -g"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESTREL_BUILD_FUZZ=ON -DVESTREL_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" >/dev/null
for t in $TARGETS; do
  cmake --build build-fuzz -j "${JOBS:-2}" --target "${t}_fuzz"
  mkdir -p "build-fuzz/corpus/$t"
  (cd build-fuzz && "./fuzz/${t}_fuzz" -max_total_time="$SECONDS_PER" -timeout=10 -rss_limit_mb=2560 \
    "corpus/$t" "../tests/fuzz/corpus/$t")
done
