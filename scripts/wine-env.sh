# Wine in a virtual X server, for the checks of the Windows build (sourced by
# scripts/windows-check.sh and scripts/package.sh).
#   wine_start PREFIX   starts Xvfb and makes or reuses the Wine prefix PREFIX
#   wine_qt DIR EXE     runs DIR/EXE, a Qt program, with the Qt variables set inside Wine
#   wine_shell DIR EXE ARGS...   starts DIR/EXE as the shell does, waits, gives its exit code
#   wine_screenshot DIR EXE OUT.png   starts DIR/EXE, saves the screen once it shows a window
#   wine_idle           waits until every program of the prefix has ended
#   wine_stop           ends the prefix's programs and the X server
# Ends everything it started when the calling script exits.

wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all
# No Mono or Gecko, which Wine would offer to download.
export WINEDLLOVERRIDES="mscoree=;mshtml="
xvfb_pid=""

wine_start() {
  export WINEPREFIX
  WINEPREFIX=$(realpath -m "$1")
  local n
  for n in $(seq 117 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap wine_stop EXIT
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  # The prefix is made only once the X server runs, or Wine's windows never show later; a
  # prefix whose making broke off is made again.
  if [ ! -f "$WINEPREFIX/.trelin-made" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver" -w
    # ClearType, as Windows has it by default: Wine's grey smoothing drops thin stems of small
    # letters ("I" at 11 pixels).
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /d 2 /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f \
      >/dev/null 2>&1
    # Every program in one virtual desktop as large as the screen: there Wine draws the windows'
    # frames and title bars as Windows does, which no window manager does here.
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f \
      >/dev/null 2>&1
    "$wineserver" -w
    touch "$WINEPREFIX/.trelin-made"
  fi
}

# The Qt variables go in through Wine's cmd: Wine hands none of the host's on.
# QT_FORCE_STDERR_LOGGING: Qt Test's results on stderr instead of the debug log.
wine_qt() {
  (cd "$1" && "$wine" cmd /c "set QT_FORCE_STDERR_LOGGING=1&& $2")
}

# Starts DIR/EXE ARGS... as the shell starts a program (as its shortcut does): through "start",
# with no console of the caller's; waits for it and gives its exit code.
wine_shell() {
  local dir=$1
  shift
  (cd "$dir" && "$wine" start /wait /d "$(windows_path "$dir")" "$@")
}

# The picture of the desktop is taken once it shows more than the empty desktop and has stayed
# the same for half a second; then the program is ended. Non-zero when that did not happen in
# 30 s (the program did not start, or ended at once).
wine_screenshot() {
  wine_idle
  (cd "$1" && exec "$wine" "$2") >/dev/null 2>&1 &
  local pid=$! i previous="" current status=1
  for i in $(seq 1 60); do
    sleep 0.5
    import -window root "$3" 2>/dev/null || continue
    current=$(identify -format '%# %k' "$3")
    if [ "$current" = "$previous" ] && [ "${current#* }" -gt 16 ]; then
      status=0
      break
    fi
    previous=$current
  done
  "$wineserver" -k 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wine_idle
  return $status
}

wine_idle() {
  "$wineserver" -w 2>/dev/null || true
  # The single-instance lock of a program that Wine ended names a process number that Wine
  # gives out again, to the next start, which then takes it for a running instance.
  rm -f "$WINEPREFIX"/drive_c/users/*/Temp/trelin-*.lock
}

wine_stop() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# Wine's drive Z: is the root of the host's file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
