#!/usr/bin/env bash
# Builds the window if needed, starts it under a virtual X server on the example program
# folder (build/default/bin, whose trelin.ini points at examples/sim) and takes a PNG of the
# screen.
#   bash scripts/screenshot.sh [OUTPUT.png]      default: build/default/trelin-window.png
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/default/trelin-window.png}")"

# A machine without the tools gets the whole setup; otherwise only the window is built.
if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null ||
   ! command -v ninja >/dev/null || [ ! -f build/default/CMakeCache.txt ]; then
  bash scripts/setup.sh default
else
  cmake --build --preset default --target trelin
fi
program="$PWD/build/default/bin/trelin"

# The window shows within a second; the pause leaves it time to paint.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" & pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true' screenshot "$program" "$out"
echo "Wrote $out"
