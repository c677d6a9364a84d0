#!/usr/bin/env bash
# The real viewer under Xvfb, its shortcut dialogs driven with the keys: in the delete dialog,
# Del twice removes the one line chosen, since no line is selected after a removal; in the add
# dialog, Return on a folder removed since the list was filled reports it in the error box.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
start="$SANDBOX/Start"
mkdir -p "$start/weg"
cfg="$SANDBOX/program/shortcuts.cfg"
printf '[SHORTCUTS]\nCOUNT=3\nSHORTCUT1=%s\nSHORTCUT2=%s\nSHORTCUT3=%s\n' \
  "$SANDBOX/eins" "$SANDBOX/zwei" "$SANDBOX/drei" > "$cfg"
startup_settings "$start"

windows_shown() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(windows_shown)" -gt "$1" ]; }
# open_dialog LETTER TITLE: chooses the item of the Shortcuts menu and focuses its dialog.
open_dialog() {
  local before
  focus_window "$MAIN"
  before=$(windows_shown)
  xdotool key alt+c
  wait_for "the Shortcuts menu" 10 more_windows_than "$before"
  xdotool key "$1"
  wait_for "the dialog $2" 20 window_of "$2"
  focus_window "$(window_of "$2")"
}

start_viewer "$1"

# The add dialog fills its list when first shown and keeps it between showings.
open_dialog a "Add Shortcut"
xdotool key Escape
wait_for "the add dialog to close" 10 not_shown "Add Shortcut"

open_dialog d "Delete Shortcut"
# A click on the list's first line chooses it.
xdotool mousemove --sync --window "$(window_of "Delete Shortcut")" 60 40 click 1
xdotool key Delete Delete Escape
wait_for "the delete dialog to close" 10 not_shown "Delete Shortcut"

rmdir "$start/weg"
open_dialog a "Add Shortcut"
# The list still shows the removed folder; its last line is that folder. A click on the list's first
# line gives it the focus.
xdotool mousemove --sync --window "$(window_of "Add Shortcut")" 46 44 click 1
xdotool key End Return
wait_for "the error about the removed folder" 20 window_of "Error"
focus_window "$(window_of "Error")"
xdotool key Return
wait_for "the error box to close" 10 not_shown "Error"
window_of "Add Shortcut" >/dev/null || fail "the add dialog closed with the error"
focus_window "$(window_of "Add Shortcut")"
xdotool key Escape
wait_for "the add dialog to close" 10 not_shown "Add Shortcut"

quit_viewer
expected="[SHORTCUTS]
COUNT=2
SHORTCUT1=$SANDBOX/zwei
SHORTCUT2=$SANDBOX/drei
SHORTCUT3=$SANDBOX/drei"
[ "$(cat "$cfg")" = "$expected" ] || fail "shortcuts.cfg holds: $(cat "$cfg")"
echo "1 passed, 0 failed"
