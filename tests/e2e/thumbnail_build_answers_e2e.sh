#!/usr/bin/env bash
# The real viewer under Xvfb and openbox answers during a slow thumbnail build: another folder
# chosen with Ctrl+O ends the build and builds that folder's view, with no tile of the old folder
# left; and F12 during a build ends the program.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start_window_manager
slow="$SANDBOX/slow"
other="$SANDBOX/other"
first='#FA0501' # the slow folder's first tile, a GIF; found nowhere else on screen
second='#04F903' # the other folder's one picture
mkdir -p "$slow" "$other"
/usr/bin/convert -size 64x48 "xc:$first" "$slow/a.gif"
/usr/bin/convert -size 64x48 "xc:$second" "BMP3:$other/b.bmp"
# Many large photographs of noise (slow to decode at any size), one file under many names.
/usr/bin/convert -size 4000x3000 xc:gray +noise Random -quality 95 "$SANDBOX/noise.jpg"
for i in $(seq -w 1 300); do ln -s "$SANDBOX/noise.jpg" "$slow/p$i.jpg"; done
startup_settings "$slow"

start_viewer "$1"
shot="$SANDBOX/shot.png"
build_slow_folder() {
  xdotool key ctrl+t
  wait_for "the first tile" 30 tiles_drawn "$shot" "$first"
}
build_slow_folder

# The open-directory dialog opens over the build, and the folder chosen there takes the view.
xdotool key ctrl+o
wait_for "the open-directory dialog" 20 window_of "Open Directory...."
focus_window "$(window_of "Open Directory....")"
xdotool type --delay 20 "$other"
xdotool key Return
only_other_tile() {
  tiles_drawn "$shot" "$second" && [ "$(count_color "$shot" "$first")" -eq 0 ]
}
wait_for "only the other folder's tile" 60 only_other_tile

# Back in the slow folder, the window closes during its build and the program ends.
xdotool key ctrl+o
wait_for "the open-directory dialog" 20 window_of "Open Directory...."
focus_window "$(window_of "Open Directory....")"
xdotool type --delay 20 "$slow"
xdotool key Return
wait_for "the open-directory dialog to close" 20 not_shown "Open Directory...."
focus_window "$MAIN"
build_slow_folder
xdotool key F12
wait_for "the program to end" 20 bash -c "! kill -0 $APP_PID"
echo "1 passed, 0 failed"
