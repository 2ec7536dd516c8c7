#!/usr/bin/env bash
# Sets the machine up, builds, and wires the bundled example scenery with trelin-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
bin=build/default/bin
"$bin/trelin-cli" --seed 1 wire demo.scn
echo "Wrote $bin/trelin.scm ($(wc -l < "$bin/trelin.scm") lines) and $bin/dane.bin."
