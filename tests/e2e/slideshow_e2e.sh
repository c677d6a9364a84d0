#!/usr/bin/env bash
# The real viewer under Xvfb, started with two picture paths: the player covers the screen with
# the first, a key shows the second, the next key ends the show, and the show file is gone.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
export TMPDIR="$SANDBOX/tmp"
mkdir -p "$TMPDIR"
pictures="$SANDBOX/Bilder mit Leerzeichen"
mkdir -p "$pictures"
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/erstes bild.bmp"
/usr/bin/convert -size 300x200 xc:'#0000ff' "BMP3:$pictures/zweites.bmp"
startup_settings "$pictures"

start_viewer "$1" "$pictures/erstes bild.bmp" "$pictures/zweites.bmp"
wait_for "the player" 20 window_of "Lumipane Slide Show"
player=$(window_of "Lumipane Slide Show")
geometry=$(xdotool getwindowgeometry "$player")
grep -q "Position: 0,0" <<<"$geometry" || fail "player not at the top left: $geometry"
grep -q "Geometry: 1280x1024" <<<"$geometry" || fail "player does not cover the screen: $geometry"

shot="$SANDBOX/shot.png"
# The picture centred on a black screen, the main window hidden under the player.
showing() {
  import -window root "$shot" &&
    [ "$(count_color "$shot" "$1")" -eq 60000 ] &&
    [ "$(color_at "$shot" 640 512)" = "$1" ] &&
    [ "$(color_at "$shot" 300 300)" = "#000000" ]
}
wait_for "the first picture full screen" 20 showing '#FF0000'
find "$SANDBOX" -name DraggedFiles.ssf | grep -q . && fail "DraggedFiles.ssf left behind"

focus_window "$player"
xdotool key space
wait_for "the second picture" 20 showing '#0000FF'
xdotool key space
wait_for "the end of the show" 20 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Lumipane Slide Show\$')\" ]"
kill -0 "$APP_PID" || fail "the program ended with the show"
[ -z "$(find "$SANDBOX" -name DraggedFiles.ssf)" ] || fail "DraggedFiles.ssf left behind"
echo "1 passed, 0 failed"
