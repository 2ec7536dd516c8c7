#!/usr/bin/env bash
# Makes the checked outputs of tests/data again with trelin-cli, from the inputs the tests give
# the program (docs/dev/regenerating.md):
#   tests/data/example/                   trelin.scm, dane.bin: the example scenery by the
#                                         nearest-pole rule, without sag variation
#   tests/data/other-modes/nearest/       trelin.scm, dane.bin: the line with tracks beside it,
#   tests/data/other-modes/along/         by the nearest-pole and the along-axis rules, seed 7
#   tests/data/editing/prune-example/     expected.scm: its trelin.scm pruned against copy.scm
# Run it after a change meant to change them, then read `git diff tests/data` before committing.
#   bash scripts/regenerate-outputs.sh [--check]
#   --check   writes nothing; names every output that differs; exit status 1 when one does
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
check=0
[ "${1:-}" = --check ] && check=1

if [ -f build/default/CMakeCache.txt ]; then
  cmake --build build/default --target trelin-cli >/dev/null
else
  bash scripts/setup.sh default
fi
cli=$root/build/default/bin/trelin-cli
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# The example configuration as the tests take it: without the track-guided section, with the
# simulator folder $1 and, when $2 is given, that sag variation; with $3 "lines" without the
# traction wires' section too (the outputs of the rules' LINE declarations alone).
configuration() {
  awk -v sim="$1" -v variation="${2:-}" -v lines="${3:-}" '
    /^\[/ { skip = ($0 == "[Dobor sasiadow wedlug torow]") ||
                  (lines != "" && $0 == "[Siec trakcyjna]") }
    skip { next }
    after { after = 0; if (variation != "") { print variation; next } }
    $0 == "[Maksymalny procent zmiany ugiecia]" { after = 1 }
    { sub(/@TRELIN_EXAMPLE_SIM@/, sim); print }' examples/trelin.ini.in
}

# Puts the new file $1 in the place of the checked output $2, or with --check compares them.
take() {
  if cmp -s "$1" "$2"; then
    echo "same:    $2"
  elif [ "$check" -eq 1 ]; then
    echo "differs: $2"
    status=1
  else
    cp "$1" "$2"
    echo "written: $2"
  fi
}

# Wires scenery $2 with seed $3 in the program folder $1 (its trelin.ini written already) and
# takes its trelin.scm and dane.bin as the outputs of tests/data/$4.
wire() {
  "$cli" --folder "$1" --seed "$3" --quiet wire "$2" >/dev/null
  take "$1/trelin.scm" "tests/data/$4/trelin.scm"
  take "$1/dane.bin" "tests/data/$4/dane.bin"
}

mkdir "$scratch/example"
configuration "$root/examples/sim" 0 >"$scratch/example/trelin.ini"
wire "$scratch/example" demo.scn 5 example

lines=$root/tests/data/other-modes
for mode in nearest along; do
  mkdir "$scratch/$mode"
  configuration "$lines/sim" "" lines >"$scratch/$mode/trelin.ini"
  [ "$mode" = along ] && printf '[Dobor sasiadow wzdluz toru]\n10\n' >>"$scratch/$mode/trelin.ini"
  wire "$scratch/$mode" tory.scn 7 "other-modes/$mode"
done

prune=tests/data/editing/prune-example
mkdir "$scratch/prune"
cp "$prune/trelin.scm" "$prune/copy.scm" "$scratch/prune/"
printf '[Kopiowanie pliku]\n%s\n' "$scratch/prune/copy.scm" >"$scratch/prune/trelin.ini"
"$cli" --folder "$scratch/prune" --quiet prune
take "$scratch/prune/trelin.scm" "$prune/expected.scm"

exit "$status"
