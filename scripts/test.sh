#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test under CTest, inside a
# private D-Bus session with an unlocked keyring so the credential store is real; then runs the whole
# suite once more under AddressSanitizer and UndefinedBehaviorSanitizer when SANITIZE=1,
# then fuzzes briefly. JOBS sets the compile jobs and the tests run at once (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"

export QT_QPA_PLATFORM=offscreen

run_suite() {
  dbus-run-session -- bash -c '
    set -euo pipefail
    # An empty password unlocks the fresh "login" keyring that the daemon creates.
    eval "$(printf "\n" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    cd "$1"
    ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300
  ' _ "$1"
}

# Waits are bounds, not pauses: stretching them costs nothing where the suite is quick and keeps
# a two-core runner from failing them.
export MINGCHENG_TEST_WAIT_SCALE="${MINGCHENG_TEST_WAIT_SCALE:-2}"
run_suite "$build"

if [ "${SANITIZE:-0}" = 1 ]; then
  # A build folder of its own, with gcc; -O1 and line tables keep it quick and its reports readable.
  sanitize_build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
        -DMINGCHENG_SANITIZE=ON -DMINGCHENG_BENCH=OFF >/dev/null
  cmake --build "$sanitize_build" --parallel "${JOBS:-$(nproc)}"
  (
    export ASAN_OPTIONS="detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # The sanitizers slow everything down about threefold.
    export MINGCHENG_TEST_WAIT_SCALE=$((MINGCHENG_TEST_WAIT_SCALE * 3))
    run_suite "$sanitize_build"
  )
fi

# A short fuzzing pass over reply judging, the model builders, the property-list reader and the
# local server's form readers (clang, libFuzzer).
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" "$root/scripts/fuzz.sh"
