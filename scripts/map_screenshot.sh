#!/usr/bin/env bash
# Builds scripts/map_preview.cpp against a build folder's libraries, opens the map window on a
# generated station under a virtual X server and takes a PNG of the screen.
#   bash scripts/map_screenshot.sh [BUILD_DIR] [OUTPUT.png] [MODE] [POLEID]
# defaults: build-map, /tmp/map.png, mode 1, no click.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-map}")"
out="$(realpath -m "${2:-/tmp/map.png}")"
mode="${3:-1}"
pole="${4:-}"
cmake --build "$build" --target trelin_gui >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
libs=()
for lib in app/libtrelin_gui editing/libtrelin_editing engine/libtrelin_engine \
           settings/libtrelin_settings platform/libtrelin_platform; do
  libs+=("$build/src/$lib.a")
done
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC -Isrc scripts/map_preview.cpp "${libs[@]}" \
  $(pkg-config --cflags --libs Qt6Widgets) -o "$work/map_preview"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" "$2" "$3" $4 & pid=$!
  sleep 3
  import -window root "$5"
  kill "$pid"
  wait "$pid" 2>/dev/null || true' map_screenshot "$work/map_preview" "$work" "$mode" "$pole" "$out"
echo "Wrote $out"
