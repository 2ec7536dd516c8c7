#!/usr/bin/env bash
# The Windows window under Wine, wired again and again as a user would: 50 runs of the example
# scenery and 10 of a generated scenery of 100,000 poles through the real main window
# (trelin_window_stress.exe), the program started with "start" as a shortcut starts it, two runs
# to a start, with the stop button and the closing of the window mixed in at random moments. A
# crash, a run that hangs or a dane.bin that is not the scenery's whole result fails it.
#   bash scripts/window-stress.sh [BUILD_DIR] [EXAMPLE_RUNS LARGE_RUNS]
# BUILD_DIR is the cross build (default build/windows-gui-cross, which scripts/windows-check.sh
# makes); the logs are in BUILD_DIR/stress.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build/windows-gui-cross}")
example_runs=${2:-50}
large_runs=${3:-10}
bin=$build/bin
out=$build/stress
[ -x "$bin/trelin_window_stress.exe" ] || { echo "no $bin/trelin_window_stress.exe" >&2; exit 2; }
gen=$root/build/default/bin/gen_scenery
[ -x "$gen" ] || { echo "no $gen: build the default preset first" >&2; exit 2; }

source scripts/wine-env.sh
wine_start "$build/wine-prefix"
# A program that crashes ends with its exception code instead of waiting in Wine's crash dialog.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

rm -rf "$out"
mkdir -p "$out"
# The example as the users have it, with trelin.ini in CR LF and a Windows path.
mkdir -p "$out/example"
cp -R examples/sim "$out/example/sim"
sim=$(windows_path "$out/example/sim")
sed -e 's/\r$//' -e "s|@TRELIN_EXAMPLE_SIM@|${sim//\\/\\\\}|" -e 's/$/\r/' \
  examples/trelin.ini.in >"$out/example/trelin.ini"
"$gen" --poles 100000 --files 200 --out "$out/large" >"$out/large.txt"
large_scenery=$(sed -n 's/^scenery: //p' "$out/large.txt")
SIM="$(windows_path "$out/large/sim")" awk \
  'after { print ENVIRON["SIM"] "\r"; after = 0; next } { print } /Sciezka dostepu/ { after = 1 }' \
  "$out/large/trelin.ini" >"$out/large/trelin.ini.new"
mv "$out/large/trelin.ini.new" "$out/large/trelin.ini"

failures=0
starts=0
stress() {  # NAME FOLDER SCENERY RUNS: RUNS runs, two to a start of the program
  local start=0 status summary started=$SECONDS done=0
  while [ "$done" -lt "$4" ]; do
    start=$((start + 1))
    local runs=$(( $4 - done < 2 ? $4 - done : 2 )) log="$out/$1-$start.log"
    status=0
    # "start /wait" hands on the program's exit code.
    (cd "$bin" && "$wine" start /wait /d "$(windows_path "$bin")" trelin_window_stress.exe \
      "$(windows_path "$2")" "$3" "$runs" "$start" "$(windows_path "$log")") \
      >>"$out/$1.out" 2>&1 || status=$?
    wine_idle
    summary=$(grep -a '^stress:' "$log" 2>/dev/null | tail -n 1 || true)
    if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
      printf 'FAILED %s, start %s: exit status %s; %s\n' "$1" "$start" "$status" \
        "${summary:-no summary: the program did not end by itself}"
      tail -n 3 "$log" 2>/dev/null || true
      failures=$((failures + 1))
    fi
    done=$((done + runs))
    starts=$((starts + 1))
  done
  echo "window-stress: $1: $done runs in $start starts, $((SECONDS - started)) s:" \
    "$(cat "$out/$1"-*.log | grep -ac ' done after') done," \
    "$(cat "$out/$1"-*.log | grep -ac ' stopped after') stopped," \
    "$(cat "$out/$1"-*.log | grep -ac ' closed after') closed"
}
stress example "$out/example" demo.scn "$example_runs"
stress large "$out/large" "$large_scenery" "$large_runs"
wine_stop
echo "window-stress: $starts starts, $failures failed"
[ "$failures" -eq 0 ]
