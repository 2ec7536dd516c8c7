#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the optimised build, then the core and CLI
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz harness
# briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)"
bash scripts/setup.sh asan
ctest --preset asan -j"$(nproc)"
# Every libFuzzer harness briefly, from its seeds, with the sanitizers (the fuzz preset).
bash scripts/fuzz.sh 20
