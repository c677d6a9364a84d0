#!/usr/bin/env bash
# The real viewer under Xvfb: a directory show that advances on a mouse click, chosen in the
# preferences dialog with the keys. Two quick clicks move two pictures on: Qt delivers the
# second as a double click, and it counts as the press it is.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Show"
mkdir -p "$pictures"
# Colours found nowhere else on the screen (the statistics are lime).
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/1 first.bmp"
/usr/bin/convert -size 300x200 xc:'#0000ff' "BMP3:$pictures/2 second.bmp"
/usr/bin/convert -size 300x200 xc:'#ff00ff' "BMP3:$pictures/3 third.bmp"
startup_settings "$pictures"

shot="$SANDBOX/shot.png"
showing() { import -window root "$shot" && [ "$(count_color "$shot" "$1")" -eq 60000 ]; }

start_viewer "$1"
xdotool key ctrl+s
wait_for "the preferences dialog" 20 window_of "Slide Show Preferences"
focus_window "$(window_of "Slide Show Preferences")"
# "When I &Click With The Mouse", then "&OK".
xdotool key alt+c alt+o
wait_for "the player" 20 window_of "Lumipane Slide Show"
player=$(window_of "Lumipane Slide Show")
wait_for "the first picture" 20 showing '#FF0000'

focus_window "$player"
xdotool mousemove --sync --window "$player" 640 700
xdotool click --repeat 2 --delay 60 1
wait_for "the third picture after two quick clicks" 20 showing '#FF00FF'
xdotool key Escape
wait_for "the end of the show" 20 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Lumipane Slide Show\$')\" ]"

quit_viewer
echo "1 passed, 0 failed"
