#!/usr/bin/env bash
# Builds the three packages with CPack: for Windows the portable zip and the per-user installer
# (from the cross build, preset windows-gui-cross, with the static Qt of build-qt-mingw.sh), for
# Linux the .deb (from build/default). With --check it also tries them: the .deb's files and
# dependencies, its trelin-cli unpacked into a scratch folder; the zip's trelin.exe under Wine;
# the installer installing, upgrading and uninstalling silently under Wine, the installed program
# starting on the user's program folder, which the uninstaller keeps. Exits non-zero on any
# failure.
#   bash scripts/package.sh [--check]
# The packages: build/windows-gui-cross/packages/ and build/default/packages/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
check=0
[ "${1:-}" = --check ] && check=1

packages=(nsis dpkg-dev wine wine64 xvfb x11-utils imagemagick)
bash scripts/install-packages.sh "${packages[@]}"

if [ -f build/default/CMakeCache.txt ]; then
  cmake --build build/default -- -j"$(nproc)" >/dev/null
else
  bash scripts/setup.sh default
fi
qt_prefix=$(bash scripts/build-qt-mingw.sh | tail -n 1)
cmake --preset windows-gui-cross -G Ninja -DTRELIN_QT_MINGW_PREFIX="$qt_prefix" >/dev/null
cmake --build --preset windows-gui-cross -- -j"$(nproc)" >/dev/null
for build in build/windows-gui-cross build/default; do
  rm -rf "$build/packages"
  (cd "$build" && cpack >/dev/null)
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
zip=$root/build/windows-gui-cross/packages/trelin-$version-windows-x64.zip
setup=$root/build/windows-gui-cross/packages/trelin-$version-windows-x64-setup.exe
deb=$(ls "$root"/build/default/packages/trelin_"$version"-*_amd64.deb)
ls -l "$zip" "$setup" "$deb"
[ "$check" -eq 1 ] || exit 0

passed=0
failed=0
expect() {  # DESCRIPTION COMMAND...: counts the check, says what failed
  if "${@:2}" >/dev/null 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1"
  fi
}
scratch=$root/build/package-check
rm -rf "$scratch"
mkdir -p "$scratch" "$root/build/default/shots"
template=$root/build/default/package/trelin.ini
set_simulator_folder() {  # INI FOLDER: the line under [Sciezka dostepu] after its comments
  FOLDER=$2 awk '
    after && /^\/\// { print; next }
    after { printf "%s\r\n", ENVIRON["FOLDER"]; after = 0; next }
    { print } /^\[Sciezka dostepu\]/ { after = 1 }' "$1" >"$1.new"
  mv "$1.new" "$1"
}

# The .deb: its files and dependencies, and its trelin-cli run from a scratch folder, where it
# makes the user's program folder from the installed template.
listing=$(dpkg-deb -c "$deb")
for f in usr/bin/trelin usr/bin/trelin-cli usr/share/applications/trelin.desktop \
         usr/share/icons/hicolor/256x256/apps/trelin.png usr/share/trelin/trelin.ini.template \
         usr/share/doc/trelin/README-pl.txt usr/share/doc/trelin/README-en.txt \
         usr/share/doc/trelin/podrecznik.txt usr/share/doc/trelin/copyright; do
  expect ".deb holds /$f" grep -q " \./$f$" <<<"$listing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  expect ".deb depends on $d" grep -q "\b$d\b" <<<"$depends"
done
dpkg-deb -x "$deb" "$scratch/deb"
home=$scratch/home
user_folder=$home/.local/share/trelin
status=0
env -u XDG_DATA_HOME HOME="$home" "$scratch/deb/usr/bin/trelin-cli" scenes || status=$?
expect ".deb: trelin-cli scenes refuses an empty simulator folder" test "$status" -eq 1
expect ".deb: the first start makes ~/.local/share/trelin/trelin.ini from the template" \
  cmp "$user_folder/trelin.ini" "$template"
set_simulator_folder "$user_folder/trelin.ini" "$root/examples/sim"
scenes=$(env -u XDG_DATA_HOME HOME="$home" "$scratch/deb/usr/bin/trelin-cli" scenes || true)
expect ".deb: trelin-cli scenes lists the example (got: $scenes)" grep -qx demo.scn <<<"$scenes"

# The Windows packages under Wine, in a prefix made anew, so that the installer meets a machine
# without Trelin.
source scripts/wine-env.sh
rm -rf "$scratch/wine-prefix"
wine_start "$scratch/wine-prefix"
wine_unix() { winepath -u "$("$wine" cmd /c "echo $1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_data=$(wine_unix '%LOCALAPPDATA%')
start_menu=$(wine_unix '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Trelin

# The zip: portable, so its trelin.exe works on the trelin.ini beside it and makes no folder.
cmake -E chdir "$scratch" cmake -E tar xf "$zip"
portable=$scratch/trelin-$version-windows-x64
ls "$portable" | LC_ALL=C sort >"$scratch/zip.list"
expect "the zip holds trelin.exe, trelin-cli.exe, trelin.ini, the READMEs, the manual, the licence" \
  diff <(printf '%s\n' LICENSE.txt README-en.txt README-pl.txt podrecznik.txt trelin-cli.exe \
         trelin.exe trelin.ini) "$scratch/zip.list"
expect "the zip's trelin.ini is the template" cmp "$portable/trelin.ini" "$template"
set_simulator_folder "$portable/trelin.ini" "$(windows_path "$root/examples/sim")"
expect "the zip's trelin.exe starts under Wine (build/default/shots/wine-zip.png)" \
  wine_screenshot "$portable" trelin.exe "$root/build/default/shots/wine-zip.png"
expect "the zip's trelin.exe uses its own folder" test ! -e "$local_data/Trelin"

# The installer: silent install, the program on the user's folder, an upgrade, an uninstall.
installed=$local_data/Programs/Trelin
"$wine" "$setup" /S
wine_idle
for f in trelin.exe trelin-cli.exe trelin.ini.template uninstall.exe README-pl.txt README-en.txt \
         podrecznik.txt LICENSE.txt; do
  expect "the installer puts $f in %LOCALAPPDATA%\\Programs\\Trelin" test -f "$installed/$f"
done
expect "the installed folder holds no trelin.ini" test ! -e "$installed/trelin.ini"
expect "the Start menu has Trelin" test -f "$start_menu/Trelin.lnk"
expect "the Start menu has the uninstaller" test -f "$start_menu/Odinstaluj Trelin.lnk"
expect "the installed program starts under Wine (build/default/shots/wine-installed.png)" \
  wine_screenshot "$installed" trelin.exe "$root/build/default/shots/wine-installed.png"
expect "its first start makes %LOCALAPPDATA%\\Trelin\\trelin.ini from the template" \
  cmp "$local_data/Trelin/trelin.ini" "$template"
set_simulator_folder "$local_data/Trelin/trelin.ini" "$(windows_path "$root/examples/sim")"
(cd "$installed" && "$wine" trelin-cli.exe --quiet wire demo.scn >/dev/null 2>&1) || true
expect "the installed trelin-cli.exe wires into the user's program folder" \
  test -s "$local_data/Trelin/dane.bin"
user_files=$scratch/user-files
mkdir -p "$user_files"
cp "$local_data"/Trelin/{trelin.ini,trelin.scm,dane.bin} "$user_files/"
"$wine" "$setup" /S
wine_idle
for f in trelin.ini trelin.scm dane.bin; do
  expect "an upgrade keeps the user's $f" cmp "$local_data/Trelin/$f" "$user_files/$f"
done
# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
"$wine" "$installed/uninstall.exe" /S
wine_idle
expect "the uninstaller removes the installed folder" test ! -e "$installed"
expect "the uninstaller removes the Start menu's folder" test ! -e "$start_menu"
expect "the uninstaller removes its registry entry" bash -c "! '$wine' reg query \
  'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trelin'"
for f in trelin.ini trelin.scm dane.bin; do
  expect "the uninstaller keeps the user's $f" cmp "$local_data/Trelin/$f" "$user_files/$f"
done
wine_stop

echo "package-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
