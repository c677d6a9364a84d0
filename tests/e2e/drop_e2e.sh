#!/usr/bin/env bash
# The real viewer under Xvfb, with pictures dragged onto it from another program that offers a
# copy or a move and proposes a move: the viewer takes local files as a copy and plays them, and
# refuses a drag of web links only, which the pointer shows throughout.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
drag_source=$2

make_sandbox
start_display
pictures="$SANDBOX/pictures"
mkdir -p "$pictures"
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/red.bmp"
/usr/bin/convert -size 300x200 xc:'#0000ff' "BMP3:$pictures/blue.bmp"
startup_settings "$pictures" DefaultTab=BMPs
start_viewer "$1"

# drag URL...: drags the URLs from a new drag source onto the main window's centre and drops
# them once the pointer there reads $POINTER; the source's report is in $SANDBOX/drag.log. The
# source stays until the next drag: the viewer reads the dropped data from it after the drop.
drag() {
  if [ -n "${HELPER_PID:-}" ]; then
    kill "$HELPER_PID"
    wait "$HELPER_PID" || true
  fi
  "$drag_source" "$@" >"$SANDBOX/drag.log" 2>/dev/null &
  HELPER_PID=$!
  local source
  wait_for "the drag source" 20 window_of "Drag Source"
  source=$(window_of "Drag Source")
  xdotool mousemove --window "$source" 100 100 mousedown 1
  for _ in 1 2 3 4 5 6; do
    xdotool mousemove_relative --sync -- -60 -30
  done
  xdotool mousemove --window "$MAIN" 350 240
  wait_for "the pointer over the main window to read $POINTER" 20 grep -q "pointer: $POINTER" "$SANDBOX/drag.log"
  xdotool mousemove --window "$MAIN" 360 250 mouseup 1
  wait_for "the end of the drag" 20 grep -q "dropped:" "$SANDBOX/drag.log"
}

POINTER=copy drag "$pictures/red.bmp" "$pictures/blue.bmp"
grep -qx "dropped: copy" "$SANDBOX/drag.log" || fail "local files not taken as a copy: $(cat "$SANDBOX/drag.log")"
wait_for "the player" 20 window_of "Lumipane Slide Show"
shot="$SANDBOX/shot.png"
red_shown() { import -window root "$shot" && [ "$(count_color "$shot" '#FF0000')" -eq 60000 ]; }
wait_for "the first dropped picture" 20 red_shown
focus_window "$(window_of "Lumipane Slide Show")"
xdotool key Escape
wait_for "the end of the show" 20 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Lumipane Slide Show\$')\" ]"

focus_window "$MAIN"
POINTER=forbidden drag "https://example.org/a.jpg" "https://example.org/b.gif"
grep -qx "dropped: ignore" "$SANDBOX/drag.log" || fail "web links taken: $(cat "$SANDBOX/drag.log")"
! grep -qE "pointer: (copy|move|link)" "$SANDBOX/drag.log" || fail "the pointer offered a drop of web links: $(cat "$SANDBOX/drag.log")"
[ -z "$(xdotool search --onlyvisible --name '^Lumipane Slide Show$')" ] || fail "web links were played"

# A file dragged out of the viewer's own list and let go over its own window: the user gave the
# drag up, and nothing is played.
focus_window "$MAIN"
xdotool mousemove --sync --window "$MAIN" 30 302 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync --window "$MAIN" $((30 + step * 50)) $((302 - step * 20))
done
xdotool mouseup 1
played_own_drag() { [ -n "$(xdotool search --onlyvisible --name '^Lumipane Slide Show$')" ]; }
deadline=$((SECONDS + 3))
while [ $SECONDS -lt $deadline ]; do
  ! played_own_drag || fail "a drag of the viewer's own file onto its window started a show"
  sleep 0.2
done
echo "1 passed, 0 failed"
