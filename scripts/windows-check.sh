#!/usr/bin/env bash
# The Windows build, checked under Wine: builds the static Qt for MinGW-w64 once
# (scripts/build-qt-mingw.sh, cached outside the repository), cross-builds the window, trelin-cli
# and the tests (preset windows-gui-cross), runs the core tests and the window tests under Wine
# in a virtual X server, takes a screenshot of the main window (build/default/shots/wine-main.png),
# then wires a copy of the example scenery with trelin-cli.exe and with the native trelin-cli and
# compares the files they write byte for byte, and again after an unlink and a link of the first
# span, and compares the bytes that trelin-cli.exe prints of a scenery named with a Polish
# letter. Exits non-zero on any failure or difference.
#   bash scripts/windows-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS
phase_start=$SECONDS
phase() {  # prints how long the previous phase took
  echo "windows-check: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest libcli11-dev qt6-translations-l10n
          wine wine64 xvfb x11-utils imagemagick)
bash scripts/install-packages.sh "${packages[@]}"
phase "install"

# Every file is opened in binary mode: a text-mode stream on Windows writes LF as CR LF and ends
# reading at a Ctrl-Z byte.
if grep -rnE 'fopen\([^;]*"[rwa]\+?t?"' src; then
  echo "FAILED: a file opened in text mode (above); the program reads and writes bytes"
  exit 1
fi

# No thread_local object: MinGW-w64 can free one's storage before its destructor runs as its
# thread ends, and the destructor then frees memory that another thread uses (the window
# crashed a moment later). Per-thread scratch memory is base/thread_scratch.h's.
if grep -rnE '^\s*(static\s+)?thread_local\b' src; then
  echo "FAILED: a thread_local object (above); use ThreadScratch (base/thread_scratch.h)"
  exit 1
fi

# The native trelin-cli gives the expected files.
if [ -f build/default/CMakeCache.txt ]; then
  cmake --build build/default --target trelin-cli -- -j"$(nproc)" >/dev/null
else
  bash scripts/setup.sh default
fi
native_cli=$root/build/default/bin/trelin-cli
phase "native build"

# The static Qt: built once, then reused from its cache (a build that runs already, started by
# scripts/test.sh, is waited for).
qt_prefix=$(bash scripts/build-qt-mingw.sh | tail -n 1)
phase "Qt for Windows"

cmake --preset windows-gui-cross -G Ninja -DTRELIN_QT_MINGW_PREFIX="$qt_prefix" \
  -DTRELIN_WERROR="${TRELIN_WERROR:-OFF}" >/dev/null
cmake --build --preset windows-gui-cross -- -j"$(nproc)"
build=$root/build/windows-gui-cross
bin=$build/bin
phase "cross build"

# A prefix of its own, so that the check neither uses nor changes the user's ~/.wine.
source scripts/wine-env.sh
wine_start "$build/wine-prefix"
phase "Wine prefix"

"$wine" "$bin/trelin_core_tests.exe" | tee "$build/core-tests.log"
tests_passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$build/core-tests.log")
tests_skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?,.*/\1/p' "$build/core-tests.log")
phase "core tests under Wine"

# The window tests on Windows' own platform plugin, two at a time (most of their time is
# waiting), each started as the shell starts a program: without a console, so that Qt Test
# writes its results into build/windows-gui-cross/ui-logs.
failures=0
rm -rf "$build/ui-logs"
mkdir -p "$build/ui-logs"
run_ui_test() {  # NAME
  local status=0
  wine_shell "$bin" "$1.exe" -o "$(windows_path "$build/ui-logs/$1.log"),txt" \
    >"$build/ui-logs/$1.out" 2>&1 || status=$?
  echo "$status" >"$build/ui-logs/$1.status"
}
export -f run_ui_test wine_shell windows_path
export wine bin build
for source in tests/ui/*_test.cpp; do basename "$source" .cpp; done |
  sed 's/^/ui_/' | xargs -P 2 -I{} bash -c 'run_ui_test {}'
for status in "$build"/ui-logs/*.status; do
  name=$(basename "$status" .status)
  totals=$(grep -a '^Totals:' "$build/ui-logs/$name.log" | tail -n 1 | tr -d '\r')
  read -r ui_passed ui_failed ui_skipped < <(echo "$totals" |
    sed -E 's/Totals: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped.*/\1 \2 \3/')
  if [ "$(cat "$status")" -ne 0 ] || [ -z "$totals" ] || [ "${ui_failed:-1}" -ne 0 ]; then
    echo "FAILED $name under Wine (exit status $(cat "$status")):"
    grep -a -E '^(FAIL!|   |QFATAL|Totals)' "$build/ui-logs/$name.log" | head -n 30 || true
    failures=$((failures + 1))
  else
    echo "passed $name: $totals"
  fi
  tests_passed=$((${tests_passed:-0} + ${ui_passed:-0}))
  tests_skipped=$((${tests_skipped:-0} + ${ui_skipped:-0}))
done
wine_idle
phase "window tests under Wine"

# The window wired 60 times over, stops and closes mixed in, started as the shell starts it.
if bash scripts/window-stress.sh "$build" 50 10 | tee "$build/stress.log"; then
  tests_passed=$((${tests_passed:-0} + 1))
else
  failures=$((failures + 1))
fi
phase "window stress under Wine"

check=$build/check
rm -rf "$check"
mkdir -p "$check/native" "$check/windows"
cp -R examples/sim "$check/sim"
write_ini() {  # FOLDER SIMULATOR_FOLDER: trelin.ini with CR LF line ends, as the users have it
  local sim=${2//\\/\\\\}
  sed -e 's/\r$//' -e "s|@TRELIN_EXAMPLE_SIM@|${sim//|/\\|}|" -e 's/$/\r/' \
    examples/trelin.ini.in >"$1/trelin.ini"
}
write_ini "$check/native" "$check/sim"
write_ini "$check/windows" "$(windows_path "$check/sim")"

compared=0
native=$check/native    # the program folders of the two builds
windows=$check/windows
run_both() {  # ARGS...: runs both trelin-cli builds and compares their output files and stdout
  local name="$*${label:+ ($label)}" status_native=0 status_windows=0
  "$native_cli" --folder "$native" --seed 7 --quiet "$@" >"$check/native.out" \
    2>"$check/native.err" || status_native=$?
  "$wine" "$bin/trelin-cli.exe" --folder "$(windows_path "$windows")" --seed 7 --quiet "$@" \
    >"$check/windows.out" 2>"$check/windows.err" || status_windows=$?
  if [ "$status_native" -ne 0 ] || [ "$status_windows" -ne 0 ]; then
    echo "FAILED $name: exit status native $status_native, windows $status_windows"
    cat "$check/native.err" "$check/windows.err"
    failures=$((failures + 1))
    return
  fi
  local f same=1
  for f in trelin.scm dane.bin; do
    if ! cmp "$native/$f" "$windows/$f"; then
      same=0
    fi
  done
  # stdout is a text stream, which ends its lines with CR LF on Windows.
  if ! tr -d '\r' <"$check/windows.out" | cmp -s - "$check/native.out"; then
    echo "stdout differs:"
    diff <(tr -d '\r' <"$check/windows.out") "$check/native.out" || true
    same=0
  fi
  if [ "$same" -eq 1 ]; then
    compared=$((compared + 1))
    echo "same   $name: trelin.scm $(wc -c <"$native/trelin.scm") bytes," \
      "dane.bin $(wc -c <"$native/dane.bin") bytes"
  else
    echo "FAILED $name: the Windows build wrote other bytes"
    failures=$((failures + 1))
  fi
}

# The example's main scenery, or else the first one that the window's list would offer.
scenery=demo.scn
if [ ! -f "$check/sim/scenery/$scenery" ]; then
  scenery=$("$native_cli" --folder "$check/native" scenes | head -n 1)
fi
run_both wire "$scenery"
run_both scenes
# The first span's two poles, from its comment line "// A-B B-A".
pair=$(grep -a -m1 -E '^// [0-9]+-[0-9]+ ' "$check/native/trelin.scm" | sed -E 's|^// ([0-9]+)-([0-9]+).*|\1 \2|' || true)
if [ -n "$pair" ]; then
  # shellcheck disable=SC2086
  run_both unlink $pair
  # shellcheck disable=SC2086
  run_both link $pair
else
  echo "note: $scenery gave no span, so unlink and link are not compared"
fi

# A large synthetic scenery, where a difference of the two runtimes' floating-point functions
# would show in some coordinate, when the native build has the generator.
gen=$root/build/default/bin/gen_scenery
gen_args=(--poles 20000 --files 200 --out "$check/large")
if [ -x "$gen" ] && "$gen" --help 2>/dev/null | grep -q -- --misturned; then
  gen_args+=(--realistic --misturned 0.05)  # curves, stations, portals, badly turned poles
fi
if [ -x "$gen" ] && "$gen" "${gen_args[@]}" >"$check/large.out"; then
  native=$check/large
  windows=$check/large-windows
  mkdir -p "$windows"
  # The same trelin.ini with its simulator folder (the line after the title) as a Windows path.
  SIM="$(windows_path "$check/large/sim")" awk \
    'after { print ENVIRON["SIM"] "\r"; after = 0; next } { print } /Sciezka dostepu/ { after = 1 }' \
    "$native/trelin.ini" >"$windows/trelin.ini"
  large_scenery=$(sed -n 's/^scenery: //p' "$check/large.out")
  run_both wire "$large_scenery"
  # Again with the along-track neighbour rule, whose angles take other functions.
  for folder in "$native" "$windows"; do
    printf '[Dobor sasiadow wzdluz toru]\r\n5\r\n' >>"$folder/trelin.ini"
  done
  label="along-track rule" run_both wire "$large_scenery"
else
  echo "note: no synthetic scenery from build/default/bin/gen_scenery, so none is compared"
fi
phase "trelin-cli comparison"

# trelin-cli.exe prints in the console's encoding, UTF-8 (the console is switched to it for the
# run), also what Windows hands it in its code page: a scenery's name; the name as printed is
# taken back. Before, `scenes` printed Krak\363w.scn and install mixed both in one line.
bytes=$check/bytes
mkdir -p "$bytes"
cp "$check/sim/scenery/$scenery" "$check/sim/scenery/Kraków.scn"
write_ini "$bytes" "$(windows_path "$check/sim")"
cli_bytes() {  # ARGS...: stdout and stderr of trelin-cli.exe, in a Polish Windows' code page
  LC_ALL=pl_PL.UTF-8 "$wine" "$bin/trelin-cli.exe" --folder "$(windows_path "$bytes")" --quiet \
    "$@" 2>&1 | tr -d '\r'
}
expect_bytes() {  # NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    compared=$((compared + 1))
    echo "same   $1"
  else
    echo "FAILED $1: expected, then printed:"
    printf '%s\n' "$2" "$3" | od -c | head -n 20
    failures=$((failures + 1))
  fi
}
expect_bytes "scenes: the name in UTF-8" "$(printf 'Krak\303\263w.scn')" \
  "$(cli_bytes scenes | grep '^Krak' || true)"
cli_bytes wire "$(printf 'Krak\303\263w.scn')" >"$check/bytes.out" || true
expect_bytes "wire: the name as printed" "$(printf 's\305\202upy: ')" "$(head -c 8 "$check/bytes.out")"
expect_bytes "install: one encoding in one line" \
  "$(printf 'Wstawiono trelin.scm do katalogu scenerii i do\305\202\304\205czono go do scenerii Krak\303\263w.scn.')" \
  "$(cli_bytes install "$(printf 'Krak\303\263w.scn')" || true)"
rm -f "$check/sim/scenery/Kraków.scn" "$check/sim/scenery/trelin.scm"
phase "trelin-cli console bytes"
# The main window under Wine on the example, in a Wine desktop so that it has its title bar.
shot_folder=$build/shot
rm -rf "$shot_folder"
mkdir -p "$shot_folder" "$root/build/default/shots"
cp "$bin/trelin.exe" "$shot_folder/"
write_ini "$shot_folder" "$(windows_path "$root/examples/sim")"
if wine_screenshot "$shot_folder" trelin.exe "$root/build/default/shots/wine-main.png"; then
  echo "windows-check: the main window under Wine is in build/default/shots/wine-main.png"
else
  echo "FAILED: the main window did not show under Wine"
  failures=$((failures + 1))
fi
phase "screenshot under Wine"

# Wait for this prefix's programs to end, so that nothing of the check outlives it.
wine_idle

echo "windows-check: $((SECONDS - started)) s in all"
if [ "$failures" -eq 0 ]; then
  echo "windows-check: the Windows build wrote the same bytes as the native build"
fi
# The core tests, the window tests and the comparisons together.
echo "windows-check: $((${tests_passed:-0} + compared)) passed, $failures failed, ${tests_skipped:-0} skipped"
[ "$failures" -eq 0 ]
