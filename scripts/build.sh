#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), with $JOBS compile jobs (default: one per core):
# every target, or only those $TARGETS names (space-separated).
# Line tables are all the suite's reports and a debugger's backtraces need; full debug information
# would more than double the build tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
