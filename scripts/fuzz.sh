#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + AddressSanitizer) into build-fuzz/ and runs each
# for a short while. FUZZ_SECONDS sets the time per target (default 20), JOBS the compile jobs (default: one
# per core). Exits non-zero on a finding.
# Warnings stay warnings here (FUZZ_WERROR=ON makes them errors): the gcc build already holds the line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DMINGCHENG_FUZZ=ON -DMINGCHENG_TESTS=OFF -DMINGCHENG_BENCH=OFF \
      -DMINGCHENG_WERROR="${FUZZ_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"

shopt -s nullglob
fuzzers=("$build"/*_fuzz)
if ((${#fuzzers[@]} == 0)); then
  echo "no fuzz targets built" >&2
  exit 1
fi
for fuzzer in "${fuzzers[@]}"; do
  name="$(basename "$fuzzer" _fuzz)"
  # New inputs go to the build folder; the shipped seeds are only read.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/findings"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
            "$corpus" "${seeds[@]}"
done
