#!/usr/bin/env bash
# The Windows window under Wine, wired again and again as a user would: 50 runs of the example
# scenery and 10 of a generated scenery of 100,000 poles through the real main window
# (trelin_window_stress.exe), each started with "start" as a shortcut starts a program, with
# the stop button and the closing of the window mixed in at random moments. A crash, a run that
# hangs or a dane.bin that is not the scenery's whole result fails it.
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
stress() {  # NAME FOLDER SCENERY RUNS SEED
  local status=0 started=$SECONDS
  # "start /wait" hands on the program's exit code.
  (cd "$bin" && "$wine" start /wait /d "$(windows_path "$bin")" trelin_window_stress.exe \
    "$(windows_path "$2")" "$3" "$4" "$5" "$(windows_path "$out/$1.log")") \
    >"$out/$1.out" 2>&1 || status=$?
  wine_idle
  local summary
  summary=$(grep -a '^stress:' "$out/$1.log" 2>/dev/null | tail -n 1 || true)
  if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
    printf 'FAILED %s: exit status %s after %s s; %s\n' "$1" "$status" "$((SECONDS - started))" \
      "${summary:-no summary: the program did not end by itself}"
    tail -n 3 "$out/$1.log" 2>/dev/null || true
    failures=$((failures + 1))
  else
    echo "passed $1 in $((SECONDS - started)) s: ${summary#stress: }"
  fi
}
stress example "$out/example" demo.scn "$example_runs" 1
stress large "$out/large" "$large_scenery" "$large_runs" 2
wine_stop
[ "$failures" -eq 0 ]
