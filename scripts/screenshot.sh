#!/usr/bin/env bash
# Builds the window if needed, starts it under a virtual X server on the example program
# folder (build/default/bin, whose trelin.ini points at examples/sim) and takes a PNG of the
# screen. Then the plan window: of the example scenery wired (build/default/shots/plan.png) and
# of a station of a generated scenery (build/default/shots/plan-station.png).
#   bash scripts/screenshot.sh [OUTPUT.png]      default: build/default/trelin-window.png
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/default/trelin-window.png}")"

# A machine without the tools gets the whole setup; otherwise only the window is built.
if ! command -v xvfb-run >/dev/null || ! command -v import >/dev/null ||
   ! command -v ninja >/dev/null || [ ! -f build/default/CMakeCache.txt ]; then
  bash scripts/setup.sh default
else
  cmake --build --preset default --target trelin trelin-cli gen_scenery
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

# The plan window through scripts/plan_preview.cpp, built against the build's libraries.
build="$PWD/build/default"
shots="$build/shots"
mkdir -p "$shots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
libs=()
for lib in app/libtrelin_gui plan/libtrelin_plan editing/libtrelin_editing \
           engine/libtrelin_engine settings/libtrelin_settings platform/libtrelin_platform; do
  libs+=("$build/src/$lib.a")
done
# shellcheck disable=SC2046
g++ -std=c++20 -O1 -fPIC -Isrc scripts/plan_preview.cpp "${libs[@]}" -lpthread \
  $(pkg-config --cflags --libs Qt6Widgets) -o "$work/plan_preview"
cli="$build/bin/trelin-cli"
mkdir -p "$work/example"
cp "$build/bin/trelin.ini" "$work/example/"
"$cli" --folder "$work/example" --seed 1 --quiet wire demo.scn >/dev/null
"$build/bin/gen_scenery" --realistic --poles 1500 --files 3 --out "$work/station" >/dev/null
"$cli" --folder "$work/station" --seed 1 --quiet wire trelin_bench.scn >/dev/null
plan_shot() {  # OUTPUT FOLDER [POLEID SCALE]
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    QT_QPA_PLATFORM=xcb "$1" "${@:3}" & pid=$!
    sleep 3
    import -window root "$2"
    kill "$pid"
    wait "$pid" 2>/dev/null || true' plan_shot "$work/plan_preview" "$@"
  echo "Wrote $1"
}
plan_shot "$shots/plan.png" "$work/example"
# Pole 44 of the generated scenery (seed 1) is its first mast between two station tracks.
plan_shot "$shots/plan-station.png" "$work/station" 44 1.6
