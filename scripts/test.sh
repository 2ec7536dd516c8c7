#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the optimised build, then the core and CLI
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build under Wine
# (in CI), each fuzz harness briefly, and the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)"
bash scripts/setup.sh asan
ctest --preset asan -j"$(nproc)"
# The Windows build, cross-built and checked under Wine (installs MinGW-w64 and Wine when
# missing). Developers run it by hand; CI runs it on every submission.
if [ "${CI:-}" = true ]; then
  bash scripts/windows-check.sh
fi
# Every libFuzzer harness briefly, from its seeds, with the sanitizers (the fuzz preset).
bash scripts/fuzz.sh 20
bash scripts/check-format.sh
