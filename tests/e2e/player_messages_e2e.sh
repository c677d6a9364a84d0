#!/usr/bin/env bash
# The real viewer under a window manager (openbox): a message raised as a show starts, or while
# it runs, opens on top of the full-screen player, and Enter closes it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start_window_manager
pictures="$SANDBOX/pictures"
empty="$SANDBOX/empty"
mkdir -p "$pictures" "$empty"
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/red.bmp"
startup_settings "$empty"

start_program "$1" "$pictures/missing.bmp" "$pictures/red.bmp"
wait_for "the player" 20 window_of "Lumipane Slide Show"
shot="$SANDBOX/shot.png"
# An error box drawn over the black player, which still covers the rest of the screen.
box_on_top() {
  local box x y w h
  box=$(window_of "Error") || return 1
  read -r x y w h < <(window_rect "$box")
  import -window root "$shot" &&
    [ "$(black_share "$shot" "$x" "$y" "$w" "$h")" -lt 10 ] &&
    [ "$(black_share "$shot" 300 100 600 200)" -eq 100 ]
}
no_box() { [ -z "$(xdotool search --onlyvisible --name '^Error$')" ]; }
no_player() { [ -z "$(xdotool search --onlyvisible --name '^Lumipane Slide Show$')" ]; }

# The first picture of the command line is missing.
wait_for "the error box on top of the player" 20 box_on_top

# Enter answers the box; the show goes on to the red picture.
xdotool key Return
wait_for "the error box to close" 20 no_box
red_shown() { import -window root "$shot" && [ "$(count_color "$shot" '#FF0000')" -eq 60000 ]; }
player=$(window_of "Lumipane Slide Show")
wait_for "the player to get the keyboard back" 20 bash -c "[ \"\$(xdotool getactivewindow)\" = $player ]"
xdotool key space
wait_for "the red picture" 20 red_shown
xdotool key Escape
wait_for "the end of the show" 20 no_player

# A show of the current directory, which holds no pictures.
main=$(window_of "Lumipane - v3.2")
xdotool windowactivate --sync "$main"
xdotool key ctrl+s
wait_for "the preferences dialog" 20 window_of "Slide Show Preferences"
xdotool key Return
wait_for "\"No Pictures\" on top of the player" 20 box_on_top
xdotool key Return
wait_for "the error box to close" 20 no_box
wait_for "the player to close" 20 no_player
echo "1 passed, 0 failed"
