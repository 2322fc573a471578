#!/usr/bin/env bash
# The run command: installs what is missing, builds the app and the local servers (the tests are
# the test command's to build), starts the servers on loopback
# and opens the app in a phone-sized window. Without a display it runs under Xvfb and
# saves a screenshot of the window after start-up. Extra arguments go to the app
# (e.g. --screen 5.5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
TARGETS="mingcheng mingcheng-devserver" "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"

"$build/mingcheng-devserver" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/mingcheng" "$@"
else
  shot="$build/screenshots/run-startup.png"
  mkdir -p "$(dirname "$shot")"
  xvfb-run -a -s "-screen 0 1024x900x24" \
    "$build/mingcheng" --screenshot-after 3 --screenshot "$shot" "$@"
  echo "No display: ran under Xvfb; screenshot of the window after start-up: $shot"
fi
