#!/usr/bin/env bash
# The real viewer under Xvfb: a directory shortcut added with the add dialog is written to
# "shortcuts.cfg" at exit and, after a new start, leads back to its folder from the Shortcuts
# menu and from the Open button's drop-down list. LUMIPANE_E2E_SHOTS=DIR keeps screenshots.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
# An "&" in the name: the shortcut must still lead to this very folder.
target="$SANDBOX/R&D Fotos"
other="$SANDBOX/elsewhere"
mkdir -p "$target" "$other"
cfg="$XDG_CONFIG_HOME/Tervalunda/shortcuts.cfg"

start_in() {
  printf '[Startup]\nLastPathData=%s\nSplashScreen=0\n' "$1" > "$SETTINGS"
  start_viewer "$BINARY"
  wait_for "the start folder" 10 in_folder "$1"
}
BINARY=$1

in_folder() { [ "$(readlink "/proc/$APP_PID/cwd")" = "$1" ]; }
windows_shown() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(windows_shown)" -gt "$1" ]; }
shot() {
  if [ -n "${LUMIPANE_E2E_SHOTS:-}" ]; then
    mkdir -p "$LUMIPANE_E2E_SHOTS"
    import -window root "$LUMIPANE_E2E_SHOTS/$1.png"
  fi
}
# open_menu KEYS...: presses the keys and waits for the popup menu to show.
open_menu() {
  local before
  before=$(windows_shown)
  xdotool key "$@"
  wait_for "a popup menu" 10 more_windows_than "$before"
}

# First run: add the folder the program opened on, look at the delete dialog, exit.
start_in "$target"
open_menu alt+c
xdotool key a
wait_for "the add dialog" 20 window_of "Add Shortcut"
focus_window "$(window_of "Add Shortcut")"
shot add-dialog
xdotool key alt+o
wait_for "the add dialog to close" 10 not_shown "Add Shortcut"

focus_window "$MAIN"
open_menu alt+c
xdotool key d
wait_for "the delete dialog" 20 window_of "Delete Shortcut"
focus_window "$(window_of "Delete Shortcut")"
shot delete-dialog
xdotool key Escape
wait_for "the delete dialog to close" 10 not_shown "Delete Shortcut"
quit_viewer

expected="[SHORTCUTS]
COUNT=1
SHORTCUT1=${target//&/&&}"
[ "$(cat "$cfg")" = "$expected" ] || fail "shortcuts.cfg holds: $(cat "$cfg")"

# Second run, elsewhere: the Shortcuts menu's last item leads to the folder.
start_in "$other"
open_menu alt+c
shot shortcuts-menu
xdotool key Up Return
wait_for "the shortcut's folder from the Shortcuts menu" 10 in_folder "$target"
quit_viewer

# Third run, elsewhere again: the Open button's drop-down list leads there too.
start_in "$other"
# The drop-down arrow of the Open button, the first button of the tool bar.
xdotool mousemove --window "$MAIN" 44 40
before=$(windows_shown)
xdotool click 1
wait_for "the Open drop-down list" 10 more_windows_than "$before"
shot open-drop-down
xdotool key Down Return
wait_for "the shortcut's folder from the Open drop-down" 10 in_folder "$target"
quit_viewer

[ "$(cat "$cfg")" = "$expected" ] || fail "shortcuts.cfg changed: $(cat "$cfg")"
echo "1 passed, 0 failed"
