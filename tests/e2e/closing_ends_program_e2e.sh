#!/usr/bin/env bash
# The real viewer under a window manager (openbox): a timed show plays from the command line,
# the user brings the main window forward and closes it by its close box; the settings are
# saved and the program ends, though the player was still up.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start_window_manager
pictures="$SANDBOX/pictures"
mkdir -p "$pictures"
/usr/bin/convert -size 300x200 xc:'#ff0000' "BMP3:$pictures/red.bmp"
/usr/bin/convert -size 300x200 xc:'#0000ff' "BMP3:$pictures/blue.bmp"
printf '111E[60]1\r\n%s\r\n%s\r\n' "$pictures/red.bmp" "$pictures/blue.bmp" > "$SANDBOX/t.ssf"
startup_settings "$pictures"

start_program "$1" "$SANDBOX/t.ssf"
wait_for "the player" 20 window_of "Lumipane Slide Show"
main=$(window_of "Lumipane - v3.2")
xdotool windowactivate --sync "$main"
wait_for "the main window to be active" 20 bash -c "[ \"\$(xdotool getactivewindow)\" = $main ]"
# Alt+F4 is openbox's own key for the close box of the active window.
xdotool key alt+F4
wait_for "the program to end" 20 bash -c "! kill -0 $APP_PID"
wait "$APP_PID" || fail "the program ended with status $?"
grep -q "^LastPathData=$pictures\$" "$SETTINGS" || fail "the settings were not saved: $(cat "$SETTINGS")"
echo "1 passed, 0 failed"
