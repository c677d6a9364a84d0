#!/usr/bin/env bash
# The real viewer under a window manager (openbox): a message raised as a show starts, or while
# it runs, opens on top of the full-screen player, and Enter closes it. A box belongs to the
# window the user acted in: the player's to the player, the main window's, brought forward
# under the player, to the main window, drawn above the player all the same.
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

start_program "$1" "$pictures/missing.bmp" "$pictures/red.bmp" "$pictures/gone.bmp"
wait_for "the player" 20 window_of "Lumipane Slide Show"
player=$(window_of "Lumipane Slide Show")
main=$(window_of "Lumipane - v3.2")
shot="$SANDBOX/shot.png"
# box_on_top TITLE: the box drawn over the black player, which still covers the rest of the
# screen (the corner away from the main window and from the middle).
box_on_top() {
  local box x y w h
  box=$(window_of "$1") || return 1
  read -r x y w h < <(window_rect "$box")
  import -window root "$shot" &&
    [ "$(black_share "$shot" "$x" "$y" "$w" "$h")" -lt 10 ] &&
    [ "$(black_share "$shot" 900 650 300 300)" -eq 100 ]
}
# owned_by TITLE WINDOW: the box of that title belongs to that window.
owned_by() {
  local owner
  owner=$(xprop -id "$(window_of "$1")" WM_TRANSIENT_FOR | awk '{print $NF}')
  [ "$((owner))" = "$2" ] || fail "the box \"$1\" belongs to window $((owner)), not to $2"
}
no_box() { [ -z "$(xdotool search --onlyvisible --name '^Error$')" ]; }
no_player() { [ -z "$(xdotool search --onlyvisible --name '^Lumipane Slide Show$')" ]; }
active_is() { [ "$(xdotool getactivewindow)" = "$1" ]; }

# The first picture of the command line is missing; no window was active yet.
wait_for "the error box on top of the player" 20 box_on_top Error
owned_by Error "$player"

# Enter answers the box; the show goes on to the red picture.
xdotool key Return
wait_for "the error box to close" 20 no_box
red_shown() { import -window root "$shot" && [ "$(count_color "$shot" '#FF0000')" -eq 60000 ]; }
wait_for "the player to get the keyboard back" 20 active_is "$player"
xdotool key space
wait_for "the red picture" 20 red_shown

# F1 in the main window, brought forward under the player.
xdotool windowactivate --sync "$main"
wait_for "the main window to be active" 20 active_is "$main"
xdotool key F1
wait_for "the help box on top of the player" 20 box_on_top Information
owned_by Information "$main"
xdotool key Return
wait_for "the help box to close" 20 not_shown Information

# Space in the player: its next picture is gone.
xdotool windowactivate --sync "$player"
wait_for "the player to be active" 20 active_is "$player"
xdotool key space
wait_for "the player's error box on top of it" 20 box_on_top Error
owned_by Error "$player"
xdotool key Return
wait_for "the error box to close" 20 no_box
wait_for "the player to get the keyboard back" 20 active_is "$player"
xdotool key Escape
wait_for "the end of the show" 20 no_player

# A show of the current directory, which holds no pictures.
xdotool windowactivate --sync "$main"
xdotool key ctrl+s
wait_for "the preferences dialog" 20 window_of "Slide Show Preferences"
xdotool key Return
wait_for "\"No Pictures\" on top of the player" 20 box_on_top Error
xdotool key Return
wait_for "the error box to close" 20 no_box
wait_for "the player to close" 20 no_player
echo "1 passed, 0 failed"
