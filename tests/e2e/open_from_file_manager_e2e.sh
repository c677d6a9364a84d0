#!/usr/bin/env bash
# The Debian package unpacked into a scratch root that the desktop's databases are built from,
# and files opened as a file manager opens them (gio open): a JPEG shows in the main window, in
# its folder, and a slide-show file plays.
# Usage: open_from_file_manager_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
build=$(cd "$1" && pwd)

make_sandbox
cpack --config "$build/CPackConfig.cmake" -B "$SANDBOX/out" >"$SANDBOX/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$SANDBOX/cpack.log")"
root="$SANDBOX/root"
dpkg-deb -x "$SANDBOX"/out/lumipane_*.deb "$root"
share="$root/usr/share"
# A desktop finds the entry's program on the PATH.
export PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$share:/usr/share"
update-desktop-database "$share/applications"
update-mime-database "$share/mime"
for type in image/jpeg image/wmf image/emf application/x-lumipane-slideshow; do
  handlers=$(gio mime "$type")
  grep -q '^	*lumipane.desktop$' <<<"$handlers" || fail "$type does not open with the viewer: $handlers"
done
# The user's choice, as a file manager's "Open With" makes it; other viewers may be installed.
gio mime image/jpeg lumipane.desktop >/dev/null

folder="$SANDBOX/Ferien in Köln"
mkdir -p "$folder"
/usr/bin/convert -size 300x200 xc:'#ff00ff' "$folder/Blick über den Rhein.jpg"
/usr/bin/convert -size 40x30 xc:'#00ff00' "BMP3:$folder/other.bmp"
start_display
start_window_manager
gio open "$folder/Blick über den Rhein.jpg"
wait_for "the main window" 30 window_of "Lumipane - v3.2"
# The viewers of this package, by the program file they run: gio started them.
ours() {
  local pid
  for pid in $(pgrep -x Lumipane); do
    [ "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/Lumipane" ] && echo "$pid"
  done
  true
}
APP_PID=$(ours)

shot="$SANDBOX/shot.png"
read -r x y w h <<<"$(window_rect "$(window_of "Lumipane - v3.2")")"
# The picture at its size inside the main window (JPEG keeps a flat colour within a few steps).
magenta() {
  import -window root "$shot" || return 1
  [ "$(/usr/bin/convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 8% -fill black \
    +opaque '#ff00ff' -fill white -opaque '#ff00ff' -format '%[fx:round(mean*w*h)]' info:)" \
    -ge 58000 ]
}
wait_for "the picture in the main window" 20 magenta
not_shown "Lumipane Slide Show" || fail "the picture plays as a show"
[ -n "${LUMIPANE_E2E_SHOT:-}" ] && cp "$shot" "$LUMIPANE_E2E_SHOT"

printf '111P1\n%s\n' "$folder/other.bmp" > "$folder/Reise.ssf"
gio open "$folder/Reise.ssf"
wait_for "the slide show" 20 window_of "Lumipane Slide Show"
APP_PID=$(ours)
xdotool key Escape
wait_for "the end of the show" 20 not_shown "Lumipane Slide Show"
kill $APP_PID
echo "1 passed, 0 failed"
