#!/usr/bin/env bash
# The Windows build, checked under Wine: cross-builds the core, trelin-cli.exe and the core tests
# with MinGW-w64 (preset windows-cross), runs the tests, then wires a copy of the example scenery
# with trelin-cli.exe and with the native trelin-cli and compares the files they write byte for
# byte, and again after an unlink and a link of the first span. Exits non-zero on any difference.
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

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest libcli11-dev wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
phase "install"

# Every file is opened in binary mode: a text-mode stream on Windows writes LF as CR LF and ends
# reading at a Ctrl-Z byte.
if grep -rnE 'fopen\([^;]*"[rwa]\+?t?"' src; then
  echo "FAILED: a file opened in text mode (above); the program reads and writes bytes"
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

cmake --preset windows-cross -G Ninja >/dev/null
cmake --build --preset windows-cross -- -j"$(nproc)"
bin=$root/build/windows-cross/bin
phase "cross build"

# A prefix of its own, so that the check neither uses nor changes the user's ~/.wine; no Mono or
# Gecko, which Wine would offer to download.
export WINEPREFIX=$root/build/windows-cross/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" wineboot --init >/dev/null 2>&1 || true
phase "Wine prefix"

"$wine" "$bin/trelin_core_tests.exe" | tee "$root/build/windows-cross/core-tests.log"
tests_passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$root/build/windows-cross/core-tests.log")
tests_skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?,.*/\1/p' "$root/build/windows-cross/core-tests.log")
phase "core tests under Wine"

# Wine's drive Z: is the root of the host's file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

check=$root/build/windows-cross/check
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

failures=0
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
# Wait for this prefix's wineserver to leave, so that nothing of the check outlives it.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -w 2>/dev/null || true

echo "windows-check: $((SECONDS - started)) s in all"
if [ "$failures" -eq 0 ]; then
  echo "windows-check: the Windows build wrote the same bytes as the native build"
fi
# The core tests and the comparisons together.
echo "windows-check: $((${tests_passed:-0} + compared)) passed, $failures failed, ${tests_skipped:-0} skipped"
[ "$failures" -eq 0 ]
