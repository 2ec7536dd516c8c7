#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test: the optimised build and the check that its
# checked outputs are what scripts/regenerate-outputs.sh makes, then the core and CLI tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, the window tests under ThreadSanitizer,
# each fuzz harness briefly, in CI (on 4 cores or more) the Windows build under Wine and the
# packages, and the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows build and the packages need the static Qt (about 3,000 CPU seconds) and a second
# build of everything: on a machine of fewer than 4 cores they would take CI past an hour, so
# there CI leaves them to `scripts/windows-check.sh` and `scripts/package.sh --check` by hand.
windows=false
if [ "${CI:-}" = true ] && [ "$(nproc)" -ge 4 ]; then windows=true; fi
if [ "${CI:-}" = true ]; then
  # A new compiler warning fails CI: every build below makes warnings errors.
  export TRELIN_WERROR=ON
fi
if [ "$windows" = true ]; then
  # The static Qt for the Windows build (about 25 minutes on 2 cores, once per machine) builds
  # beside the rest at a lower priority, using what the tests leave of the cores; its packages
  # and source come first, so that it needs no apt while the others install theirs.
  bash scripts/build-qt-mingw.sh --fetch
  mkdir -p build
  nice -n 10 bash scripts/build-qt-mingw.sh >build/qt-mingw.log 2>&1 &
  qt_build=$!
fi
bash scripts/setup.sh default
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)"
# The checked outputs of tests/data are what the documented script makes of their inputs.
bash scripts/regenerate-outputs.sh --check >build/regenerate-check.log ||
  { cat build/regenerate-check.log; exit 1; }
bash scripts/setup.sh asan
ctest --preset asan -j"$(nproc)"
# The window tests again under ThreadSanitizer: no race in the program's own code (what Qt does
# inside its uninstrumented libraries is left out by tests/tsan.supp).
cmake --preset tsan -G Ninja >/dev/null
cmake --build --preset tsan --target ui_tests -- -j"$(nproc)"
ctest --preset tsan -R '^ui_' -j"$(nproc)"
# Every libFuzzer harness briefly, from its seeds, with the sanitizers (the fuzz preset).
bash scripts/fuzz.sh 20
# The Windows build, cross-built and checked under Wine, and the three packages, built and tried
# (installs MinGW-w64, Wine and NSIS when missing). Developers run them by hand; CI runs them on
# every submission where it has the cores.
if [ "$windows" = true ]; then
  wait "$qt_build" || { tail -n 40 build/qt-mingw.log; exit 1; }
  tail -n 2 build/qt-mingw.log
  bash scripts/windows-check.sh
  bash scripts/package.sh --check
fi
[ "${CI:-}" != true ] || [ "$windows" = true ] ||
  echo "test.sh: $(nproc) cores: the Windows build and the packages left to windows-check.sh and package.sh --check"
bash scripts/check-format.sh
