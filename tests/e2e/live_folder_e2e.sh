#!/usr/bin/env bash
# The real viewer under Xvfb and openbox follows its folder: pictures copied in and removed by the
# shell join and leave the file list and the "Files: N" count with no key pressed, the picture
# chosen stays chosen, and when the picture shown is deleted, by the shell or by Del, the next
# one of the list is shown, else the one before.
# LUMIPANE_E2E_SHOTS=DIR keeps screenshots.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start_window_manager
pictures="$SANDBOX/Bilder"
mkdir -p "$pictures"
/usr/bin/convert -size 200x150 xc:'#0000ff' "BMP3:$pictures/a.bmp"
/usr/bin/convert -size 200x150 xc:'#ff0000' "BMP3:$pictures/c.bmp"
/usr/bin/convert -size 200x150 xc:'#ffff00' "BMP3:$pictures/d.bmp"
/usr/bin/convert -size 200x150 xc:'#30c060' "BMP3:$SANDBOX/green.bmp"
startup_settings "$pictures" DefaultTab=BMPs
printf '[Files]\nDelConf=0\n' >> "$SETTINGS"

shot="$SANDBOX/shot.png"
keep_shot() {
  if [ -n "${LUMIPANE_E2E_SHOTS:-}" ]; then
    mkdir -p "$LUMIPANE_E2E_SHOTS"
    cp "$shot" "$LUMIPANE_E2E_SHOTS/$1.png"
  fi
}
# showing COLOR: the picture of that colour is on screen, whole. The colours are found nowhere
# else on screen: not on a line from black to the lists' lime text.
showing() { import -window root "$shot" && [ "$(count_color "$shot" "$1")" -eq 30000 ]; }
# count_panel FILE: the "Files: N" panel of the status bar, cut out of a screenshot (the third
# panel, between 160 and 310 pixels in, on the bottom line of the window; the clock's panels stay
# out).
count_panel() {
  local x y w h
  read -r x y w h < <(window_rect "$MAIN")
  import -window root "$shot" &&
    /usr/bin/convert "$shot" -crop "110x14+$((x + 185))+$((y + h - 20))" +repage "$1"
}
# count_is REFERENCE / count_is_not REFERENCE: the panel reads as in that earlier cut-out, or
# it was cut out and reads otherwise.
panel_matches() {
  count_panel "$SANDBOX/panel.png" || return 2
  /usr/bin/compare -metric AE "$SANDBOX/panel.png" "$1" null: >/dev/null 2>&1
}
count_is() { panel_matches "$1"; }
count_is_not() {
  local status=0
  panel_matches "$1" || status=$?
  [ "$status" -eq 1 ]
}

start_viewer "$1"
xdotool key ctrl+n
wait_for "the first picture after Ctrl+N" 20 showing '#0000FF'
count_panel "$SANDBOX/three.png"
keep_shot start
[ -z "${LUMIPANE_E2E_SHOTS:-}" ] || cp "$SANDBOX/three.png" "$LUMIPANE_E2E_SHOTS/count-panel.png"

# A picture copied in by the shell joins the list after the chosen one, which stays chosen:
# Next shows the new one. The count goes up.
cp "$SANDBOX/green.bmp" "$pictures/b.bmp"
wait_for "the count to change" 20 count_is_not "$SANDBOX/three.png"
xdotool key ctrl+n
wait_for "the picture copied in, next to the chosen one" 20 showing '#30C060'
keep_shot copied-in

# The picture shown, removed by the shell: the next one is shown, and the count is back.
rm "$pictures/b.bmp"
wait_for "the picture after the removed one" 20 showing '#FF0000'
wait_for "the count back at three" 20 count_is "$SANDBOX/three.png"
keep_shot removed-outside

# Del in the viewer: the next one.
focus_window "$MAIN"
xdotool key Delete
wait_for "the picture after the deleted one" 20 showing '#FFFF00'
[ ! -e "$pictures/c.bmp" ] || fail "Del left c.bmp"
not_shown "Error" || fail "Del was refused"

# The last picture, removed by the shell: the one before it.
rm "$pictures/d.bmp"
wait_for "the picture before the removed last one" 20 showing '#0000FF'
keep_shot last-removed

quit_viewer
echo "1 passed, 0 failed"
