#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test under CTest,
# inside a private D-Bus session with an unlocked keyring so the credential store is real,
# then fuzzes briefly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"

export QT_QPA_PLATFORM=offscreen
dbus-run-session -- bash -c '
  set -euo pipefail
  # An empty password unlocks the fresh "login" keyring that the daemon creates.
  eval "$(printf "\n" | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  cd "$1"
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300
' _ "$build"

# A short fuzzing pass over reply judging and the model builders (clang, libFuzzer).
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" "$root/scripts/fuzz.sh"
