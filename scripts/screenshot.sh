#!/usr/bin/env bash
# Pictures of every window of the program, for looking at them: builds what is needed, then
# drives the real windows under a virtual X server with a small window manager (so that the
# windows have their frames, as on a desktop) and writes into build/default/shots/:
#   first-start.png   the first start's box, which leads to the simulator folder or the example
#   first-start-main.png  the main window behind it, saying what is missing
#   main.png          the main window as it opens, a scenery chosen
#   main-running.png  during a run on a large scenery, with the progress bar
#   main-after.png    after the run, with its summary in the status line
#   map.png           the diagnostic map
#   pole.png          the pole properties window beside its square (the whole screen)
#   help.png          the manual
#   plan.png          the plan of the example scenery
#   plan-station.png  the plan at a station of a realistic generated scenery, wired by the tracks
#   plan-far.png      the whole plan of a generated scenery of 200,000 poles, seen from far
#   bash scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build/default/shots"

# A machine without the tools gets the whole setup; otherwise only these targets are built.
if ! command -v xvfb-run >/dev/null || ! command -v ninja >/dev/null ||
   [ ! -f build/default/CMakeCache.txt ]; then
  bash scripts/setup.sh default
fi
if ! command -v twm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq twm >/dev/null
fi
cmake --build --preset default --target trelin trelin_shots trelin-cli gen_scenery -- -j6
mkdir -p "$out"

# twm places windows where the program asks, without waiting for the mouse.
rc="$(mktemp)"
station="$(mktemp -d)"
far="$(mktemp -d)"
trap 'rm -f "$rc"; rm -rf "$station" "$far"' EXIT
# A scenery with stations of 4 to 6 tracks, wired by the tracks, for the plan at a station.
build/default/bin/gen_scenery --realistic --poles 1500 --files 3 --out "$station" >/dev/null
printf '\r\n[Dobor sasiadow wedlug torow]\r\n1.0\r\n4.5\r\n45\r\n1.3\r\n' >>"$station/trelin.ini"
build/default/bin/trelin-cli --folder "$station" --seed 1 --quiet wire trelin_bench.scn >/dev/null
# A large one with problems strewn over it, for the plan from far.
build/default/bin/gen_scenery --poles 200000 --files 100 --out "$far" >/dev/null
build/default/bin/trelin-cli --folder "$far" --seed 1 --quiet wire trelin_bench.scn >/dev/null
printf 'RandomPlacement\nUsePPosition "on"\n' >"$rc"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  twm -f "$3" >/dev/null 2>&1 & wm=$!
  sleep 1
  timeout 300 env QT_QPA_PLATFORM=xcb "$1" "$2" "$4" "$5"
  kill "$wm" 2>/dev/null || true' screenshot "$PWD/build/default/bin/trelin_shots" "$out" "$rc" \
  "$station" "$far"
