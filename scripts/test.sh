#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the optimised build, then the core and CLI
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)"
bash scripts/setup.sh asan
ctest --preset asan -j"$(nproc)"
