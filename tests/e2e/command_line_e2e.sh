#!/usr/bin/env bash
# The real viewer started from a terminal in its pictures' folder with names relative to it, one
# of them not UTF-8 (Latin-1), and never activated (the pointer is elsewhere, no window manager):
# it enters its remembered folder, and still plays the named pictures as soon as its main window
# is shown.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/pictures"
elsewhere="$SANDBOX/elsewhere"
mkdir -p "$pictures" "$elsewhere"
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/red.bmp"
/usr/bin/convert -size 300x200 xc:'#0000ff' "BMP3:$pictures/blue picture.bmp"
latin1=$'caf\xe9.bmp'
/usr/bin/convert -size 300x200 xc:'#ffff00' "BMP3:$pictures/$latin1"
/usr/bin/convert -size 300x200 xc:'#00ff00' "BMP3:$elsewhere/red.bmp"
startup_settings "$elsewhere"

xdotool mousemove 1279 1023
binary=$(realpath "$1")
cd "$pictures"
start_program "$binary" red.bmp "blue picture.bmp" "$latin1"
wait_for "the player" 20 window_of "Lumipane Slide Show"

shot="$SANDBOX/shot.png"
showing() { import -window root "$shot" && [ "$(count_color "$shot" "$1")" -eq 60000 ]; }
wait_for "the red picture of the pictures' folder" 20 showing '#FF0000'
xdotool key space
wait_for "the blue picture" 20 showing '#0000FF'
xdotool key space
wait_for "the picture of a Latin-1 name" 20 showing '#FFFF00'
xdotool key space
wait_for "the end of the show" 20 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Lumipane Slide Show\$')\" ]"
window_of "Lumipane - v3.2" >/dev/null || fail "the main window is gone"
echo "1 passed, 0 failed"
