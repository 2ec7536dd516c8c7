#!/usr/bin/env bash
# Builds the three packages with CPack: for Windows the portable zip and the per-user installer
# (from the cross build, preset windows-gui-cross, with the static Qt of build-qt-mingw.sh), for
# Linux the .deb (from build/default). Every file in them has the time of the last commit
# (SOURCE_DATE_EPOCH), so that packaging one commit twice gives the same bytes. With --check it
# also tries them: lintian on the .deb; a second packaging from the same builds with every input
# touched, which must give the same bytes; no path of this machine in the programs; the .deb's
# files and dependencies, its trelin-cli unpacked into a scratch folder; the zip's trelin.exe
# under Wine; the installer installing, upgrading and uninstalling silently under Wine, the
# installed program starting on the user's program folder, which the uninstaller keeps, and the
# example that every package ships wired where the first start put it. Exits non-zero on any
# failure.
#   bash scripts/package.sh [--check]
# The packages: build/windows-gui-cross/packages/ and build/default/packages/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
check=0
[ "${1:-}" = --check ] && check=1

packages=(nsis dpkg-dev zip lintian wine wine64 xvfb x11-utils imagemagick)
bash scripts/install-packages.sh "${packages[@]}"

if [ -f build/default/CMakeCache.txt ]; then
  cmake --build build/default -- -j"$(nproc)" >/dev/null
else
  bash scripts/setup.sh default
fi
qt_prefix=$(bash scripts/build-qt-mingw.sh | tail -n 1)
cmake --preset windows-gui-cross -G Ninja -DTRELIN_QT_MINGW_PREFIX="$qt_prefix" >/dev/null
cmake --build --preset windows-gui-cross -- -j"$(nproc)" >/dev/null
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
make_packages() {  # the modes of what CPack writes itself follow the umask
  local build
  for build in build/windows-gui-cross build/default; do
    rm -rf "$build/packages"
    (cd "$build" && umask 022 && cpack >/dev/null)
  done
}
make_packages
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

# lintian, as Debian checks its own packages: no error, no warning.
lintian_status=0
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
expect ".deb: lintian reports no error and no warning (build/package-check/lintian.log)" \
  test "$lintian_status" -eq 0
[ "$lintian_status" -eq 0 ] || cat "$scratch/lintian.log"

# The same commit packaged again from the same builds, with every input touched and at another
# time, gives the same bytes; the programs hold no path of this machine.
first=$scratch/first-packaging
mkdir -p "$first"
cp "$zip" "$setup" "$deb" "$first/"
sleep 1
find build/default/bin build/default/package build/windows-gui-cross/bin \
  build/windows-gui-cross/package -type f -exec touch {} +
make_packages
for package in "$zip" "$setup" "$deb"; do
  expect "packaging twice gives the same bytes: $(basename "$package")" \
    cmp "$first/$(basename "$package")" "$package"
done
dpkg-deb -x "$deb" "$scratch/deb"
cmake -E chdir "$scratch" cmake -E tar xf "$zip"
portable=$scratch/trelin-$version-windows-x64
for program in "$scratch"/deb/usr/bin/* "$portable"/*.exe; do
  for path in "$root" "$(dirname "$qt_prefix")"; do
    expect "$(basename "$program") holds no path of this machine ($path)" \
      bash -c '! grep -qaF "$1" "$2"' _ "$path" "$program"
  done
done
# The programs of the .deb built again from this tree in another folder: the same bytes. The
# build folder keeps its place under the source (the generated files name their sources by a
# relative path).
elsewhere=$scratch/elsewhere/trelin
mkdir -p "$elsewhere"
{ git ls-files -z; git ls-files -z --others --exclude-standard; } |
  xargs -0 cp --parents --target-directory="$elsewhere" 2>/dev/null || true
same_build=()
for setting in CMAKE_BUILD_TYPE TRELIN_HARDEN; do
  same_build+=("-D$setting=$(sed -n "s/^$setting:[A-Z]*=//p" build/default/CMakeCache.txt)")
done
if cmake -S "$elsewhere" -B "$elsewhere/build/default" -G Ninja "${same_build[@]}" \
     -DTRELIN_BUILD_TESTS=OFF -DTRELIN_BUILD_BENCH=OFF >"$scratch/elsewhere.log" 2>&1 &&
   cmake --build "$elsewhere/build/default" --target trelin trelin-cli -- -j"$(nproc)" \
     >>"$scratch/elsewhere.log" 2>&1; then
  for program in trelin trelin-cli; do
    strip -o "$scratch/$program.elsewhere" "$elsewhere/build/default/bin/$program"
    expect "$program built in another folder is the same bytes as the .deb's" \
      cmp "$scratch/$program.elsewhere" "$scratch/deb/usr/bin/$program"
  done
else
  expect "the programs build in another folder (build/package-check/elsewhere.log)" false
fi
rm -rf "$elsewhere"

# The .deb: its files and dependencies, and its trelin-cli run from a scratch folder, where it
# makes the user's program folder from the installed template and the example.
listing=$(dpkg-deb -c "$deb")
for f in usr/bin/trelin usr/bin/trelin-cli usr/share/applications/trelin.desktop \
         usr/share/icons/hicolor/256x256/apps/trelin.png usr/share/trelin/trelin.ini.template \
         usr/share/trelin/przyklad/scenery/demo.scn usr/share/doc/trelin/README-pl.txt \
         usr/share/doc/trelin/README-en.txt usr/share/doc/trelin/podrecznik.txt \
         usr/share/doc/trelin/copyright usr/share/doc/trelin/changelog.gz \
         usr/share/doc/trelin/changelog.Debian.gz \
         usr/share/man/man1/trelin.1.gz usr/share/man/man1/trelin-cli.1.gz \
         usr/share/man/pl/man1/trelin.1.gz usr/share/man/pl/man1/trelin-cli.1.gz; do
  expect ".deb holds /$f" grep -q " \./$f$" <<<"$listing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  expect ".deb depends on $d" grep -q "\b$d\b" <<<"$depends"
done
home=$scratch/home
user_folder=$home/.local/share/trelin
deb_cli() { env -u XDG_DATA_HOME HOME="$home" "$scratch/deb/usr/bin/trelin-cli" "$@"; }
status=0
deb_cli scenes || status=$?
expect ".deb: trelin-cli scenes refuses an empty simulator folder" test "$status" -eq 1
expect ".deb: the first start makes ~/.local/share/trelin/trelin.ini from the template" \
  cmp "$user_folder/trelin.ini" "$template"
expect ".deb: the first start copies the example to ~/.local/share/trelin/przyklad" \
  diff -r "$root/examples/sim" "$user_folder/przyklad"
set_simulator_folder "$user_folder/trelin.ini" "$user_folder/przyklad"
scenes=$(deb_cli scenes || true)
expect ".deb: trelin-cli scenes lists the example (got: $scenes)" grep -qx demo.scn <<<"$scenes"
expect ".deb: trelin-cli wires the example" deb_cli --quiet wire demo.scn
expect ".deb: the wiring wrote dane.bin" test -s "$user_folder/dane.bin"

# The Windows packages under Wine, in a prefix made anew, so that the installer meets a machine
# without Trelin.
source scripts/wine-env.sh
rm -rf "$scratch/wine-prefix"
wine_start "$scratch/wine-prefix"
wine_unix() { winepath -u "$("$wine" cmd /c "echo $1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_data=$(wine_unix '%LOCALAPPDATA%')
start_menu=$(wine_unix '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Trelin

# The zip: portable, so its trelin.exe works on the trelin.ini beside it and makes no folder.
(cd "$portable" && LC_ALL=C ls) >"$scratch/zip.list"
expect "the zip holds the programs, trelin.ini, the example and the documents" \
  diff <(printf '%s\n' LICENSE.txt README-en.txt README-pl.txt podrecznik.txt przyklad \
         trelin-cli.exe trelin.exe trelin.ini) "$scratch/zip.list"
expect "the zip's trelin.ini is the template" cmp "$portable/trelin.ini" "$template"
expect "the zip's przyklad is the example" diff -r "$root/examples/sim" "$portable/przyklad"
expect "the zip's manual has CR LF line ends" \
  cmp "$portable/podrecznik.txt" <(sed 's/$/\r/' "$root/docs/podrecznik.txt")
set_simulator_folder "$portable/trelin.ini" "$(windows_path "$portable/przyklad")"
expect "the zip's trelin.exe starts under Wine (build/default/shots/wine-zip.png)" \
  wine_screenshot "$portable" trelin.exe "$root/build/default/shots/wine-zip.png"
expect "the zip's trelin.exe uses its own folder" test ! -e "$local_data/Trelin"

# The installer's first page, with its own picture (build/default/shots/wine-setup.png).
expect "the installer starts under Wine (build/default/shots/wine-setup.png)" \
  wine_screenshot "$(dirname "$setup")" "$(basename "$setup")" "$root/build/default/shots/wine-setup.png"

# The installer: silent install, the program on the user's folder, an upgrade, an uninstall.
installed=$local_data/Programs/Trelin
"$wine" "$setup" /S
wine_idle
for f in trelin.exe trelin-cli.exe trelin.ini.template uninstall.exe README-pl.txt README-en.txt \
         podrecznik.txt LICENSE.txt przyklad/scenery/demo.scn; do
  expect "the installer puts $f in %LOCALAPPDATA%\\Programs\\Trelin" test -f "$installed/$f"
done
expect "the installed folder holds no trelin.ini" test ! -e "$installed/trelin.ini"
expect "the Start menu has Trelin" test -f "$start_menu/Trelin.lnk"
expect "the Start menu has the uninstaller" test -f "$start_menu/Odinstaluj Trelin.lnk"
expect "the installed program starts under Wine (build/default/shots/wine-installed.png)" \
  wine_screenshot "$installed" trelin.exe "$root/build/default/shots/wine-installed.png"
expect "its first start makes %LOCALAPPDATA%\\Trelin\\trelin.ini from the template" \
  cmp "$local_data/Trelin/trelin.ini" "$template"
expect "its first start copies the example to %LOCALAPPDATA%\\Trelin\\przyklad" \
  diff -r "$root/examples/sim" "$local_data/Trelin/przyklad"
size=$("$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trelin' \
  /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '$1 == "EstimatedSize" { print $3 }')
installed_kib=$(du -sk --apparent-size "$installed" | cut -f1)
expect "the uninstall entry's EstimatedSize is the installed size (${size:-none} for $installed_kib KiB)" \
  test $((size)) -gt $((installed_kib / 2)) -a $((size)) -lt $((installed_kib * 2))
set_simulator_folder "$local_data/Trelin/trelin.ini" "$(windows_path "$local_data/Trelin/przyklad")"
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
