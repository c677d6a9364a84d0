#!/usr/bin/env bash
# The real viewer under Xvfb, browsed with the keys and the pointer: a change of kind tab by
# Alt and its letter, by the mouse wheel and by the arrow keys lists that kind; a file reached
# with the keys is shown; the focus survives a resize while tiles exist; Open Directory on the
# folder shown leaves Del disabled; the show editor's list follows the keys.
# LUMIPANE_E2E_SHOTS=DIR keeps screenshots.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Bilder"
mkdir -p "$pictures"
cp "$(dirname "$0")/../data/green-20x10.gif" "$pictures/a.gif"
/usr/bin/convert -size 200x150 xc:'#0000ff' "BMP3:$pictures/blue.bmp"
/usr/bin/convert -size 200x150 xc:'#ff0000' "BMP3:$pictures/red.bmp"
startup_settings "$pictures" DefaultTab=GIFs

shot="$SANDBOX/shot.png"
keep_shot() {
  if [ -n "${LUMIPANE_E2E_SHOTS:-}" ]; then
    mkdir -p "$LUMIPANE_E2E_SHOTS"
    cp "$shot" "$LUMIPANE_E2E_SHOTS/$1.png"
  fi
}
# showing COLOR PIXELS: the picture of that colour is on screen, whole.
showing() { import -window root "$shot" && [ "$(count_color "$shot" "$1")" -eq "$2" ]; }
blue() { showing '#0000FF' 30000; }
red() { showing '#FF0000' 30000; }
# Where the side bar's controls stand in the main window as it opens (696 x 480).
tab_bar=(105 271)
second_file=(30 302)

start_viewer "$1"

# Alt and the tab's letter: the BMPs are listed, and Next shows the first of them.
xdotool key alt+b ctrl+n
wait_for "the first BMP after Alt+B" 20 blue
# The tab change gave the file list the focus: Down chooses the next file and shows it.
xdotool key Down
wait_for "the file chosen with Down" 20 red
keep_shot chosen-with-down

# The mouse wheel over the tabs: the next tab, "All", empties the picture view and lists the
# files anew, so Previous with nothing selected shows the last of them.
xdotool mousemove --sync --window "$MAIN" "${tab_bar[@]}" click 5
wait_for "the picture view emptied by the wheel" 20 showing '#FF0000' 0
xdotool key ctrl+b
wait_for "the last file of All after the wheel" 20 red
# The arrow keys on the tabs: back to the BMPs.
xdotool key shift+Tab Left ctrl+n
wait_for "the first BMP after the Left arrow" 20 blue

# A resize while tiles exist keeps the focus where it was: in the file list.
xdotool key ctrl+t
# The file list takes no clicks while the build runs, which can be long on a slow machine: the
# click is repeated until one lands after it (a second click on the same file changes nothing).
click_second_file() {
  xdotool mousemove --window "$MAIN" "${second_file[@]}" click 1
  sleep 0.5
  red
}
wait_for "the file clicked after the thumbnail build" 30 click_second_file
xdotool windowsize "$MAIN" 820 560
resized() { xdotool getwindowgeometry "$MAIN" | grep -q "Geometry: 820x560"; }
wait_for "the resize" 20 resized
xdotool key Up
wait_for "the file chosen with Up after the resize" 20 blue
keep_shot after-resize

# Open Directory on the folder shown drops the selection and disables Del: Del does nothing,
# and Previous with nothing selected shows the last file.
xdotool key ctrl+o
wait_for "the open-directory dialog" 20 window_of "Open Directory...."
focus_window "$(window_of "Open Directory....")"
xdotool type --delay 20 "$pictures"
xdotool key Return
wait_for "the open-directory dialog to close" 20 not_shown "Open Directory...."
focus_window "$MAIN"
xdotool key Delete ctrl+b
wait_for "the last file after Del and Previous" 20 red
not_shown "Error" || fail "Del acted with nothing selected"
[ -f "$pictures/blue.bmp" ] && [ -f "$pictures/red.bmp" ] || fail "a picture was deleted"

# The show editor: an entry reached with Down is chosen as by a click, so its folder, which is
# gone, is reported.
printf '111P1\n%s\n%s\n' "$pictures/blue.bmp" "$SANDBOX/gone/x.bmp" > "$SANDBOX/show.ssf"
xdotool key ctrl+e
wait_for "the show editor" 20 window_of "Show File Editor"
editor=$(window_of "Show File Editor")
focus_window "$editor"
xdotool key alt+l
wait_for "the load dialog" 20 window_of "Select a Slide Show File"
focus_window "$(window_of "Select a Slide Show File")"
xdotool type --delay 20 "$SANDBOX/show.ssf"
xdotool key Return
wait_for "the load dialog to close" 20 not_shown "Select a Slide Show File"
# The editor takes clicks again once the loaded entries are drawn in its show list.
show_list_drawn() {
  local x y
  read -r x y < <(xdotool getwindowgeometry "$editor" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  import -window root "$shot" &&
    [ "$(/usr/bin/convert "$shot" -crop "180x30+$((x + 10))+$((y + 80))" -threshold 50% -negate \
      -format '%[fx:round(mean*w*h)]' info:)" -gt 0 ]
}
wait_for "the loaded show in the list" 20 show_list_drawn
focus_window "$editor"
xdotool mousemove --window "$editor" 38 86 click 1
not_shown "Error" || fail "the first entry's folder was reported"
xdotool key Down
wait_for "the error about the gone folder" 20 window_of "Error"
import -window root "$shot"
keep_shot editor-error
focus_window "$(window_of "Error")"
xdotool key Return
wait_for "the error box to close" 20 not_shown "Error"
focus_window "$editor"
xdotool key Escape
wait_for "the show editor to close" 20 not_shown "Show File Editor"

quit_viewer
echo "1 passed, 0 failed"
