#!/usr/bin/env bash
# Builds the static Qt for 64-bit Windows (MinGW-w64) that the window's cross build links with,
# from Debian's source of the same Qt as the host's qt6-base-dev, whose tools (moc, rcc, uic) it
# uses. The result goes to a cache outside the repository, in a folder named by a hash of its
# Qt version, compiler and configure line, and is reused while they stay the same; a fresh
# machine builds it once. Checkouts of other versions of this script on the same machine keep
# their own folders instead of rebuilding over each other's; a folder unused for two weeks goes.
# Only the installed Qt stays in the cache (about 90 MB): the source and the build folder are
# removed once it is installed.
#   bash scripts/build-qt-mingw.sh [--fetch | --print-prefix]
#   --fetch         only install the packages and fetch the source (so that a build started in
#                   the background afterwards needs no apt)
#   --print-prefix  only print the folder the Qt is (or would be) installed in
# TRELIN_CACHE    the cache folder (default: ${XDG_CACHE_HOME:-~/.cache}/trelin)
# TRELIN_QT_JOBS  parallel jobs of the Qt build (default: every core this process may use)
# Prints the Qt prefix as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
print_only=0
fetch_only=0
[ "${1:-}" = --print-prefix ] && print_only=1
[ "${1:-}" = --fetch ] && fetch_only=1

qt_version=6.4.2
cache=${TRELIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trelin}

if [ "$print_only" -eq 0 ]; then
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools dpkg-dev
            xz-utils perl)
  bash scripts/install-packages.sh "${packages[@]}"
fi

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
case $host_version in
  "$qt_version"+*) ;;
  *) echo "build-qt-mingw: the host's Qt is '$host_version', not $qt_version" >&2; exit 1 ;;
esac

# Only what the windows use: Core, Gui, Widgets, Test and the Windows platform plugin, without
# the parts of them that no window of the program has (each one left out is compile time saved
# on every fresh machine). Debian's source lacks the tablet code; without Direct2D 1.1 the plugin
# links, without Direct2D it does not. No dynamic loading (QLibrary): everything the program
# needs is linked in, and a static Qt would otherwise look for plugins under its prefix, a path
# that any user may create on a Windows machine. The prefix the program sees is a fixed name, not
# the cache folder, so that the executables hold no path of the machine that built them.
configure_args=(
  -xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime
  -prefix /trelin-qt
  -nomake examples -nomake tests -opengl no -no-dbus -no-icu -no-openssl -no-zstd -qt-zlib
  -qt-pcre -qt-libpng -no-libjpeg -no-freetype -qt-harfbuzz -qt-doubleconversion
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-xml
  -no-feature-concurrent -no-feature-tabletevent -no-feature-androiddeployqt
  -no-feature-vulkan -no-feature-direct2d1_1 -no-feature-library
  -no-feature-graphicsview -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget
  -no-feature-wizard -no-feature-fontdialog -no-feature-colordialog -no-feature-undocommand
  -no-feature-pdf -no-feature-movie -no-feature-systemtrayicon -no-feature-sessionmanager
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-gif -no-feature-ico
)
# The source, verified by apt against the archive's signed index, fetched through a private apt
# configuration so that the system's apt files stay as they are. Its deb-src lines name the
# archives from which the host's qt6-base-dev came.
fetch_source() {
  apt_dir=$work/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  signed_by() {  # URI: the Signed-By of the system's deb822 stanza for URI, if any
    awk -v uri="$1" '
      /^[ \t]*$/ { if (hit && key != "") { print key; exit } hit = 0; key = ""; next }
      tolower($1) == "uris:" { for (i = 2; i <= NF; i++) if ($i == uri) hit = 1 }
      tolower($1) == "signed-by:" { key = $2 }
      END { if (hit && key != "") print key }' /etc/apt/sources.list.d/*.sources 2>/dev/null |
      head -n 1
  }
  : >"$apt_dir/sources.list"
  apt-cache policy qt6-base-dev |
    awk -v v="$host_version" '$1 == "***" { on = ($2 == v); next }
                              NF == 2 && $2 ~ /^-?[0-9]+$/ { on = ($1 == v); next }
                              on && $2 ~ /^https?:/ { print $2, $3 }' |
    sort -u | while read -r uri suite_component; do
      key=$(signed_by "$uri")
      echo "deb-src ${key:+[signed-by=$key] }$uri ${suite_component%%/*} ${suite_component#*/}"
    done >"$apt_dir/sources.list"
  if [ ! -s "$apt_dir/sources.list" ]; then
    echo "build-qt-mingw: apt names no archive for qt6-base-dev $host_version" >&2
    exit 1
  fi
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
            -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
            -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root"
            -o "Debug::NoLocking=1")
  apt-get "${apt_opts[@]}" update -qq
  (cd "$work" && apt-get "${apt_opts[@]}" source -qq "qt6-base=$host_version" >/dev/null)
}

compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n 1 || true)
[ -n "$compiler" ] || { echo "build-qt-mingw: no x86_64-w64-mingw32-g++-posix" >&2; exit 1; }
# No path of the cache in what the compiler writes.
map="-ffile-prefix-map=$cache/="
cmake_args=(-G Ninja -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map")
stamp="qt $host_version | $compiler | ${configure_args[*]} | ${cmake_args[*]}"
key=$(printf '%s' "$stamp" | sha256sum | cut -c 1-12)
prefix=$cache/qt-$qt_version-mingw-static-$key
if [ "$print_only" -eq 1 ]; then
  echo "$prefix"
  exit 0
fi
# One build at a time: a second start waits for the first and then takes its result.
mkdir -p "$cache"
exec 9>"$cache/qt-$qt_version-mingw.lock"
flock 9
if [ -f "$prefix/trelin-qt.stamp" ] && [ "$(cat "$prefix/trelin-qt.stamp")" = "$stamp" ]; then
  touch "$prefix/trelin-qt.stamp"
  echo "build-qt-mingw: reusing $prefix"
  echo "$prefix"
  exit 0
fi
started=$SECONDS

work=$cache/qt-$qt_version-source
mkdir -p "$work"
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
if [ -z "$src" ] || [ ! -x "$src/configure" ]; then
  echo "build-qt-mingw: fetching the source of qt6-base $host_version"
  fetch_source
  src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
fi
[ -x "$src/configure" ] || { echo "build-qt-mingw: no Qt source in $work" >&2; exit 1; }
[ "$fetch_only" -eq 1 ] && exit 0
fetched=$SECONDS

# The toolchain file travels with the installed Qt, which records its path. Qt installs into the
# cache (-extprefix) though the program sees /trelin-qt: Qt's CMake files find their folder by
# their own place.
build=$cache/qt-$qt_version-mingw-build-$key
rm -rf "$build" "$prefix"
mkdir -p "$build" "$prefix"
cp cmake/mingw-w64.cmake "$prefix/mingw-w64.cmake"
cd "$build"
cpu_seconds() {  # FILE: the CPU time of this shell's finished children, as `times` wrote it
  tail -n 1 "$1" | awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m");
    t += p[1] * 60 + p[2] } printf "%d\n", t }'
}
"$src/configure" -extprefix "$prefix" "${configure_args[@]}" -- "${cmake_args[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$build/configure.log" 2>&1 ||
  { tail -n 40 "$build/configure.log"; exit 1; }
configured=$SECONDS
times >"$build/times.before"
jobs=${TRELIN_QT_JOBS:-$(nproc)}
cmake --build . --parallel "$jobs" >"$build/build.log" 2>&1 ||
  { grep -m 20 -B 5 -A 20 'FAILED\|error:' "$build/build.log" || tail -n 60 "$build/build.log"; exit 1; }
built=$SECONDS
times >"$build/times.after"
cpu=$(($(cpu_seconds "$build/times.after") - $(cpu_seconds "$build/times.before")))
cmake --install . >/dev/null
echo "$stamp" >"$prefix/trelin-qt.stamp"
cd "$root"
rm -rf "$build" "$work"
# Other configurations' Qt not used for two weeks (a reuse touches the stamp).
find "$cache" -mindepth 2 -maxdepth 2 -path "$cache/qt-$qt_version-mingw-static*/trelin-qt.stamp" \
  -mtime +14 -printf '%h\n' | while read -r unused; do rm -rf "$unused"; done
wall=$((built - configured))
echo "build-qt-mingw: source $((fetched - started)) s, configure $((configured - fetched)) s," \
  "build $wall s on $jobs jobs ($cpu CPU s, $(awk -v c="$cpu" -v w="$wall" \
  'BEGIN { printf "%.1f", (w > 0 ? c / w : 0) }') cores busy), install $((SECONDS - built)) s;" \
  "cache $(du -sh "$cache" | cut -f1)"
echo "$prefix"
