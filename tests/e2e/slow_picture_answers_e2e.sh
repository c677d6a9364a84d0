#!/usr/bin/env bash
# The real viewer under Xvfb and openbox answers while a large photograph is decoded for the
# picture view: F1 pressed right after Next opens its box before the picture is shown, and the
# picture follows once the box is closed.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start_window_manager
pictures="$SANDBOX/Langsam Ö"
mkdir -p "$pictures"
# Noise is slow to decode: 48 megapixels take a second or more.
/usr/bin/convert -size 8000x6000 xc:gray +noise Random -quality 90 "$pictures/a rauschen.jpg"
startup_settings "$pictures" DefaultTab=JPGs

start_viewer "$1"
shot="$SANDBOX/shot.png"
read -r x y _ < <(window_rect "$MAIN")
# view_colors: how many colours a patch of the view holds, away from where the box opens.
view_colors() {
  import -window root "$shot" &&
    /usr/bin/convert "$shot" -crop "150x120+$((x + 508))+$((y + 287))" +repage -format %k info:
}
picture_shown() { [ "$(view_colors)" -gt 100 ]; }

xdotool key ctrl+n F1
wait_for "the help box during the decode" 20 window_of Information
[ "$(view_colors)" -eq 1 ] || fail "the picture was shown before the help box opened"
focus_window "$(window_of Information)"
xdotool key Return
wait_for "the picture after the box closed" 60 picture_shown
quit_viewer
echo "1 passed, 0 failed"
