#!/usr/bin/env bash
# Installs what this machine lacks (Debian 12 packages), then configures and builds a preset.
#   bash scripts/setup.sh [PRESET]      PRESET: default (the default) or asan
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

# librsvg2-bin: the plan's SVG test renders a large plan with rsvg-convert.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          qt6-base-dev qt6-translations-l10n xvfb xauth imagemagick clang libclang-rt-14-dev
          clang-format locales librsvg2-bin)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# A locale with a decimal comma, so that the tests prove numbers are read and written without it.
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
  $sudo localedef -i pl_PL -f UTF-8 pl_PL.UTF-8 ||
    echo "pl_PL.UTF-8 could not be made: the locale test will be skipped"
fi

# TRELIN_WERROR=ON (scripts/test.sh sets it in CI) makes every compiler warning an error.
cmake --preset "$preset" -G Ninja -DTRELIN_WERROR="${TRELIN_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset" -- -j"$(nproc)"
